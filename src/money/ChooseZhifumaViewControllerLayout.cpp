// The payment codes' views: the paged list on the screen's grey, and the
// section header that holds the search field.
#include "money/ChooseZhifumaViewController.h"
#include "platform/AppStyle.h"
#include "platform/TextField.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>

// The table fills the whole view and is both fed and driven by this controller.
void ChooseZhifumaViewController::buildViews() {
  fillScreenGrey(view());
  tableView_ = new PullToRefreshTableView(view());
  tableView_->setGeometry(view()->rect());
  tableView_->setSeparatorStyle(platform::TableView::SeparatorStyle::None);
  tableView_->setBackgroundColor(screenGrey());
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
}

// The header is made anew on each call. headerView_ and fldText_ are QPointers, so they read null
// once the table has deleted that header.
QWidget* ChooseZhifumaViewController::viewForHeaderInSection(platform::TableView&, int) {
  headerView_ = new PaintedView([](QPainter& p, const QRect& r) {
    p.fillRect(r, screenGrey());
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath field;
    // The white pill is inset 12 at the sides and 10 top and bottom. With the 55-high header it is
    // 35 tall, so a radius of 17 gives almost round ends.
    field.addRoundedRect(QRectF(12, 10, r.width() - 24, r.height() - 20), 17, 17);
    p.fillPath(field, Qt::white);
  });
  headerView_->resize(view()->width(), kHeaderHeight);
  fldText_ = platform::makeTextField(platform::TextFieldLook()
                                         .placeholder(QStringLiteral("搜索支付码、订单号或快递公司"))
                                         .font(platform::style::font(14))
                                         .textColour(QColor(0x22, 0x22, 0x22)),
                                     headerView_);
  // The field sits 16 inside each end of the pill and is 31 tall, centred in the 35-high pill.
  fldText_->setGeometry(28, 12, view()->width() - 56, kHeaderHeight - 24);
  fldText_->setText(searchText_);
  // searchText_ follows every change, so the next header made after a reload can show what was
  // typed.
  connect(fldText_, &QLineEdit::textChanged, this, [this](const QString& text) { searchText_ = text; });
  return headerView_;
}
