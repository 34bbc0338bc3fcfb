#pragma once
// The user manual: three help pages of the service, each opened in the web
// page screen.
#include "shell/BaseViewController.h"

namespace platform {
class Button;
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

  platform::Button* userButton() const { return buttons_[0]; }
  platform::Button* shunfengButton() const { return buttons_[1]; }
  platform::Button* debangButton() const { return buttons_[2]; }

 private:
  // AboutLayout.cpp
  void buildControls();
  void openHelp(const char* page);

  platform::Button* buttons_[3] = {};
};
