#pragma once
// The notification switch. It is shown at 0.8 of its size; nothing reads it,
// so notifications arrive as they did whichever way it stands.
#include "shell/BaseViewController.h"

namespace account {
class SwitchView;
}

class PushStateViewController : public BaseViewController {
  Q_OBJECT
 public:
  PushStateViewController();
  ~PushStateViewController() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  account::SwitchView* switchBtn() const { return switchBtn_; }

 private:
  // SettingsFormsLayout.cpp
  void buildControls();
  QWidget* row_ = nullptr;
  account::SwitchView* switchBtn_ = nullptr;
};
