// The partners screen's views: the list, the picture and words shown in its
// place while it is empty, and the invite bar at the foot.
#include "community/FriendsViewController.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPainter>

namespace {

using platform::style::font;

// Draws the empty-list picture: two grey circles side by side, each with a white dot. They are
// centred 70 px above the middle of the area. For a 375 by 603 area that centre is at (187.5,
// 231.5).
void paintNobody(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  const QPointF c(r.width() / 2.0, r.height() / 2.0 - 70);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(225, 229, 235));
  p.drawEllipse(c + QPointF(-22, 0), 30, 30);
  p.drawEllipse(c + QPointF(22, 0), 30, 30);
  p.setBrush(Qt::white);
  p.drawEllipse(c + QPointF(-22, -8), 10, 10);
  p.drawEllipse(c + QPointF(22, -8), 10, 10);
}

}  // namespace

void FriendsViewController::buildViews() {
  fillScreenGrey(view());
  // Created before the table, so it lies under it and is seen only while the table is hidden.
  emptyView_ = new PaintedView(paintNobody, view());
  QLabel* nobody = styledLabel(QStringLiteral("还没有小伙伴，快去邀请好友加入吧"), font(14), platform::style::textSecondary(),
                               emptyView_, Qt::AlignCenter);
  // The name lets layoutViews find the label again without keeping a field for it.
  nobody->setObjectName(QStringLiteral("nobody"));
  tableView_ = new PullToRefreshTableView(view());
  tableView_->setSeparatorStyle(platform::TableView::SeparatorStyle::SingleLine);
  inviteBar_ = new QWidget(view());
  inviteBar_->setAutoFillBackground(true);
  QPalette pal = inviteBar_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  inviteBar_->setPalette(pal);
  inviteButton_ = filledButton(QStringLiteral("邀请更多小伙伴"), inviteBar_, 16, 21);
  // The button reaches share-to-earn through yaoqinggengduo.
  inviteButton_->addTarget([this] { yaoqinggengduo(); });
}

void FriendsViewController::layoutViews() {
  const int w = view()->width(), h = view()->height();
  // The list gets everything above the invite bar, and never less than 0 on a very short view. For
  // h = 667 it is 603 high.
  const int listHeight = std::max(0, h - kInviteBarHeight);
  emptyView_->setGeometry(0, 0, w, listHeight);
  emptyView_->findChild<QLabel*>(QStringLiteral("nobody"))->setGeometry(0, listHeight / 2 - 20, w, 22);
  // The table reloads with its frame only when the frame actually changes, so repeated layout
  // passes do not reload it.
  if (tableView_->geometry() != QRect(0, 0, w, listHeight)) {
    tableView_->setGeometry(0, 0, w, listHeight);
    tableView_->loadDataWithFrame(tableView_->geometry());
  }
  inviteBar_->setGeometry(0, listHeight, w, kInviteBarHeight);
  inviteButton_->setGeometry(30, 11, w - 60, 42);
}
