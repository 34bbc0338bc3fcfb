/*
 * Builds a fixed-size card over a translucent dark backdrop and keeps the card centred whenever
 * the overlay is resized. showOnWindow creates the overlay, hands it the opener and tag, frames it
 * to the screen and adds it to the current window. Both buttons end by hiding the view and
 * deleting it later; only the acknowledge button may store the acknowledged flag first.
 */
#include "shell/MemberNoticePlaceholderView.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/UserDefaults.h"
#include "platform/ViewController.h"
#include "platform/Window.h"
#include "shell/ScreenLook.h"
#include "shell/PaintedView.h"
#include "shell/ScreenArtwork.h"

#include <QLabel>
#include <QPainter>

namespace {
// The card keeps this size whatever the window is; resizeEvent centres it from these two numbers.
constexpr int kCardWidth = 300;
constexpr int kCardHeight = 300;
}  // namespace

MemberNoticePlaceholderView::MemberNoticePlaceholderView(QWidget* parent) : QWidget(parent) {
  using platform::style::font;
  loadScreenArtwork();
  setAttribute(Qt::WA_StyledBackground, true);
  // A plain QWidget subclass paints no style-sheet background unless WA_StyledBackground is set,
  // so the dark backdrop depends on the line above.
  setStyleSheet(QStringLiteral("MemberNoticePlaceholderView { background: rgba(0, 0, 0, 140); }"));

  card_ = cardView(this, 16);
  card_->resize(kCardWidth, kCardHeight);
  auto* picture = new platform::ImageView(QStringLiteral("placeholder_building"), card_);
  // Centres the 96-point picture on the card: (300 - 96) / 2 = 102.
  picture->setGeometry((kCardWidth - 96) / 2, 26, 96, 96);
  styledLabel(QStringLiteral("Velko会员须知"), font(19, QFont::Bold), platform::style::textPrimary(), card_, Qt::AlignCenter)
      ->setGeometry(16, 134, kCardWidth - 32, 28);
  auto* detail = styledLabel(QStringLiteral("会员须知即将上线，现在还不能查看。\n开通会员后，寄件可享专属折扣。"), font(13),
                             platform::style::textSecondary(), card_, Qt::AlignCenter);
  detail->setWordWrap(true);
  detail->setGeometry(20, 168, kCardWidth - 40, 44);

  acknowledge_ = filledButton(QStringLiteral("我知道了"), card_);
  acknowledge_->setGeometry(40, 230, kCardWidth - 80, 42);
  acknowledge_->addTarget([this] { liaoJieClick(); });

  close_ = new platform::Button(card_);
  close_->setTitle(QStringLiteral("×"));
  close_->setTitleColor(QColor(170, 170, 170));
  close_->setTitleFont(font(24));
  close_->setGeometry(kCardWidth - 44, 6, 36, 36);
  close_->addTarget([this] { closeSelfClick(); });
}

MemberNoticePlaceholderView* MemberNoticePlaceholderView::showOnWindow(platform::ViewController* write,
                                                                       const QString& isTag) {
  platform::Window* window = platform::Window::current();
  // Without a window nothing is created, and callers get null.
  if (!window) return nullptr;
  auto* notice = new MemberNoticePlaceholderView();
  notice->setWrite(write);
  notice->setIsTag(isTag);
  notice->setGeometry(platform::mainScreenBounds());
  window->addOverlay(notice);
  notice->show();
  return notice;
}

void MemberNoticePlaceholderView::liaoJieClick() {
  // The flag is stored only while the opener is still alive (the QPointer goes null once it is
  // destroyed) and the tag is exactly "1"; otherwise this button only closes the view.
  if (write_ && isTag_ == QLatin1String("1")) {
    auto& defaults = platform::UserDefaults::standard();
    defaults.setString(kAcknowledgedKey, "1");
    defaults.synchronize();
  }
  removeSelf();
}

void MemberNoticePlaceholderView::closeSelfClick() { removeSelf(); }

void MemberNoticePlaceholderView::removeSelf() {
  hide();
  // deleteLater rather than delete, because this runs inside a click handler of a button that is a
  // child of this view and would otherwise be destroyed during its own callback.
  deleteLater();
}

void MemberNoticePlaceholderView::resizeEvent(QResizeEvent*) {
  // Integer centring, e.g. a 375 by 667 overlay puts the card at (37, 183).
  card_->move((width() - kCardWidth) / 2, (height() - kCardHeight) / 2);
}
