// The share panel's views: the dimming layer, and on it a white card with the
// heading, the QR code and its caption, the four share buttons with their
// names, and the close button at the card's corner.
#include "community/CommunityArtwork.h"
#include "community/NewShareWayView.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>

namespace {

using platform::style::font;
constexpr int kCardWidth = 310;
constexpr int kCardHeight = 410;
constexpr int kQrSide = 190;
constexpr int kButton = 50;
// Indexed alongside kNames and the button tags: entry i is the picture for the button whose tag is
// SinaWeibo + i, so both lists and the tag order must stay in step.
constexpr const char* kPictures[4] = {"share_weibo", "share_wechat", "share_timeline", "share_qq"};
constexpr const char* kNames[4] = {"新浪微博", "微信好友", "朋友圈", "QQ好友"};

}  // namespace

void NewShareWayView::buildViews() {
  loadCommunityArtwork();
  setAttribute(Qt::WA_TranslucentBackground, false);
  // Fills whatever rect it is given with black at alpha 128 of 255; layoutViews stretches it over
  // the whole view.
  dimming_ = new PaintedView([](QPainter& p, const QRect& r) { p.fillRect(r, QColor(0, 0, 0, 128)); }, this);
  dimming_->setProperty("tag", kDimmingTag);
  card_ = cardView(this, 10);
  titleLabel_ = styledLabel(QStringLiteral("分享给好友"), platform::style::font(17, QFont::DemiBold), platform::style::textPrimary(), card_,
                            Qt::AlignCenter);
  qrCodeIV_ = new platform::ImageView(card_);
  qrCodeIV_->setContentMode(platform::ImageView::ContentMode::AspectFit);
  qrCaption_ = styledLabel(QStringLiteral("扫一扫二维码，加入Velko"), platform::style::font(13), platform::style::textSecondary(), card_,
                           Qt::AlignCenter);
  for (int i = 0; i < 4; ++i) {
    // Tags run consecutively from SinaWeibo, and each lambda captures its own tag by value, so a
    // click hands shareBtnClick the tag of the button pressed.
    const int tag = SinaWeibo + i;
    buttons_[i] = new platform::Button(card_);
    buttons_[i]->setImage(QString::fromLatin1(kPictures[i]));
    buttons_[i]->setProperty("tag", tag);
    buttons_[i]->addTarget([this, tag] { shareBtnClick(tag); });
    captions_[i] = styledLabel(QString::fromUtf8(kNames[i]), platform::style::font(12), platform::style::textSecondary(), card_,
                               Qt::AlignCenter);
  }
  closeButton_ = new platform::Button(card_);
  closeButton_->setImage(QStringLiteral("share_close"));
  closeButton_->addTarget([this] { disMissSelf(); });
  layoutViews();
}

void NewShareWayView::layoutViews() {
  // Does nothing until buildViews has made the card, so it may be called before then.
  if (!card_) return;
  const int w = width(), h = height();
  if (dimming_) dimming_->setGeometry(rect());
  // Keeps 15 points on each side on narrow views: a width of 320 gives min(310, 290) = 290, and
  // 400 gives 310.
  const int cardWidth = std::min(kCardWidth, std::max(0, w - 30));
  // Centred vertically, but never above 10: a height of 600 puts the top at 95, and 400 puts it at
  // 10.
  card_->setGeometry((w - cardWidth) / 2, std::max(10, (h - kCardHeight) / 2), cardWidth, kCardHeight);
  titleLabel_->setGeometry(40, 18, cardWidth - 80, 24);
  closeButton_->setGeometry(cardWidth - 44, 12, 32, 32);
  qrCodeIV_->setGeometry((cardWidth - kQrSide) / 2, 54, kQrSide, kQrSide);
  qrCaption_->setGeometry(10, 54 + kQrSide + 8, cardWidth - 20, 20);
  // Four equal slots across the card, less 10 on each side: a 290 card gives slot 67, and the
  // 50-point button starts 8 into its slot.
  const int slot = (cardWidth - 20) / 4;
  for (int i = 0; i < 4; ++i) {
    const int x = 10 + slot * i;
    buttons_[i]->setGeometry(x + (slot - kButton) / 2, 300, kButton, kButton);
    captions_[i]->setGeometry(x, 300 + kButton + 6, slot, 18);
  }
}
