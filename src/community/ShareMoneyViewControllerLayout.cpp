// The teaser's views: a warm background with the heading, three cards that
// hold the service's texts, and the call to action at the foot.
#include "community/CommunityArtwork.h"
#include "community/ShareMoneyViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Window.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QLinearGradient>
#include <QPainter>

namespace {

using platform::style::font;

// Each text on a card of its own, drawn behind wherever the label lies.
void paintBackground(QPainter& p, const QRect& r, const std::array<QLabel*, 3>& labels) {
  QLinearGradient g(0, 0, 0, r.height());
  g.setColorAt(0, QColor(255, 138, 76));
  g.setColorAt(1, QColor(244, 81, 30));
  p.fillRect(r, g);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::white);
  p.setFont(font(30, QFont::Bold));
  p.drawText(QRect(0, 40, r.width(), 44), Qt::AlignCenter, QStringLiteral("分享赚钱"));
  p.setFont(font(14));
  p.drawText(QRect(0, 90, r.width(), 24), Qt::AlignCenter, QStringLiteral("邀请好友，一起赚返现"));
  int step = 1;
  for (QLabel* label : labels) {
    const QRectF card = QRectF(label->geometry()).adjusted(-30, -6, 30, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 46));
    p.drawRoundedRect(card, 12, 12);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(card.left() + 16, card.center().y()), 10, 10);
    p.setPen(QColor(244, 81, 30));
    p.setFont(font(12, QFont::Bold));
    p.drawText(QRectF(card.left() + 6, card.center().y() - 10, 20, 20), Qt::AlignCenter, QString::number(step++));
  }
}

}  // namespace

void ShareMoneyViewController::buildViews() {
  loadCommunityArtwork();
  background_ = new PaintedView([this](QPainter& p, const QRect& r) { paintBackground(p, r, labels_); }, view());
  for (QLabel*& label : labels_) {
    label = styledLabel(QString(), font(15, QFont::Medium), Qt::white, view(), Qt::AlignCenter);
    label->setWordWrap(true);
  }
  makeMoneyBtn_ = new platform::Button(view());
  makeMoneyBtn_->setTitle(QStringLiteral("开通会员，马上赚钱"));
  makeMoneyBtn_->setTitleFont(font(17, QFont::DemiBold));
  makeMoneyBtn_->setTitleColor(QColor(244, 81, 30));
  makeMoneyBtn_->setBackgroundColor(Qt::white);
  makeMoneyBtn_->setCornerRadius(22);
  makeMoneyBtn_->addTarget([this] { makeMoneyClick(); });
}

void ShareMoneyViewController::layoutViews() {
  const int w = view()->width(), h = view()->height();
  background_->setGeometry(view()->rect());
  // The window stands for a phone of 375 by 667 points at twice as many pixels.
  const QRect screen = platform::mainScreenBounds();
  const std::optional<Frames> frames = framesFor(screen.height(), screen.size() * 2);
  for (int i = 0; i < 3; ++i) {
    if (frames) labels_[i]->setGeometry((*frames)[i]);
    else labels_[i]->setGeometry(70, 180 + 100 * i, w - 140, 76);
  }
  makeMoneyBtn_->setGeometry(40, std::max(labels_[2]->geometry().bottom() + 30, h - 80), w - 80, 44);
  background_->update();
}
