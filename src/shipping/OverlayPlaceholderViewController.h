#pragma once
// Stands in for one of the order detail's child overlays that is not built
// yet (the pay confirmation, the payment choice, the payment-code card, the
// cancel sheet): a dimmed cover with a card that names it, says plainly that
// it is coming, shows the lines its owner gave it and offers a way out. An
// overlay with a confirm title also lets the member go on, so that the road
// behind it (the payment screen) stays reachable.
#include "platform/ViewController.h"

#include <QString>
#include <QStringList>

#include <functional>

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
  // Lines shown on the card (the owner's values), replaced as a whole.
  void setLines(const QStringList& lines);
  const QStringList& lines() const { return lines_; }
  // A confirm button with this title, calling `onConfirm` after hiding.
  void setConfirm(const QString& title, std::function<void()> onConfirm);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // The buttons' actions: both hide the overlay; confirm then calls back.
  void close();
  void confirm();

  platform::Button* closeButton() const { return closeButton_; }
  platform::Button* confirmButton() const { return confirmButton_; }

 private:
  QString screenName_;
  QString title_;
  QStringList lines_;
  QString confirmTitle_;
  std::function<void()> onConfirm_;
  QWidget* card_ = nullptr;
  QLabel* titleLabel_ = nullptr;
  QLabel* noticeLabel_ = nullptr;
  QLabel* linesLabel_ = nullptr;
  platform::Button* closeButton_ = nullptr;
  platform::Button* confirmButton_ = nullptr;
};
