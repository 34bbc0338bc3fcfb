#pragma once
// The side menu under the root container's content, shown in the left 0.8 of
// the width when the content slides right. For now it shows the header
// (avatar and application name) and a note that the menu rows come later.
#include "platform/ViewController.h"

class LeftPageViewController : public platform::ViewController {
  Q_OBJECT
 public:
  LeftPageViewController();
  void loadView() override;
  void viewDidLoad() override;
};
