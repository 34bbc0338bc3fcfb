#pragma once
// About Velko: the description, the operator's public account and the service
// telephone, fetched with 1011 each time the screen opens; the telephone is
// dialled on request (only when it holds telephone characters), and the
// manual's three help pages are one tap further (UseAgreementViewController).
#include "platform/Json.h"
#include "shell/BaseViewController.h"

class QLabel;

namespace account {
class RowButton;
}
namespace platform {
class Button;
}

class AboutVLViewController : public BaseViewController {
  Q_OBJECT
 public:
  // Shown when the number is asked for before the service has named one.
  static constexpr const char* kNoNumberYet = "暂未获取到客服电话";

  AboutVLViewController();
  ~AboutVLViewController() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void clickUse();
  void dianhuanClick();

  // The last 1011 payload; null until one arrived.
  const Json& dic() const { return dic_; }
  QLabel* label1() const { return label1_; }
  QLabel* label2() const { return label2_; }
  QLabel* label3() const { return label3_; }
  platform::Button* dialButton() const { return dialButton_; }
  account::RowButton* manualButton() const { return manualButton_; }

 private:
  // AboutLayout.cpp
  void buildControls();

  Json dic_;
  QWidget* logo_ = nullptr;
  QWidget* card_ = nullptr;
  QLabel* label1_ = nullptr;
  QLabel* label2_ = nullptr;
  QLabel* label3_ = nullptr;
  QLabel* telCaption_ = nullptr;
  platform::Button* dialButton_ = nullptr;
  account::RowButton* manualButton_ = nullptr;
};
