#pragma once
// The phone's alert: a title, a message and buttons in a small panel in the
// middle of the window. With a cancel button it is index 0 and the other
// buttons follow from 1; without one they start at 0. In the text-input
// style a field under the message takes the member's answer: it has the
// keyboard while the alert shows, and Return there is the alert's Return.
//
//   auto* alert = new AlertView("更新", "有新的版本更新，是否前往更新？", this, "关闭", {"更新"});
//   alert->setTag(1100);
//   alert->show();
#include "platform/ModalPopup.h"
#include "platform/WeakDelegate.h"

#include <QLineEdit>

#include <vector>

class QLabel;

namespace platform {

class AlertView;

class AlertViewDelegate {
 public:
  virtual ~AlertViewDelegate() = default;
  virtual void clickedButtonAtIndex(AlertView& alertView, int buttonIndex) = 0;
};

class AlertView : public ModalPopup {
  Q_OBJECT
 public:
  AlertView(const QString& title, const QString& message, AlertViewDelegate* delegate,
            const QString& cancelButtonTitle, const QStringList& otherButtonTitles = {});
  ~AlertView() override;

  QString message() const { return message_; }
  AlertViewDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(AlertViewDelegate* delegate) { delegate_ = delegate; }

  enum class Style { Default, PlainTextInput };
  // Set before show().
  void setAlertViewStyle(Style style);
  Style alertViewStyle() const { return textField_ ? Style::PlainTextInput : Style::Default; }
  // The field (index 0) of the text-input style; null otherwise.
  QLineEdit* textFieldAtIndex(int index) const;

  // In the key window, over everything.
  void show();

  // Alerts showing now, oldest first.
  static std::vector<AlertView*> visibleAlerts();

 protected:
  void buildPanel(QWidget* dim) override;
  void layoutPanel(QWidget* dim) override;
  void notifyDelegate(int index) override;
  // Escape: the cancel button, or the only button. Return: the one button
  // that is not the cancel button, or the only button.
  int escapeButtonIndex() const override;
  int returnButtonIndex() const override;

 private:
  QString message_;
  WeakDelegate<AlertViewDelegate> delegate_;
  QWidget* panel_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  // The message, in a box that scrolls inside the room the window leaves.
  QWidget* messageBox_ = nullptr;
  // The text-input style's field: the alert's until it shows, then its panel's.
  QPointer<QLineEdit> textField_;
};

}  // namespace platform
