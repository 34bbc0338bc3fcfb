/*
 * Builds the filter overlay: a dimmed backdrop filling the widget and a 250-wide white panel. The
 * panel holds a "筛选" header over a table of the kinds and is placed from rightLayout_.
 * showOverWindow sets the search string and list before the first reload, adds the filter to the
 * window and slides it in. Each slide moves the panel with setFrame and also sets rightLayout_, so
 * a later resize places it at the same offset. Closing ends with the widget deleting itself, and
 * dismissing_ lets that run only once.
 */
#include "money/BillFilter.h"

#include <QLabel>
#include <QMouseEvent>

#include "money/BillFilterTableViewCell.h"
#include "money/MoneyLook.h"
#include "money/MyBillViewController.h"
#include "platform/Animator.h"
#include "platform/AppStyle.h"
#include "platform/Log.h"
#include "platform/ModalLayer.h"
#include "platform/ViewProperties.h"
#include "platform/Window.h"
#include "shell/PaintedView.h"

namespace {
// Height of the header strip above the table.
constexpr int kTopHeight = 64;
}

const QStringList& BillFilter::kinds() {
  static const QStringList captions = {
      QStringLiteral("全部"),     QStringLiteral("快递下单"), QStringLiteral("购买会员"), QStringLiteral("余额提现"),
      QStringLiteral("订单返现"), QStringLiteral("分享返现"), QStringLiteral("退款")};
  return captions;
}

BillFilter::BillFilter(QWidget* parent) : QWidget(parent) {
  // dataArray_ starts empty, so a new filter always lists the seven kinds.
  if (dataArray_.isEmpty()) dataArray_ = kinds();
  dim_ = moneylook::backdrop(0.45, this);
  panel_ = new QWidget(this);
  panel_->setAutoFillBackground(true);
  QPalette pal = panel_->palette();
  pal.setColor(QPalette::Window, Qt::white);
  panel_->setPalette(pal);
  auto* top = styledLabel(QStringLiteral("筛选"), platform::style::font(17, QFont::Medium), QColor(51, 51, 51), panel_,
                          Qt::AlignLeft | Qt::AlignBottom);
  top->setObjectName(QStringLiteral("filterTop"));
  top->setContentsMargins(20, 0, 0, 12);
  tableview_ = new platform::TableView(panel_);
  tableview_->setRowHeight(kRowHeight);
  tableview_->setDataSource(this);
  tableview_->setDelegate(this);
  // At -250, placePanel puts the panel's left edge at width() - 250 + 250, just off the right
  // edge.
  rightLayout_ = -kPanelWidth;
  // Escape closes the filter the same way a tap on the dimmed part does.
  platform::makeModal(this, {.escape = [this] { disMissSelfClick(); }});
}

BillFilter* BillFilter::showOverWindow(MyBillViewController* list, const QString& searchString) {
  platform::Window* window = platform::Window::current();
  // With no current window nothing is made and null is returned.
  if (!window) return nullptr;
  auto* filter = new BillFilter();
  filter->setSearchString(searchString);
  filter->setList(list);
  // The reload comes after setSearchString, so the first cells already know which kind carries the
  // check mark.
  filter->tableview()->reloadData();
  filter->setGeometry(platform::mainScreenBounds());
  window->addOverlay(filter);
  filter->show();
  filter->animationShow();
  return filter;
}

void BillFilter::setList(MyBillViewController* list) { list_ = list; }

void BillFilter::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  dim_->setGeometry(rect());
  placePanel();
}

void BillFilter::placePanel() {
  // With width 375, an offset of 0 puts the panel at x 125 and an offset of -250 puts it at 375,
  // off screen.
  panel_->setGeometry(width() - kPanelWidth - rightLayout_, 0, kPanelWidth, height());
  panel_->findChild<QLabel*>(QStringLiteral("filterTop"))->setGeometry(0, 0, kPanelWidth, kTopHeight);
  tableview_->setGeometry(0, kTopHeight, kPanelWidth, height() - kTopHeight);
}

void BillFilter::animationShow() {
  // The dimmed part comes at once, under the finger that opened the panel:
  // the second tap of a double tap on "筛选" lands on it while the panel
  // slides in, and is no choice to close it.
  slidingIn_ = true;
  QPointer<BillFilter> self = this;
  platform::Animator::animate(
      kSlideSeconds,
      [this] {
        rightLayout_ = 0;
        platform::setFrame(panel_, QRect(width() - kPanelWidth, 0, kPanelWidth, height()));
      },
      [self](bool) {
        if (self) self->slidingIn_ = false;
      });
}

void BillFilter::disMissSelfClick() {
  // A second close during the slide-out is ignored, so the self-deletion is scheduled only once.
  if (dismissing_) return;
  dismissing_ = true;
  QPointer<BillFilter> self = this;
  platform::Animator::animate(
      kSlideSeconds,
      [this] {
        rightLayout_ = -kPanelWidth;
        platform::setFrame(panel_, QRect(width(), 0, kPanelWidth, height()));
      },
      [self](bool) {
        if (!self) return;
        self->hide();
        // deleteLater is used so the object outlives the animation callback that is still running.
        self->deleteLater();
      });
}

void BillFilter::mousePressEvent(QMouseEvent* event) {
  // The dimmed part left of the panel closes it without a choice, once the
  // panel is in.
  if (!slidingIn_ && event->position().x() < panel_->x()) disMissSelfClick();
  QWidget::mousePressEvent(event);
}

platform::TableViewCell* BillFilter::cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath ip) {
  auto* cell = static_cast<BillFilterTableViewCell*>(
      table.dequeueReusableCell(QString::fromUtf8(BillFilterTableViewCell::kIdentifier)));
  if (!cell) cell = new BillFilterTableViewCell();
  // The empty value reads as 0, so it checks "全部".
  cell->loadDataWithString(dataArray_.value(ip.row), searchString_.toInt() == ip.row);
  return cell;
}

void BillFilter::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath ip) {
  // Row 0 hands the list the empty value and any other row its own number: "分享返现" at row 5 sends
  // "5". The list gets the value before the slide-out starts.
  const QString value = ip.row == 0 ? QString() : QString::number(ip.row);
  if (auto* list = qobject_cast<MyBillViewController*>(list_.data())) list->serarchKeyCallBack(value);
  disMissSelfClick();
}
