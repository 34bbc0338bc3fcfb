// The views of the message lists: the table and the empty view over it.
#include "community/MessageListViewController.h"

#include "platform/AppStyle.h"
#include "platform/ImageView.h"
#include "shell/ListArtwork.h"
#include "shell/PaintedView.h"

#include <QLabel>

namespace {

const QColor kListGrey(244, 244, 244);
const QColor kEmptyGrey(237, 237, 237);
constexpr int kEmptyImage = 95;

// Autofill is turned on so the palette's Window colour actually paints the background, because a
// plain QWidget stays transparent otherwise.
void fill(QWidget* w, const QColor& colour) {
  w->setAutoFillBackground(true);
  QPalette pal = w->palette();
  pal.setColor(QPalette::Window, colour);
  w->setPalette(pal);
}

}  // namespace

// Creates the table and the hidden empty view over it, and wires this controller as the table's
// data source, delegate and pull handlers. The layout then runs once, so both views have frames
// before the first page arrives.
void MessageListViewController::buildViews() {
  loadListArtwork();
  tableView_ = new PullToRefreshTableView(view());
  tableView_->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
  if (kind_.greyBackground) {
    tableView_->setBackgroundColor(kListGrey);
    fill(view(), kListGrey);
  }
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->setDelegate_PullDown(this);
  tableView_->setDelegate_PullUp(this);

  scrollNo_ = new QWidget(view());
  fill(scrollNo_, kEmptyGrey);
  auto* picture = new platform::ImageView(QStringLiteral("icon_sy_qbkj_wsj"), scrollNo_);
  picture->setObjectName(QStringLiteral("picture"));
  labTa_ = styledLabel(QStringLiteral("暂无数据"), platform::style::font(13), QColor(170, 170, 170), scrollNo_,
                       Qt::AlignCenter);
  scrollNo_->hide();
  viewDidLayoutSubviews();
}

void MessageListViewController::viewDidLayoutSubviews() {
  // Layout is skipped until buildViews has created the views it positions.
  if (!tableView_) return;
  const QRect frame = view()->rect();
  // The table reloads for a frame only when the frame has actually changed.
  if (tableView_->geometry() != frame) {
    tableView_->setGeometry(frame);
    tableView_->loadDataWithFrame(frame);
  }
  // The empty view leaves 40 px free at the bottom. In a 600 px high view, h is 560 and imageY is
  // max(10, 465/2 - 120) = 112, so the label sits at 112 + 95 + 15 = 222.
  const int w = frame.width(), h = std::max(0, frame.height() - 40);
  scrollNo_->setGeometry(0, 0, w, h);
  const int imageY = std::max(10, (h - kEmptyImage) / 2 - 120);
  // The image is found by the object name set in buildViews, so the two names must stay the same.
  scrollNo_->findChild<QWidget*>(QStringLiteral("picture"))->setGeometry((w - kEmptyImage) / 2, imageY, kEmptyImage,
                                                                        kEmptyImage);
  labTa_->setGeometry(0, imageY + kEmptyImage + 15, w, 16);
}
