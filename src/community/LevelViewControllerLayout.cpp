// The referral levels' views: a bar of its own (the screen lies over the
// whole window, outside the navigation stack) with the status bar, the title
// and the close button, and a card with the four levels joined by a line,
// each with its mark, avatar, name, registration date and membership icon.
#include "community/CommunityArtwork.h"
#include "community/LevelViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/StatusStrip.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>

namespace {

using platform::style::font;
// Height of the screen's own bar, which holds the status strip, the title and the close button.
constexpr int kBar = 64;
// Height of one level row. The card is kRow * 4 + 8 = 360 high.
constexpr int kRow = 88;
constexpr int kLevelFace = 48;
// The mark each level starts with. viewDidLoad replaces only C's and D's, and only when a person
// is on that level.
constexpr const char* kRestingMarks[LevelViewController::kLevels] = {
    "icon_grzx_wdqb_cj_one_wx", "icon_grzx_wdqb_cj_two_wx", "icon_grzx_wdqb_cj_three_hui", "icon_grzx_wdqb_cj_four_hui"};

void paintBar(QPainter& p, const QRect& r) {
  p.fillRect(r, platform::style::brandBlue());
  p.setPen(Qt::white);
  p.setFont(font(18, QFont::DemiBold));
  // The title is drawn below the top 20 px, leaving that strip to the status bar.
  p.drawText(QRect(0, 20, r.width(), r.height() - 20), Qt::AlignCenter, QStringLiteral("推荐关系"));
}

// The card with the line joining the four marks.
void paintChain(QPainter& p, const QRect& r) {
  paintCard(p, r, 10);
  p.setPen(QPen(platform::style::separator(), 2, Qt::DashLine));
  // The line runs at x 34, the marks' centre (20 + 28 / 2). It goes from y 58 to 294, from inside
  // the first mark to just above the last. The marks are child views, so they are drawn over it.
  p.drawLine(QPointF(34, kRow / 2.0 + 14), QPointF(34, kRow * 3.5 - 14));
}

}  // namespace

void LevelViewController::buildViews() {
  loadCommunityArtwork();
  fillScreenGrey(view());
  header_ = new PaintedView(paintBar, view());
  // Child of the bar, so it moves with it.
  statusStrip_ = new platform::StatusStrip(header_);
  closeButton_ = new platform::Button(header_);
  closeButton_->setTitle(QStringLiteral("关闭"));
  closeButton_->setTitleFont(font(15));
  closeButton_->setTitleColor(Qt::white);
  closeButton_->addTarget([this] { closeBtnClick(); });
  // Created after the bar; each level's views are children of this card.
  card_ = new PaintedView(paintChain, view());
  for (int level = 0; level < kLevels; ++level) {
    // Recorded so markName reports the resting picture until viewDidLoad changes it.
    markNames_[level] = QString::fromLatin1(kRestingMarks[level]);
    levelMarks_[level] = new platform::ImageView(markNames_[level], card_);
    faceViews_[level] = new platform::ImageView(QString::fromLatin1(kPlaceholder), card_);
    faceViews_[level]->setContentMode(platform::ImageView::ContentMode::AspectFill);
    faceViews_[level]->setCornerRadius(kLevelFace / 2.0);
    nickNames_[level] = styledLabel(QString(), font(16, QFont::Medium), platform::style::textPrimary(), card_);
    timeLabels_[level] = styledLabel(QString(), font(12), platform::style::textSecondary(), card_);
    // Every level starts with the non-member icon until fill or setVipIcon sets it.
    vipIVs_[level] = new platform::ImageView(QString::fromLatin1(kNotMemberIcon), card_);
    vipIVs_[level]->setContentMode(platform::ImageView::ContentMode::AspectFit);
  }
}

void LevelViewController::layoutViews() {
  const int w = view()->width();
  header_->setGeometry(0, 0, w, kBar);
  statusStrip_->setGeometry(0, 0, w, platform::StatusStrip::kHeight);
  closeButton_->setGeometry(w - 70, 24, 60, 36);
  const int cardWidth = w - 24;
  // The card is inset 12 px on each side and starts 16 px below the bar.
  card_->setGeometry(12, kBar + 16, cardWidth, kRow * kLevels + 8);
  for (int level = 0; level < kLevels; ++level) {
    // Row tops are 4 + 88 * level, so level C starts at y 180.
    const int y = 4 + kRow * level;
    // The 28 px mark is centred in the 88 px row: (88 - 28) / 2 = 30.
    levelMarks_[level]->setGeometry(20, y + (kRow - 28) / 2, 28, 28);
    faceViews_[level]->setGeometry(62, y + (kRow - kLevelFace) / 2, kLevelFace, kLevelFace);
    // Width cardWidth - 190 keeps the texts clear of the icon. At w = 375, cardWidth is 351, the
    // texts span x 122–283 and the icon spans x 295–335.
    nickNames_[level]->setGeometry(122, y + kRow / 2 - 24, cardWidth - 190, 22);
    timeLabels_[level]->setGeometry(122, y + kRow / 2 + 4, cardWidth - 190, 18);
    vipIVs_[level]->setGeometry(cardWidth - 56, y + (kRow - 16) / 2, 40, 16);
  }
}
