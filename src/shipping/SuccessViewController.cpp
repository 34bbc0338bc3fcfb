/*
 * Builds a confirmation card (drawn tick, headline, caption, order number) and three buttons.
 * viewDidLayoutSubviews places them against the view width. The order label copies strOrderId_
 * once in viewDidLoad, so the id must be set before the view loads. Each action creates and pushes
 * a fresh screen.
 */
#include "shipping/SuccessViewController.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "shell/ScreenLook.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLinks.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/ShipmentCards.h"
#include "shipping/kuaidiListViewController.h"

#include <QLabel>
#include <QPainter>

namespace {

using platform::style::font;

// Green disc inset 2 from r, with a white tick at fixed fractions of its width. In a 72 view (s =
// 68) the tick runs through about (21, 37), (32, 48) and (52, 26).
void paintCheck(QPainter& p, const QRect& r) {
  const QRectF c = QRectF(r).adjusted(2, 2, -2, -2);
  p.setPen(Qt::NoPen);
  p.setBrush(shipmentcards::green());
  p.drawEllipse(c);
  p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const double s = c.width();
  p.drawPolyline(QPolygonF{{c.left() + s * 0.28, c.top() + s * 0.52},
                           {c.left() + s * 0.44, c.top() + s * 0.67},
                           {c.left() + s * 0.73, c.top() + s * 0.36}});
}

// Primary buttons are filled brand blue with white text. The rest are white with blue text and a
// 1-pixel blue border. Radius 22 on the 44 height gives round ends.
platform::Button* wayOn(const QString& title, bool primary, std::function<void()> action, QWidget* parent) {
  auto* b = new platform::Button(parent);
  b->setTitle(title);
  b->setTitleFont(font(16, QFont::Medium));
  b->setCornerRadius(22);
  if (primary) {
    b->setTitleColor(Qt::white);
    b->setBackgroundColor(platform::style::brandBlue());
  } else {
    b->setTitleColor(platform::style::brandBlue());
    b->setBackgroundColor(Qt::white);
    b->setBorder(1, platform::style::brandBlue());
  }
  b->addTarget(std::move(action));
  return b;
}

}  // namespace

SuccessViewController::SuccessViewController() = default;

void SuccessViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  fillScreenGrey(view());
  card_ = cardView(view());
  mark_ = new PaintedView(paintCheck, card_);
  headline_ = styledLabel(QStringLiteral("下单成功"), font(20, QFont::DemiBold), QColor(34, 34, 34), card_,
                          Qt::AlignCenter);
  caption_ = styledLabel(QStringLiteral("快递员将尽快与您联系并上门取件"), font(14), platform::style::textSecondary(),
                         card_, Qt::AlignCenter);
  orderLabel_ = styledLabel(QStringLiteral("订单号：") + strOrderId_, font(14), QColor(102, 102, 102), card_,
                            Qt::AlignCenter);
  orderLabel_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  detailButton_ = wayOn(QStringLiteral("查看订单详情"), true, [this] { btnDetail(); }, view());
  doneButton_ = wayOn(QStringLiteral("完成"), false, [this] { clickDone(); }, view());
  continueButton_ = wayOn(QStringLiteral("继续寄件"), false, [this] { clickContinue(); }, view());
  // Places everything once at load, before the first layout pass.
  viewDidLayoutSubviews();
}

void SuccessViewController::viewDidLayoutSubviews() {
  // Layout can be asked for before viewDidLoad has made the card.
  if (!card_) return;
  const int w = view()->width();
  card_->setGeometry(12, 16, w - 24, 236);
  // Centres the 72 mark in the card. The card is w - 24 wide, so w = 375 gives x 139.
  mark_->setGeometry((w - 24 - 72) / 2, 28, 72, 72);
  headline_->setGeometry(0, 112, w - 24, 30);
  caption_->setGeometry(0, 148, w - 24, 22);
  orderLabel_->setGeometry(0, 184, w - 24, 22);
  detailButton_->setGeometry(28, 280, w - 56, 44);
  // For w = 375, half = 151. "Done" sits at 28 and "continue" at 195, with a 16 gap.
  const int half = (w - 56 - 16) / 2;
  doneButton_->setGeometry(28, 340, half, 44);
  continueButton_->setGeometry(28 + half + 16, 340, half, 44);
}

void SuccessViewController::btnDetail() {
  auto* detail = new DetailOrderViewController();
  detail->setOrderId(strOrderId_);
  push(detail);
}

void SuccessViewController::clickDone() {
  auto* detail = new DetailOrderViewController();
  detail->setOrderId(strOrderId_);
  // Differs from btnDetail only by setting isList to "2".
  detail->setIsList(QStringLiteral("2"));
  push(detail);
}

void SuccessViewController::clickContinue() {
  auto* list = new kuaidiListViewController();
  list->setStrTag(QStringLiteral("1"));
  push(list);
}

// Pushes the shipments list (index 0) rather than popping this page.
void SuccessViewController::itemBackClick() { push(links::shipments(0)); }
