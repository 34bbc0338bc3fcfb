/*
 * Builds a confirmation sheet: a translucent cover over the whole view and a centred card with the
 * question, a note and two buttons. The modal layer's escape key counts as dismissal. Layout is
 * recomputed from the view's current size on every pass. The dismiss button only hides the view.
 * The confirm button only forwards to the weak delegate.
 */
#include "shipping/CancelOrderViewController.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ModalLayer.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>

namespace {
using platform::style::font;
// The title, note and buttons are placed against this fixed card height, with the buttons starting
// 66 above its bottom.
constexpr int kCancelPanelHeight = 196;
}  // namespace

void CancelOrderViewController::viewDidLoad() {
  // Black at alpha 0.6 over the screen behind, which shows through.
  view()->setAutoFillBackground(false);
  // viewDidLayoutSubviews finds the cover again by this object name, so the two must match.
  auto* cover = new PaintedView([](QPainter& p, const QRect& r) { p.fillRect(r, QColor(0, 0, 0, 153)); }, view());
  cover->setObjectName(QStringLiteral("cover"));
  panel_ = cardView(view(), 14);
  titleLabel_ = styledLabel(QString::fromUtf8(kQuestion), font(17, QFont::DemiBold), platform::style::textPrimary(),
                            panel_, Qt::AlignCenter);
  noteLabel_ = styledLabel(QStringLiteral("取消后快递员将不再上门取件"), font(13), platform::style::textSecondary(),
                           panel_, Qt::AlignCenter);
  hideButton_ = new platform::Button(panel_);
  hideButton_->setTitle(QStringLiteral("再想想"));
  hideButton_->setTitleColor(platform::style::textSecondary());
  hideButton_->setTitleFont(font(16));
  hideButton_->setBackgroundColor(QColor(240, 240, 240));
  hideButton_->setCornerRadius(20);
  hideButton_->addTarget([this] { clickHide(); });
  cancelButton_ = new platform::Button(panel_);
  cancelButton_->setTitle(QStringLiteral("取消订单"));
  cancelButton_->setTitleColor(Qt::white);
  cancelButton_->setTitleFont(font(16, QFont::Medium));
  cancelButton_->setBackgroundColor(QColor(240, 90, 60));
  cancelButton_->setCornerRadius(20);
  cancelButton_->addTarget([this] { clickCancel(); });
  // Return does not cancel an order: only a tap on the button does.
  QPointer<CancelOrderViewController> self = this;
  // The escape handler holds a QPointer, so a key press after the sheet is destroyed does nothing.
  platform::makeModal(view(), {.escape = [self] { if (self) self->clickHide(); }});
  // Lays out once now, so the sheet is placed even before the platform's first layout pass.
  viewDidLayoutSubviews();
}

void CancelOrderViewController::viewDidLayoutSubviews() {
  // Layout can be requested before viewDidLoad has built the card; then there is nothing to place.
  if (!panel_) return;
  view()->findChild<QWidget*>(QStringLiteral("cover"))->setGeometry(view()->rect());
  const int w = view()->width(), h = view()->height();
  // The card is at most 300 wide and keeps 24 clear on each side: a 320-wide view gives 272 wide
  // at x 24.
  const int pw = std::min(300, w - 48);
  // Centred vertically, then raised by 40, but never above 24: a 600-high view puts it at
  // (600-196)/2-40 = 162.
  panel_->setGeometry((w - pw) / 2, std::max(24, (h - kCancelPanelHeight) / 2 - 40), pw, kCancelPanelHeight);
  titleLabel_->setGeometry(0, 34, pw, 28);
  noteLabel_->setGeometry(0, 70, pw, 20);
  // Two equal buttons with 16 at each side and between: a 272-wide card gives 112 each, at x 16
  // and 144.
  const int bw = (pw - 48) / 2;
  hideButton_->setGeometry(16, kCancelPanelHeight - 66, bw, 40);
  cancelButton_->setGeometry(32 + bw, kCancelPanelHeight - 66, bw, 40);
}

void CancelOrderViewController::clickHide() { view()->hide(); }

void CancelOrderViewController::clickCancel() {
  // If the owner is gone, the tap does nothing; the sheet is not hidden here in either case.
  if (CancelListDelegate* owner = delegate_.get()) owner->clickCancel();
}
