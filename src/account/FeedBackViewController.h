#pragma once
// Feedback (1051): up to 400 characters, with a grey placeholder that goes
// when typing begins and comes back when the text is left empty, and a
// counter of the characters left. Either answer closes the screen.
#include "shell/BaseViewController.h"

class QLabel;
class QPlainTextEdit;

namespace platform {
class Button;
}

class FeedBackViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr int kLimit = 400;
  static constexpr const char* kPlaceholder = "请填写您的宝贵意见";
  static constexpr const char* kEmpty = "请输入您想对我们说的话";

  FeedBackViewController();
  ~FeedBackViewController() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  void textViewShouldBeginEditing();
  void textViewShouldEndEditing();
  void textViewDidChange();
  void hidTxViewClick();
  void sendBtnClick();

  QPlainTextEdit* textView() const { return textView_; }
  QLabel* numLabel() const { return numLabel_; }
  platform::Button* sendButton() const { return sendButton_; }
  // The text view's colour now.
  QColor textColour() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  // SettingsFormsLayout.cpp
  void buildControls();
  void setTextColour(const QColor& colour);

  QWidget* card_ = nullptr;
  QPlainTextEdit* textView_ = nullptr;
  QLabel* numLabel_ = nullptr;
  platform::Button* sendButton_ = nullptr;
  bool cutting_ = false;
};
