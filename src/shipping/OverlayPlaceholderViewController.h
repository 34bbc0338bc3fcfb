#pragma once
// Stands in for one of the order detail's child overlays that is not built
// yet (the cancel sheet): a dimmed cover with a card that names it, says
// plainly that it is coming and offers a way out.
#include "platform/ViewController.h"

#include <QString>

class QLabel;

namespace platform {
class Button;
}

class OverlayPlaceholderViewController : public platform::ViewController {
  Q_OBJECT
 public:
  static constexpr const char* kNoticeText = "此功能即将上线";

  // screenName: the class it stands for; title: what the member knows it by.
  OverlayPlaceholderViewController(QString screenName, QString title);

  const QString& screenName() const { return screenName_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The close button's action: hides the overlay.
  void close();

  platform::Button* closeButton() const { return closeButton_; }

 private:
  QString screenName_;
  QString title_;
  QWidget* card_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLabel* noticeLabel_ = nullptr;
  platform::Button* closeButton_ = nullptr;
};
