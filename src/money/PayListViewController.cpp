/*
 * Builds the payment-choice sheet over a dimmed backdrop and passes its two choices on.
 * viewDidLoad paints the white sheet, adds the title, the two choice rows and the cancel button,
 * makes the view modal with Escape sent to clickHide, and lays everything out once.
 * viewDidLayoutSubviews pins the sheet to the bottom edge at a fixed height. The choice actions
 * reach the delegate only through a weak reference, so they do nothing once it is gone.
 */
#include "money/PayListViewController.h"

#include "money/MoneyArtwork.h"
#include "money/MoneyLook.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ModalLayer.h"
#include "shell/PaintedView.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

using platform::style::font;
// The painter and the layout both use these heights: the separators, the grey band and the row
// frames follow from them, so changing one moves all of them together.
constexpr int kTitleHeight = 52;
constexpr int kRowHeight = 68;
constexpr int kHideHeight = 56;

// A row of the sheet: picture, title and caption, the whole row tappable.
platform::Button* choiceRow(const QString& image, const QString& title, const QString& caption, QWidget* parent) {
  auto* row = new platform::Button(parent);
  row->setBackgroundColor(Qt::white);
  auto* picture = new platform::ImageView(image, row);
  picture->setGeometry(20, 18, 32, 32);
  QLabel* t = styledLabel(title, font(16, QFont::Medium), platform::style::textPrimary(), row);
  t->setGeometry(66, 13, 240, 24);
  QLabel* c = styledLabel(caption, font(12), platform::style::textSecondary(), row);
  c->setGeometry(66, 37, 260, 18);
  // The children ignore the mouse, so a tap on the picture or on either label still reaches the
  // Button and fires its target.
  for (QWidget* w : {static_cast<QWidget*>(picture), static_cast<QWidget*>(t), static_cast<QWidget*>(c)})
    w->setAttribute(Qt::WA_TransparentForMouseEvents);
  return row;
}

}  // namespace

PayListViewController::PayListViewController() = default;

void PayListViewController::loadView() { setView(moneylook::backdrop(0.6)); }

void PayListViewController::viewDidLoad() {
  loadMoneyArtwork();
  sheet_ = new PaintedView(
      [](QPainter& p, const QRect& r) {
        QPainterPath shape;
        // The path runs 14 below the widget's bottom, so only the top corners show as rounded and
        // the bottom ones are clipped away.
        shape.addRoundedRect(QRectF(r).adjusted(0, 0, 0, 14), 14, 14);
        p.fillPath(shape, Qt::white);
        p.setPen(QPen(platform::style::separator(), 0.5));
        // The lines fall at 52 and 120, under the title and between the two rows. The half-pixel
        // offset puts each 0.5-wide line on one pixel row.
        for (int y : {kTitleHeight, kTitleHeight + kRowHeight})
          p.drawLine(QPointF(20, y + 0.5), QPointF(r.width() - 20, y + 0.5));
        // An 8-high grey band at y 188 sets the cancel button apart. The same 8 is counted in the
        // sheet height in viewDidLayoutSubviews.
        p.fillRect(QRect(0, kTitleHeight + 2 * kRowHeight, r.width(), 8), platform::style::groupBackground());
      },
      view());
  titleLabel_ = styledLabel(QStringLiteral("选择支付方式"), font(16, QFont::Medium), platform::style::textPrimary(),
                            sheet_, Qt::AlignCenter);
  payOnlineButton_ = choiceRow(QStringLiteral("pay_wallet"), QStringLiteral("在线支付"),
                               QStringLiteral("钱包余额、微信支付或支付宝"), sheet_);
  payOnlineButton_->addTarget([this] { clickPayOnline(); });
  zhifumaButton_ = choiceRow(QStringLiteral("pay_code"), QStringLiteral("支付码支付"),
                             QStringLiteral("使用您已有的支付码"), sheet_);
  zhifumaButton_->addTarget([this] { clickZhifuma(); });
  hideButton_ = new platform::Button(sheet_);
  hideButton_->setTitle(QStringLiteral("取消"));
  hideButton_->setTitleColor(platform::style::textSecondary());
  hideButton_->setTitleFont(font(16));
  hideButton_->setBackgroundColor(Qt::white);
  hideButton_->addTarget([this] { clickHide(); });
  // The escape handler holds a QPointer, so an Escape that arrives after the controller is
  // destroyed does nothing.
  QPointer<PayListViewController> self = this;
  platform::makeModal(view(), {.escape = [self] { if (self) self->clickHide(); }});
  // A first layout happens here, so the sheet has geometry before any later layout call.
  viewDidLayoutSubviews();
}

void PayListViewController::viewDidLayoutSubviews() {
  // Layout may be asked for before viewDidLoad has built the sheet; it is skipped then.
  if (!sheet_) return;
  const QRect r = view()->rect();
  // The height is 52 + 2*68 + 8 + 56 = 252, so in an 800-high view the sheet starts at y 548.
  const int h = kTitleHeight + 2 * kRowHeight + 8 + kHideHeight;
  sheet_->setGeometry(0, r.height() - h, r.width(), h);
  titleLabel_->setGeometry(0, 0, r.width(), kTitleHeight);
  // Each row starts one pixel below its separator and is one pixel shorter, so the painted line
  // between the rows stays visible.
  payOnlineButton_->setGeometry(0, kTitleHeight + 1, r.width(), kRowHeight - 1);
  zhifumaButton_->setGeometry(0, kTitleHeight + kRowHeight + 1, r.width(), kRowHeight - 1);
  hideButton_->setGeometry(0, h - kHideHeight, r.width(), kHideHeight);
}

// The delegate is not told about a close.
void PayListViewController::clickHide() { view()->hide(); }

void PayListViewController::clickPayOnline() {
  // A delegate that has been destroyed leaves the weak pointer null, and the tap is then dropped.
  if (PayListDelegate* d = delegate_.get()) d->clickPayOnline();
}

void PayListViewController::clickZhifuma() {
  if (PayListDelegate* d = delegate_.get()) d->clickZhifuma();
}
