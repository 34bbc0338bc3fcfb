/*
 * The constructor keeps the row, tag and close callback it is given and builds a fixed 280 by 280
 * card with a picture, two lines of text and a close button; resizeEvent keeps that card centred.
 */
#include "community/SharePanelPlaceholderView.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenArtwork.h"
#include "shell/ScreenLook.h"

#include <QLabel>

namespace {
constexpr int kCardWidth = 280;
constexpr int kCardHeight = 280;
}  // namespace

SharePanelPlaceholderView::SharePanelPlaceholderView(Json dataDic, QString strTag, std::function<void()> closed,
                                                     QWidget* parent)
    : QWidget(parent), dataDic_(std::move(dataDic)), strTag_(std::move(strTag)), closed_(std::move(closed)) {
  using platform::style::font;
  loadScreenArtwork();
  card_ = cardView(this, 14);
  card_->resize(kCardWidth, kCardHeight);
  auto* picture = new platform::ImageView(QStringLiteral("placeholder_building"), card_);
  picture->setGeometry((kCardWidth - 96) / 2, 24, 96, 96);
  styledLabel(QStringLiteral("此功能即将上线"), font(19, QFont::Bold), platform::style::textPrimary(), card_, Qt::AlignCenter)
      ->setGeometry(16, 132, kCardWidth - 32, 28);
  auto* detail = styledLabel(QStringLiteral("分享面板还没有做好，暂不能分享。"), font(13),
                             platform::style::textSecondary(), card_, Qt::AlignCenter);
  detail->setWordWrap(true);
  detail->setGeometry(20, 166, kCardWidth - 40, 40);
  close_ = filledButton(QStringLiteral("关闭"), card_);
  close_->setGeometry(50, 218, kCardWidth - 100, 42);
  close_->addTarget([this] {
    // An empty callback leaves the close button without effect.
    if (closed_) closed_();
  });
}

void SharePanelPlaceholderView::resizeEvent(QResizeEvent*) {
  // Centred, then lifted by 20, with the top never above 10: a view 500 high puts the card at 90.
  card_->move((width() - kCardWidth) / 2, std::max(10, (height() - kCardHeight) / 2 - 20));
}
