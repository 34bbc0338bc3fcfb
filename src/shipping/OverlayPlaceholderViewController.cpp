/*
 * Shows a placeholder overlay: a cover painted 60% black across the view, and a centred card with
 * the title, the coming-soon notice and a close button that hides the view. viewDidLoad builds the
 * pieces and lays them out once. Later layouts find the cover again by its object name.
 */
#include "shipping/OverlayPlaceholderViewController.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/ScreenLook.h"
#include "shell/PaintedView.h"

#include <QLabel>
#include <QPainter>

namespace {
using platform::style::font;
constexpr int kCardHeight = 150;
}  // namespace

OverlayPlaceholderViewController::OverlayPlaceholderViewController(QString screenName, QString title)
    : screenName_(std::move(screenName)), title_(std::move(title)) {}

void OverlayPlaceholderViewController::viewDidLoad() {
  auto* cover = new PaintedView([](QPainter& p, const QRect& r) { p.fillRect(r, QColor(0, 0, 0, 153)); }, view());
  // The name is how viewDidLayoutSubviews finds the cover, since no member keeps it.
  cover->setObjectName(QStringLiteral("cover"));
  card_ = cardView(view(), 14);
  titleLabel_ = styledLabel(title_, font(18, QFont::DemiBold), platform::style::textPrimary(), card_, Qt::AlignCenter);
  noticeLabel_ = styledLabel(QString::fromUtf8(kNoticeText), font(13), platform::style::textSecondary(), card_,
                             Qt::AlignCenter);

  closeButton_ = new platform::Button(card_);
  closeButton_->setTitle(QStringLiteral("关闭"));
  closeButton_->setTitleColor(platform::style::textSecondary());
  closeButton_->setTitleFont(font(16));
  closeButton_->addTarget([this] { close(); });
  viewDidLayoutSubviews();
}

void OverlayPlaceholderViewController::viewDidLayoutSubviews() {
  // A layout before viewDidLoad has built the card finds nothing to place.
  if (!card_) return;
  view()->findChild<QWidget*>(QStringLiteral("cover"))->setGeometry(view()->rect());
  const int w = view()->width(), h = view()->height();
  // Example: a 390-wide view gives a 300-wide card, and a 320-wide view gives a 272-wide one.
  const int cw = std::min(300, w - 48);
  // The card sits 40 above centre but never nearer the top than 24.
  card_->setGeometry((w - cw) / 2, std::max(24, (h - kCardHeight) / 2 - 40), cw, kCardHeight);
  titleLabel_->setGeometry(0, 22, cw, 28);
  noticeLabel_->setGeometry(0, 52, cw, 20);
  closeButton_->setGeometry((cw - 120) / 2, kCardHeight - 62, 120, 40);
}

void OverlayPlaceholderViewController::close() { view()->hide(); }
