#pragma once
// A card of six boxes, one per character of an invitation code. No screen
// opens it yet: it closes itself when presented, or takes its view away when
// laid over another screen.
#include "shell/BaseViewController.h"

class ShareCodeViewController : public BaseViewController {
  Q_OBJECT
 public:
  static constexpr int kBoxes = 6;
  static constexpr int kBoxWidth = 40;
  static constexpr int kBoxHeight = 40;

  ShareCodeViewController();
  ~ShareCodeViewController() override;

  void viewDidLoad() override;

  // Dismisses the screen, animated (a modal presentation).
  void dismissClick();
  // Takes the screen's view off its parent (laid over another screen).
  void closeMySelf();

  QWidget* topBackView() const { return topBackView_; }

 private:
  QWidget* topBackView_ = nullptr;
};
