#pragma once
// The user manual: three help pages of the service, each opened in the web
// page screen.
#include "shell/BaseViewController.h"

namespace account {
class RowButton;
}

class UseAgreementViewController : public BaseViewController {
  Q_OBJECT
 public:
  UseAgreementViewController();
  ~UseAgreementViewController() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void clickUser();
  void clickShunfeng();
  void clickDebang();

  account::RowButton* userButton() const { return buttons_[0]; }
  account::RowButton* shunfengButton() const { return buttons_[1]; }
  account::RowButton* debangButton() const { return buttons_[2]; }

 private:
  // AboutLayout.cpp
  void buildControls();
  void openHelp(const char* page);

  account::RowButton* buttons_[3] = {};
};
