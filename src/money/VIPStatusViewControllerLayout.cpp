// The membership status's views: the band with the badge and the heading,
// the action button, the card of three feature texts and the terms link.
#include "money/MoneyArtwork.h"
#include "money/VIPStatusViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenArtwork.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>

namespace {

using platform::style::font;
// Height of the top band. The feature card starts 14 below it and the terms link sits below the
// card, so changing it moves both.
constexpr int kBand = 190;
constexpr int kStatusMargin = 12;

// Fills the band with a diagonal gradient from the lighter blue to the darker one. It then lays
// two translucent (alpha 30) discs on top: one of radius 90 centred 30 in from the right edge, so
// it spills past the band, and one of radius 50 near the bottom left.
void paintBand(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, r.width(), r.height());
  g.setColorAt(0, QColor(0x2B, 0x3A, 0x55));
  g.setColorAt(1, QColor(0x17, 0x22, 0x36));
  p.fillRect(r, g);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 184, 115, 30));
  p.drawEllipse(QPointF(r.width() - 30, 20), 90, 90);
  p.drawEllipse(QPointF(20, r.height() - 10), 50, 50);
}

// A filled disc inset by one pixel, with a white check drawn as three points placed around the
// centre.
void paintStatusTick(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(250, 184, 115));
  p.drawEllipse(QRectF(r).adjusted(1, 1, -1, -1));
  p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF c = QRectF(r).center();
  p.drawPolyline(QPolygonF{c + QPointF(-4, 0), c + QPointF(-1, 3), c + QPointF(4, -3)});
}

}  // namespace

// Creates every child once and then lays them out. The badge and the ticks are not kept in
// members: layoutViews finds them again by the object names "badge" and "tick", so those names
// must match there. The heading and the action button title start empty.
void VIPStatusViewController::buildViews() {
  loadMoneyArtwork();
  loadScreenArtwork();
  fillScreenGrey(view());
  topImageBack_ = new PaintedView(paintBand, view());
  auto* badge = new platform::ImageView(QStringLiteral("icon_sy_grzx_vlhy_kt"), topImageBack_);
  badge->setObjectName(QStringLiteral("badge"));
  topLabel_ = styledLabel(QString(), font(20, QFont::DemiBold), Qt::white, topImageBack_, Qt::AlignCenter);
  downBtn_ = new platform::Button(topImageBack_);
  downBtn_->setTitle(QString());
  downBtn_->setTitleColor(QColor(0x4A, 0x2F, 0x10));
  downBtn_->setTitleFont(font(15, QFont::DemiBold));
  downBtn_->setBackgroundColor(QColor(250, 184, 115));
  downBtn_->setCornerRadius(19);
  downBtn_->addTarget([this] { nextbtnClick(); });

  featureCard_ = cardView(view());
  featureTitle_ = styledLabel(QStringLiteral("会员特权"), font(16, QFont::DemiBold), platform::style::textPrimary(),
                              featureCard_);
  // Each pass creates one label and then one tick. layoutViews pairs ticks with labels by index,
  // in the order findChildren returns them.
  for (QLabel** label : {&label1_, &label2_, &label3_}) {
    *label = styledLabel(QString(), font(14), platform::style::textPrimary(), featureCard_);
    auto* tick = new PaintedView(paintStatusTick, featureCard_);
    tick->setObjectName(QStringLiteral("tick"));
  }
  xieyiBtn_ = new platform::Button(view());
  xieyiBtn_->setTitle(QStringLiteral("购买即表示同意《Velko会员服务协议》"));
  xieyiBtn_->setTitleColor(platform::style::brandBlue());
  xieyiBtn_->setTitleFont(font(13));
  xieyiBtn_->addTarget([this] { xieyiClick(); });
  layoutViews();
}

// Every position derives from the view's current width alone. Example: at width 375 the badge x is
// (375 - 48) / 2 = 163 and the button x is (375 - 160) / 2 = 107.
void VIPStatusViewController::layoutViews() {
  const int w = view()->width();
  topImageBack_->setGeometry(0, 0, w, kBand);
  topImageBack_->findChild<QWidget*>(QStringLiteral("badge"))->setGeometry((w - 48) / 2, 20, 48, 48);
  topLabel_->setGeometry(20, 76, w - 40, 44);
  downBtn_->setGeometry((w - 160) / 2, 132, 160, 38);
  const int inner = w - 2 * kStatusMargin;
  featureCard_->setGeometry(kStatusMargin, kBand + 14, inner, 168);
  featureTitle_->setGeometry(18, 12, 200, 24);
  // If fewer ticks are found than labels, the index guard below leaves the missing rows without a
  // tick instead of indexing past the list.
  const QList<QWidget*> ticks = featureCard_->findChildren<QWidget*>(QStringLiteral("tick"));
  int y = 50;
  int i = 0;
  // Rows start at y 50 and step by 36, giving 50, 86 and 122. The last row ends at 148, inside the
  // 168-high card, and each tick sits 4 below its label's top.
  for (QLabel* label : {label1_, label2_, label3_}) {
    if (i < ticks.size()) ticks[i]->setGeometry(18, y + 4, 18, 18);
    label->setGeometry(46, y, inner - 64, 26);
    y += 36;
    ++i;
  }
  // The link starts under the card: 190 + 14 + 168 + 14 = 386.
  xieyiBtn_->setGeometry(0, kBand + 14 + 168 + 14, w, 30);
}
