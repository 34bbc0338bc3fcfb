#pragma once
// The shape of the small withdrawal and bank-card pages: a title, a white
// card with a heading and a line of detail, and at most one button under it.
#include <QString>
#include <QWidget>

#include "shell/BaseViewController.h"

namespace platform {
class Button;
}

class MessagePageViewController : public BaseViewController {
  Q_OBJECT
 public:
  // A null buttonTitle gives no button.
  MessagePageViewController(QString title, QString heading, QString detail, QString buttonTitle = {});

  platform::Button* button() const { return button_; }
  QWidget* card() const { return card_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

 protected:
  // The button's action.
  virtual void buttonClick() {}
  // Pops to the root of the stack (the home screen).
  void popToRoot();

 private:
  QString title_, heading_, detail_, buttonTitle_;
  QWidget* card_ = nullptr;
  platform::Button* button_ = nullptr;
};
