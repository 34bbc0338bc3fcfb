/*
 * Lists bank cards in a table whose header and footer are painted views; the footer holds the add
 * row and a note. The edit button toggles isedit_, swaps its own title and switches each visible
 * card in or out of editing. Cells dequeued later pick up isedit_ in cellForRowAtIndexPath.
 * Selecting a row pops back, and deleDataWithDic covers the view with a delete confirmation.
 */
#include "money/BankCardListViewController.h"

#include <QLabel>
#include <QPainter>

#include "money/BankCardTableViewCell.h"
#include "money/DeleteMessageView.h"
#include "money/MoneyForms.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "shell/NavHeadView.h"
#include "shell/PaintedView.h"
#include "shell/ScreenLook.h"

namespace {

const QColor kLineGrey(198, 198, 198);
const QColor kNoteGrey(201, 201, 201);

// A coral circle inset 2 px in its rect, with a 10 px cross at the centre.
void paintPlus(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(platform::style::accentCoral(), 1.5));
  p.drawEllipse(QRectF(r).adjusted(2, 2, -2, -2));
  const QPointF c = QRectF(r).center();
  p.drawLine(c + QPointF(-5, 0), c + QPointF(5, 0));
  p.drawLine(c + QPointF(0, -5), c + QPointF(0, 5));
}

void paintCardChevron(QPainter& p, const QRect& r) {
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(QPen(platform::style::textSecondary(), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
  const QPointF c = QRectF(r).center();
  // A right-pointing chevron 5 wide and 10 high, centred in its rect.
  p.drawPolyline(QPolygonF{c + QPointF(-2.5, -5), c + QPointF(2.5, 0), c + QPointF(-2.5, 5)});
}

}  // namespace

BankCardListViewController::BankCardListViewController() = default;

void BankCardListViewController::viewDidLoad() {
  BaseViewController::viewDidLoad();
  navigationItem().setTitleView(new NavHeadView(QString::fromUtf8(kTitle)));
  setEditButton();
  tableView_ = new platform::TableView(view());
  tableView_->setRowHeight(BankCardTableViewCell::kHeight);
  tableView_->setBackgroundColor(screenGrey());
  tableView_->setDataSource(this);
  tableView_->setDelegate(this);
  tableView_->setTableHeaderView(tableviewHeaderViewBuilding());
  tableView_->setTableFooterView(tableviewFooterViewBuilding());
  viewDidLayoutSubviews();
}

void BankCardListViewController::viewDidLayoutSubviews() {
  if (tableView_) tableView_->setGeometry(view()->rect());
}

void BankCardListViewController::setEditButton() {
  // A new bar button is made on each toggle, titled "完成" while editing and "编辑" otherwise; it
  // replaces the previous item.
  editButton_ = moneyforms::smallBarButton(isedit_ ? QStringLiteral("完成") : QStringLiteral("编辑"),
                                           [this] { editBankCardListBtnClick(); });
  navigationItem().setRightBarButtonItem(std::make_unique<platform::BarButtonItem>(editButton_));
}

void BankCardListViewController::editBankCardListBtnClick() {
  isedit_ = !isedit_;
  setEditButton();
  // Only visible cells are switched here; the others take the state when they are dequeued.
  for (platform::TableViewCell* cell : tableView_->visibleCells())
    if (auto* card = qobject_cast<BankCardTableViewCell*>(cell)) card->setCellediting(isedit_);
}

// Covers the whole view with a new DeleteMessageView, parented to the view and raised above its
// siblings, and returns it to the caller.
DeleteMessageView* BankCardListViewController::deleDataWithDic(const void*) {
  auto* confirm = new DeleteMessageView(view());
  confirm->setGeometry(0, 0, view()->width(), view()->height());
  confirm->show();
  confirm->raise();
  return confirm;
}

QWidget* BankCardListViewController::tableviewHeaderViewBuilding() {
  const int w = view()->width();
  auto* header = new PaintedView([w](QPainter& p, const QRect& r) {
    p.fillRect(r, screenGrey());
    // A 0.5 line along the bottom of the grey strip, which is 15 high.
    p.fillRect(QRectF(0, 14.5, w, 0.5), kLineGrey);
  });
  header->resize(w, 15);
  return header;
}

QWidget* BankCardListViewController::tableviewFooterViewBuilding() {
  const int w = view()->width();
  auto* footer = new PaintedView([w](QPainter& p, const QRect& r) {
    p.fillRect(r, screenGrey());
    p.fillRect(QRectF(0, 0, w, 0.5), kLineGrey);
    // Lines at y 0 and 14.5, then a white add row from y 15 to 50; the note sits at y 64 on grey,
    // in a footer 85 high.
    p.fillRect(QRectF(0, 14.5, w, 0.5), kLineGrey);
    p.fillRect(QRectF(0, 15, w, 35), Qt::white);
  });
  footer->resize(w, 85);
  auto* plus = new PaintedView(paintPlus, footer);
  plus->setGeometry(15, 15 + 6, 22, 22);
  QLabel* add =
      styledLabel(QStringLiteral("添加银行卡"), platform::style::font(14), platform::style::textPrimary(), footer);
  add->setGeometry(42, 15, 120, 35);
  auto* chevron = new PaintedView(paintCardChevron, footer);
  // Right-aligned 10 from the edge: a width of 375 gives x 375 − 10 − 22 = 343.
  chevron->setGeometry(w - 10 - 22, 15 + 6, 22, 22);
  QLabel* note = styledLabel(QStringLiteral("VelkoAPP保障您的信息与资金安全"), platform::style::font(12), kNoteGrey,
                             footer, Qt::AlignCenter);
  note->setGeometry(0, 64, w, 20);
  return footer;
}

platform::TableViewCell* BankCardListViewController::cellForRowAtIndexPath(platform::TableView& table,
                                                                           platform::IndexPath ip) {
  auto* cell = static_cast<BankCardTableViewCell*>(
      table.dequeueReusableCell(QString::fromUtf8(BankCardTableViewCell::kIdentifier)));
  if (!cell) {
    cell = new BankCardTableViewCell();
    // Set only when the cell is made; a reused cell keeps the list it was first given.
    cell->setList(this);
  }
  // The mark shows only on row 0 and is set on every reuse, so a recycled cell does not keep it.
  cell->seleIV()->setVisible(ip.row == 0);
  // A reused cell may come from a row slid the other way.
  cell->setCellediting(isedit_, false);
  return cell;
}

double BankCardListViewController::heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  return BankCardTableViewCell::kHeight;
}

void BankCardListViewController::didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath) {
  // Any row pops back to the previous screen when there is a navigation controller.
  if (platform::NavigationController* nav = navigationController()) nav->popViewController(true);
}
