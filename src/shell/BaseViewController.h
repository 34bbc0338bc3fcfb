#pragma once
// The common base of the application's screens: the bar background, a back
// button on every screen that is not the root of its stack, a page counter for
// paged lists, a weak handle on the main navigation stack, the two bar-button
// factories and the two ways of hiding the keyboard (Return and a tap on the
// background).
#include "platform/ViewController.h"

#include <QPointer>
#include <QString>

#include <functional>

class QLineEdit;

namespace platform {
class Button;
class NavigationController;
class TapGestureRecognizer;
}  // namespace platform

class BaseViewController : public platform::ViewController {
  Q_OBJECT
 public:
  BaseViewController();
  ~BaseViewController() override;

  // Subclasses call this first in their own viewDidLoad.
  void viewDidLoad() override;

  // The root container's navigation stack, as it was when this screen's view
  // loaded; null while the container itself is being built, while the
  // first-launch guide is the root, or once the stack is gone.
  virtual platform::NavigationController* mainNav() const;

  // The back button's action: pops this screen, animated. A screen with its
  // own way back overrides it; the button then does only that.
  virtual void itemBackClick();

  // The two bar-button shapes: 30 by 30 with an image; 80 by 30 with a
  // right-aligned 14-point title. The caller owns the button.
  platform::Button* buttonWithImage(const QString& image, std::function<void()> action);
  platform::Button* buttonWithTitle(const QString& title, std::function<void()> action);

  // Pushes a screen onto this screen's stack, animated; without a stack the
  // screen is deleted.
  void push(platform::ViewController* screen);

  // Return in any line edit of this screen lands here; the default hides the
  // keyboard (the field gives up focus). Answers true.
  virtual bool textFieldShouldReturn(QLineEdit* field);

  // Hides the keyboard, whichever field of this screen has it.
  void baseKeyBoradAllHidClick();
  // Makes a tap on the background of this screen hide the keyboard.
  void addViewClickHidKeyBorad();

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

  // Page counter of paged lists: 1 for the first page.
  qint64 numberPage = 1;

 private:
  QPointer<platform::NavigationController> weakMainNav_;
};
