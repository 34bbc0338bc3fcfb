#pragma once
// Settings, with or without a signed-in member: the notification switch
// screen, feedback, the application's review page in the store, and signing
// out (1009, as the profile screen does it).
#include "shell/BaseViewController.h"

namespace account {
class RowButton;
}

namespace platform {
class Button;
}

class SysSettingViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr const char* kNoStore = "未配置应用商店地址";

  SysSettingViewController();
  ~SysSettingViewController() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void xiaoxitongzhiClick();
  void yijianfankuiClick();
  void haopingClick();
  void loginOutBtnClick();

  // The store's review page of this application, from the configuration:
  // store.reviewUrl, else built on store.host with store.appId; empty when
  // neither is configured.
  static QString reviewPageAddress();

  account::RowButton* pushRow() const { return pushRow_; }
  account::RowButton* feedbackRow() const { return feedbackRow_; }
  account::RowButton* reviewRow() const { return reviewRow_; }
  platform::Button* loginOutButton() const { return loginOutButton_; }

 private:
  // SettingsFormsLayout.cpp
  void buildControls();
  QWidget* card_ = nullptr;
  account::RowButton* pushRow_ = nullptr;
  account::RowButton* feedbackRow_ = nullptr;
  account::RowButton* reviewRow_ = nullptr;
  platform::Button* loginOutButton_ = nullptr;
};
