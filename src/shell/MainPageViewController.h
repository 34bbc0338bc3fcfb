#pragma once
// The home screen, root of the main navigation stack. For now it carries the
// title, the button that opens the side menu and a notice that the home
// screen's own content is still being built.
#include "shell/BaseViewController.h"

class QWidget;

class MainPageViewController : public BaseViewController {
  Q_OBJECT
 public:
  MainPageViewController();
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The left bar button: opens the side menu of the root container.
  void faceItemClick();

 private:
  void buildNotice();

  QWidget* footer_ = nullptr;
};
