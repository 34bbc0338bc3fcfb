// The reward pop-up's card: a red packet, the reward's name and amount, a
// line of encouragement, the share button and the close cross.
#include "community/RewardInfoView.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>

namespace {

constexpr int kRewardCardWidth = 280;
constexpr int kRewardCardHeight = 330;

// Draws the red packet inside the rect, inset 8 at the sides and 2 at top and bottom: the body, a
// darker flap, a gold coin and a ¥ on it.
void paintPacket(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  const QRectF b = QRectF(r).adjusted(8, 2, -8, -2);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(232, 72, 60));
  p.drawRoundedRect(b, 8, 8);
  p.setBrush(QColor(208, 52, 44));
  // Angles are in sixteenths of a degree. Starting at 180° and sweeping 180° takes the lower half
  // of an ellipse centred 0.05 of the body's height above its top, so the flap's edge ends at 0.45
  // of the height, where the coin is centred.
  p.drawChord(QRectF(b.left() - 10, b.top() - b.height() * 0.55, b.width() + 20, b.height()), 180 * 16, 180 * 16);
  p.setBrush(QColor(250, 206, 90));
  const double d = b.width() * 0.34;
  p.drawEllipse(QRectF(b.center().x() - d / 2, b.top() + b.height() * 0.45 - d / 2, d, d));
  p.setPen(QColor(208, 52, 44));
  // In the 110 by 120 view the body is 94 wide, so the coin is about 32 across and the ¥ font is
  // int(14.4) = 14.
  p.setFont(platform::style::font(int(d * 0.45), QFont::Bold));
  p.drawText(QRectF(b.center().x() - d / 2, b.top() + b.height() * 0.45 - d / 2, d, d), Qt::AlignCenter,
             QStringLiteral("¥"));
}

}  // namespace

void RewardInfoView::build() {
  using platform::style::font;
  setAttribute(Qt::WA_StyledBackground, false);
  dimming_ = new QWidget(this);
  dimming_->setProperty("tag", kDimmingTag);
  // A plain QWidget paints its style-sheet background only with this attribute set.
  dimming_->setAttribute(Qt::WA_StyledBackground, true);
  dimming_->setStyleSheet(QStringLiteral("background: rgba(0, 0, 0, 128);"));

  bigView_ = cardView(this, 14);
  bigView_->resize(kRewardCardWidth, kRewardCardHeight);
  auto* packet = new PaintedView(paintPacket, bigView_);
  // Centred on the card: (280 − 110) / 2 = 85.
  packet->setGeometry((kRewardCardWidth - 110) / 2, 24, 110, 120);
  label1_ = styledLabel(QString(), font(18, QFont::Bold), platform::style::textPrimary(), bigView_, Qt::AlignCenter);
  label1_->setGeometry(16, 156, kRewardCardWidth - 32, 26);
  label2_ = styledLabel(QString(), font(28, QFont::Bold), QColor(232, 72, 60), bigView_, Qt::AlignCenter);
  label2_->setGeometry(16, 186, kRewardCardWidth - 32, 40);
  label3_ = styledLabel(QStringLiteral("分享给好友，一起赚奖励"), font(13), platform::style::textSecondary(), bigView_,
                        Qt::AlignCenter);
  label3_->setGeometry(16, 230, kRewardCardWidth - 32, 20);
  share_ = filledButton(QStringLiteral("分享奖励"), bigView_);
  share_->setGeometry(36, 264, kRewardCardWidth - 72, 42);
  share_->addTarget([this] { gotoShareViewClick(); });

  close_ = new platform::Button(bigView_);
  close_->setTitle(QStringLiteral("×"));
  close_->setTitleColor(QColor(170, 170, 170));
  close_->setTitleFont(font(24));
  close_->setGeometry(kRewardCardWidth - 42, 4, 36, 36);
  close_->addTarget([this] { closeSelfBtnClick(); });
}

void RewardInfoView::resizeEvent(QResizeEvent*) {
  // The pop-up covers the screen below the bar; the dimming covers the pop-up.
  dimming_->setGeometry(0, 0, width(), height());
  // Lowered so the card and anything laid later stay above the dimming.
  dimming_->lower();
  // Centred, then lifted by 20, with the top never above 10: a pop-up 600 high puts the card's top
  // at 115.
  bigView_->move((width() - kRewardCardWidth) / 2, std::max(10, (height() - kRewardCardHeight) / 2 - 20));
}
