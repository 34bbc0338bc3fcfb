/*
 * Drives a one-of-many chooser: a backdrop painted half-transparent black, with a white panel of
 * fixed height pinned to its bottom that holds a title bar (close, title, confirm) and a table of
 * the strings. setData fills arrData_ and reloads the table. Tapping a row tells the delegate,
 * stores the row in index_, reloads and shows the check on that row. Confirm passes index_ to the
 * delegate, and close only tells it. Escape and Enter on the modal layer act as close and confirm.
 */
#include "shipping/ListDemoViewController.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ModalLayer.h"
#include "shell/PaintedView.h"
#include "shipping/ListDemoTableViewCell.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kDemoPanelHeight = 300;
constexpr int kBarHeight = 48;
const QColor kAccent(92, 208, 124);

platform::Button* barButton(const QString& title, const QColor& colour, QWidget* parent) {
  auto* b = new platform::Button(parent);
  b->setTitle(title);
  b->setTitleColor(colour);
  b->setTitleFont(platform::style::font(16));
  return b;
}
}  // namespace

ListDemoViewController::ListDemoViewController() = default;

void ListDemoViewController::loadView() {
  setView(new PaintedView([](QPainter& p, const QRect& r) { p.fillRect(r, QColor(0, 0, 0, 128)); }));
}

void ListDemoViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  index_ = 0;
  viewPicker_ = new PaintedView([](QPainter& p, const QRect& r) {
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath panel;
    // The rect reaches 12 below the panel, so only the top corners show rounded; the bottom ones
    // fall outside the widget.
    panel.addRoundedRect(QRectF(r).adjusted(0, 0, 0, 12), 12, 12);
    p.fillPath(panel, Qt::white);
    p.fillRect(QRect(0, kBarHeight - 1, r.width(), 1), platform::style::separator());
  }, view());
  labTitle_ = styledLabel(QStringLiteral("请选择"), platform::style::font(16, QFont::Medium),
                          platform::style::textPrimary(), viewPicker_, Qt::AlignCenter);
  noButton_ = barButton(QStringLiteral("关闭"), platform::style::textSecondary(), viewPicker_);
  noButton_->addTarget([this] { clickNo(); });
  yesButton_ = barButton(QStringLiteral("确定"), kAccent, viewPicker_);
  yesButton_->addTarget([this] { clickYes(); });
  // The key handlers hold a guarded pointer, so a key that arrives after this controller is
  // destroyed does nothing.
  QPointer<ListDemoViewController> self = this;
  platform::makeModal(view(), {.escape = [self] { if (self) self->clickNo(); },
                               .enter = [self] { if (self) self->clickYes(); }});
  tableView_ = new platform::TableView(viewPicker_);
  tableView_->setRowHeight(kRowHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  viewDidLayoutSubviews();
}

void ListDemoViewController::viewDidLayoutSubviews() {
  if (!viewPicker_) return;
  const QRect r = view()->rect();
  // Example: an 800-high view puts the 300-high panel at y 500, and the table gets the 252 below
  // the 48-high bar.
  viewPicker_->setGeometry(0, r.height() - kDemoPanelHeight, r.width(), kDemoPanelHeight);
  labTitle_->setGeometry(80, 0, r.width() - 160, kBarHeight);
  noButton_->setGeometry(0, 0, 72, kBarHeight);
  yesButton_->setGeometry(r.width() - 72, 0, 72, kBarHeight);
  tableView_->setGeometry(0, kBarHeight, r.width(), kDemoPanelHeight - kBarHeight);
}

void ListDemoViewController::setData(const QStringList& data) {
  arrData_ = data;
  view();  // the rows go into the table of a loaded view
  tableView_->reloadData();
}

void ListDemoViewController::clickYes() {
  if (ListDemoViewDelegate* d = delegate_.get()) d->clickYes(index_);
}

void ListDemoViewController::clickNo() {
  if (ListDemoViewDelegate* d = delegate_.get()) d->clickNo();
}

// A fresh cell for every row, its check mark hidden: the mark shows only on
// the row just tapped, until the list is filled again.
platform::TableViewCell* ListDemoViewController::cellForRowAtIndexPath(platform::TableView&, platform::IndexPath ip) {
  auto* cell = new ListDemoTableViewCell();
  // value() gives an empty string for a row outside arrData_ instead of failing.
  cell->labTitle()->setText(arrData_.value(ip.row));
  cell->imageIcon()->hide();
  return cell;
}

void ListDemoViewController::didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath ip) {
  QPointer<ListDemoViewController> self = this;
  // The delegate is called first and may destroy this controller; the guarded pointer checked next
  // stops any further use of it in that case.
  if (ListDemoViewDelegate* d = delegate_.get()) d->clickList(ip.row);
  if (!self) return;
  index_ = ip.row;
  // Reloading makes fresh cells with every mark hidden, so showing the mark afterwards leaves it
  // on the tapped row alone.
  table.reloadData();
  if (auto* cell = static_cast<ListDemoTableViewCell*>(table.cellForRowAtIndexPath(ip))) cell->imageIcon()->show();
}
