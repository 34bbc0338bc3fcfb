/*
 * Shows a grey table of PaymentsTableViewCell rows and acts as its own data source and delegate.
 * viewDidLoad takes the title from isCash_, then builds and sizes the table. Cells are made on
 * demand with fixed texts; in withdrawal mode they get other caption colours and no avatar. Each
 * section header is built when asked for. Selecting a row pushes ExtCashViewController, but only
 * in withdrawal mode. setIsCash must be called before viewDidLoad, because the title and each new
 * cell read the flag at that point.
 */
#include "money/PaymentsViewController.h"

#include <QLabel>
#include <QRandomGenerator>

#include "money/ExtCashViewController.h"
#include "money/PaymentsTableViewCell.h"
#include "platform/AppStyle.h"
#include "platform/ImageView.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"

namespace {
const QColor kListGrey(241, 241, 241);
const QColor kHeaderText(172, 172, 172);
}  // namespace

PaymentsViewController::PaymentsViewController() = default;

void PaymentsViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(isCash_ ? QStringLiteral("提现记录") : QStringLiteral("收支明细")));
  tableView_ = new platform::TableView(view());
  tableView_->setBackgroundColor(kListGrey);
  tableView_->setRowHeight(PaymentsTableViewCell::kHeight);
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  // This sizes the table at once, without waiting for the first layout pass; later resizes come
  // through viewDidLayoutSubviews.
  viewDidLayoutSubviews();
}

void PaymentsViewController::viewDidLayoutSubviews() {
  // tableView_ is null until viewDidLoad has run, so earlier layout calls do nothing.
  if (tableView_) tableView_->setGeometry(view()->rect());
}

platform::TableViewCell* PaymentsViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                       platform::IndexPath) {
  // The static_cast relies on every cell queued under this identifier being a
  // PaymentsTableViewCell; this method only ever creates that kind.
  auto* cell = static_cast<PaymentsTableViewCell*>(
      table.dequeueReusableCell(QString::fromUtf8(PaymentsTableViewCell::kIdentifier)));
  // Texts, avatar and colours are set only on a new cell. A reused cell keeps what it was given
  // when it was created.
  if (!cell) {
    cell = new PaymentsTableViewCell();
    cell->setIsCash(isCash_);
    cell->label1()->setText(QStringLiteral("余额提现"));
    cell->label2()->setText(QStringLiteral("-100.00"));
    cell->label3()->setText(QStringLiteral("2012-12-01 10:00"));
    // Income and expense rows show the avatar; withdrawal records do not.
    cell->setShowsFace(!isCash_);
    if (isCash_) {
      QPalette pal = cell->label1()->palette();
      pal.setColor(QPalette::WindowText, QColor(249, 144, 144));
      cell->label1()->setPalette(pal);
      pal = cell->label2()->palette();
      pal.setColor(QPalette::WindowText, QColor(255, 183, 113));
      cell->label2()->setPalette(pal);
    }
  }
  // Only this label is refreshed on every call, reused cells included, with a number from 0 to
  // 99999.
  cell->label4()->setText(QString::number(QRandomGenerator::global()->bounded(100000)));
  return cell;
}

double PaymentsViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return PaymentsTableViewCell::kHeight;
}

QWidget* PaymentsViewController::viewForHeaderInSection(platform::TableView&, int) {
  const int w = view()->width();
  // A new header widget is built on each call, sized to the view's width at that moment.
  auto* header = new QWidget();
  header->setAutoFillBackground(true);
  QPalette pal = header->palette();
  pal.setColor(QPalette::Window, kListGrey);
  header->setPalette(pal);
  header->resize(w, kHeaderHeight);
  styledLabel(QStringLiteral("2012年12约"), platform::style::font(12), kHeaderText, header)
      ->setGeometry(15, 0, 100, 40);
  // Worked example for w = 375: the total label starts at 115 and is 245 wide, so it ends 15 px
  // from the edge, mirroring the date label's x of 15.
  styledLabel(QStringLiteral("合计:88888"), platform::style::font(12), kHeaderText, header,
              Qt::AlignRight | Qt::AlignVCenter)
      ->setGeometry(115, 0, w - 130, 40);
  return header;
}

void PaymentsViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  // In income and expense mode a selection does nothing.
  if (!isCash_) return;
  // Without a navigation controller nothing is pushed.
  if (platform::NavigationController* nav = navigationController())
    nav->pushViewController(new ExtCashViewController(), true);
}
