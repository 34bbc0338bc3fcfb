// The wallet's views: the blue summary card (balance, the eye that masks it,
// income and expense) and the card of entries below it.
#include "money/MoneyLook.h"
#include "money/PersonalCenterViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {

using platform::style::font;
constexpr int kWalletMargin = 12;
constexpr int kSummaryHeight = 170;
constexpr int kEntryHeight = 52;

void paintSummary(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient g(0, 0, r.width(), r.height());
  g.setColorAt(0, QColor(0x2A, 0x9A, 0xF0));
  g.setColorAt(1, QColor(0x15, 0x65, 0xC0));
  QPainterPath card;
  card.addRoundedRect(QRectF(r), 14, 14);
  p.fillPath(card, g);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(255, 255, 255, 22));
  p.drawEllipse(QPointF(r.width() - 40, 30), 60, 60);
  p.setPen(QPen(QColor(255, 255, 255, 70), 0.5));
  p.drawLine(QPointF(18, r.height() - 46.5), QPointF(r.width() - 18, r.height() - 46.5));
  p.drawLine(QPointF(r.width() / 2.0, r.height() - 36), QPointF(r.width() / 2.0, r.height() - 12));
}

// An eye, open or with a stroke through it.
void paintEye(QPainter& p, const QRect& r, bool shut) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(Qt::white, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF c = QRectF(r).center();
  QPainterPath eye;
  eye.moveTo(c + QPointF(-9, 0));
  eye.quadTo(c + QPointF(0, -9), c + QPointF(9, 0));
  eye.quadTo(c + QPointF(0, 9), c + QPointF(-9, 0));
  p.drawPath(eye);
  p.drawEllipse(c, 2.6, 2.6);
  if (shut) p.drawLine(c + QPointF(-8, 7), c + QPointF(8, -7));
}

void paintEntries(QPainter& p, const QRect& r) {
  paintCard(p, r);
  p.setPen(QPen(platform::style::separator(), 0.5));
  for (int y = kEntryHeight; y < r.height() - 8; y += kEntryHeight)
    p.drawLine(QPointF(18, y + 0.5), QPointF(r.width() - 8, y + 0.5));
}

void paintWalletChevron(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(QColor(190, 190, 190), 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF c = QRectF(r).center();
  p.drawPolyline(QPolygonF{c + QPointF(-2.5, -5), c + QPointF(2.5, 0), c + QPointF(-2.5, 5)});
}

}  // namespace

void PersonalCenterViewController::buildViews() {
  fillScreenGrey(view());
  summaryCard_ = new PaintedView(paintSummary, view());
  caption_ = styledLabel(QStringLiteral("账户余额(元)"), font(14), QColor(255, 255, 255, 210), summaryCard_);
  label1_ = styledLabel(QStringLiteral("--"), font(36, QFont::DemiBold), Qt::white, summaryCard_);
  label2_ = styledLabel(QStringLiteral("收入:"), font(14), Qt::white, summaryCard_, Qt::AlignCenter);
  label3_ = styledLabel(QStringLiteral("支出:"), font(14), Qt::white, summaryCard_, Qt::AlignCenter);
  maskButton_ = new platform::Button(summaryCard_);
  auto* eye = new PaintedView([this](QPainter& p, const QRect& r) { paintEye(p, r, masked()); }, maskButton_);
  eye->setObjectName(QStringLiteral("eye"));
  eye->setAttribute(Qt::WA_TransparentForMouseEvents);
  maskButton_->addTarget([this, eye] {
    hidMoneyClick();
    eye->update();
  });

  entryCard_ = new PaintedView(paintEntries, view());
  const std::pair<const char*, void (PersonalCenterViewController::*)()> entries[] = {
      {"我的账单", &PersonalCenterViewController::shourumingxi},
      {"我的银行卡", &PersonalCenterViewController::tixainjilu},
      {"微信提现", &PersonalCenterViewController::tixianclick},
      {"绑定银行卡", &PersonalCenterViewController::bangdingyinhangka},
      {"绑定支付宝", &PersonalCenterViewController::bangdingzhifubao},
      {"我的支付码", &PersonalCenterViewController::myPayCode},
  };
  for (const auto& [title, action] : entries) {
    auto* row = new platform::Button(entryCard_);
    QLabel* name = styledLabel(QString::fromUtf8(title), font(16), platform::style::textPrimary(), row);
    name->setObjectName(QStringLiteral("name"));
    name->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* chevron = new PaintedView(paintWalletChevron, row);
    chevron->setObjectName(QStringLiteral("chevron"));
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addTarget([this, action = action] { (this->*action)(); });
    entries_.push_back(row);
  }
  layoutViews();
}

void PersonalCenterViewController::layoutViews() {
  const int inner = view()->width() - 2 * kWalletMargin;
  summaryCard_->setGeometry(kWalletMargin, 12, inner, kSummaryHeight);
  caption_->setGeometry(20, 18, 200, 20);
  maskButton_->setGeometry(inner - 52, 8, 44, 40);
  maskButton_->findChild<QWidget*>(QStringLiteral("eye"))->setGeometry(0, 0, 44, 40);
  label1_->setGeometry(20, 44, inner - 40, 56);
  label2_->setGeometry(0, kSummaryHeight - 40, inner / 2, 28);
  label3_->setGeometry(inner / 2, kSummaryHeight - 40, inner / 2, 28);

  const int count = static_cast<int>(entries_.size());
  entryCard_->setGeometry(kWalletMargin, 12 + kSummaryHeight + 14, inner, count * kEntryHeight + 6);
  for (int i = 0; i < count; ++i) {
    platform::Button* row = entries_[i];
    row->setGeometry(4, i * kEntryHeight + 1, inner - 8, kEntryHeight - 1);
    row->findChild<QLabel*>(QStringLiteral("name"))->setGeometry(16, 0, 200, kEntryHeight - 1);
    row->findChild<QWidget*>(QStringLiteral("chevron"))->setGeometry(inner - 8 - 36, (kEntryHeight - 1) / 2 - 10, 20, 20);
  }
}
