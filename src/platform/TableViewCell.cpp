/*
 * Gives a table row its widget behaviour: the constructor makes a content view and a hairline
 * separator, while the text label and delete button are made on first use. layoutChrome places the
 * content, separator and button again whenever the size, accessory, inset or reveal changes.
 * Painting fills the cell with the highlight colour or the background, then draws a checkmark or
 * chevron in the accessory strip. Presses, releases and delete-button taps go to the owning table,
 * found through tableView(), and do nothing of their own once the cell has no table.
 */
#include "platform/TableViewCell.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/TableView.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

namespace platform {

namespace {
QColor highlightColor() { return QColor(217, 217, 217); }
constexpr int kAccessoryWidth = 30;
}  // namespace

TableViewCell::TableViewCell(const QString& reuseIdentifier, QWidget* parent)
    : QWidget(parent), reuseIdentifier_(reuseIdentifier) {
  content_ = new QWidget(this);
  separator_ = new QWidget(this);
  separator_->setAttribute(Qt::WA_StyledBackground, true);
  separator_->setStyleSheet(QStringLiteral("background-color: %1;").arg(style::separator().name()));
  resize(320, 44);
}

TableViewCell::~TableViewCell() = default;

// table_ is a QPointer, so this reads null once the table is destroyed; the cast relies on
// setTableView storing only a TableView.
TableView* TableViewCell::tableView() const { return static_cast<TableView*>(table_.data()); }
void TableViewCell::setTableView(TableView* table) { table_ = table; }

QLabel* TableViewCell::textLabel() {
  if (!textLabel_) {
    textLabel_ = new Label(content_);
    textLabel_->setFont(style::font(16));
    textLabel_->show();
    // Gives the new label its geometry now rather than at the next resize.
    layoutSubviews();
  }
  return textLabel_;
}

void TableViewCell::setSelectionStyle(SelectionStyle style) {
  selectionStyle_ = style;
  update();
}

void TableViewCell::setAccessoryType(AccessoryType type) {
  accessory_ = type;
  layoutChrome();
  update();
}

void TableViewCell::setBackgroundColor(const QColor& color) {
  background_ = color;
  update();
}

void TableViewCell::setSeparatorInset(double left) {
  separatorInset_ = left;
  layoutChrome();
}

void TableViewCell::setSeparatorHidden(bool hidden) { separator_->setVisible(!hidden); }
bool TableViewCell::isSeparatorHidden() const { return separator_->isHidden(); }

void TableViewCell::setSelected(bool selected, bool) {
  // An unchanged state skips the repaint; the animated flag is ignored.
  if (selected_ == selected) return;
  selected_ = selected;
  update();
}

void TableViewCell::setHighlighted(bool highlighted, bool) {
  if (highlighted_ == highlighted) return;
  highlighted_ = highlighted;
  update();
}

void TableViewCell::prepareForReuse() {
  setSelected(false);
  setHighlighted(false);
  // A reveal of 0 hides any delete button; the empty title leaves the button's title as it was.
  setEditingReveal(0, {});
}

void TableViewCell::layoutSubviews() {
  // Insets the label 15 on each side: content 290 wide gives a label 260 wide; max keeps narrow
  // content from giving a negative width.
  if (textLabel_) textLabel_->setGeometry(15, 0, std::max(0, content_->width() - 30), content_->height());
}

void TableViewCell::layoutChrome() {
  const int accessory = accessory_ == AccessoryType::None ? 0 : kAccessoryWidth;
  // The content slides left by the reveal and leaves room for the accessory: width 320 with a
  // checkmark and reveal 80 puts it at x -80, 290 wide.
  content_->setGeometry(-qRound(reveal_), 0, width() - accessory, height());
  const int inset = qRound(separatorInset_);
  separator_->setGeometry(inset, height() - 1, std::max(0, width() - inset), 1);
  // Stacking order: separator over content, delete button over both.
  separator_->raise();
  if (deleteButton_) {
    const int w = qRound(reveal_);
    // The button fills the rightmost reveal pixels but stops 1 short of the bottom to leave the
    // hairline: width 320, reveal 80 gives x 240, 80 wide.
    deleteButton_->setGeometry(width() - w, 0, w, height() - 1);
    deleteButton_->setVisible(w > 0);
    deleteButton_->raise();
  }
}

void TableViewCell::setEditingReveal(double reveal, const QString& title) {
  // A negative reveal counts as closed; once made, the button is kept and only hidden.
  reveal_ = std::max(0.0, reveal);
  if (reveal_ > 0 && !deleteButton_) {
    deleteButton_ = new Button(this);
    deleteButton_->setBackgroundColor(style::destructive());
    deleteButton_->setTitleColor(Qt::white);
    deleteButton_->setTitleFont(style::font(15));
    deleteButton_->addTarget([this] {
      if (TableView* table = tableView()) table->deleteButtonTapped(this);
    });
  }
  if (deleteButton_ && !title.isEmpty()) deleteButton_->setTitle(title);
  layoutChrome();
  update();
}

void TableViewCell::resizeEvent(QResizeEvent*) {
  layoutChrome();
  layoutSubviews();
}

void TableViewCell::paintEvent(QPaintEvent*) {
  QPainter p(this);
  // SelectionStyle None never lights, whatever the state.
  const bool lit = selectionStyle_ != SelectionStyle::None && (highlighted_ || selected_);
  p.fillRect(rect(), lit ? highlightColor() : background_);
  if (accessory_ == AccessoryType::None) return;
  p.setRenderHint(QPainter::Antialiasing);
  // The centre of the 30-wide accessory strip, 2 further left: x 303 for width 320.
  const QPointF c(width() - kAccessoryWidth / 2.0 - 2, height() / 2.0);
  QPainterPath path;
  if (accessory_ == AccessoryType::Checkmark) {
    p.setPen(QPen(style::brandBlue(), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    path.moveTo(c + QPointF(-6, 0));
    path.lineTo(c + QPointF(-2, 4));
    path.lineTo(c + QPointF(6, -5));
  } else {
    p.setPen(QPen(QColor(199, 199, 204), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    path.moveTo(c + QPointF(-3, -6));
    path.lineTo(c + QPointF(3, 0));
    path.lineTo(c + QPointF(-3, 6));
  }
  p.drawPath(path);
}

// Presses on the content (labels and pictures let them through) highlight the
// row; the release inside it is the tap. A drag that turns into a scroll
// ends the press far outside, so nothing is selected.
void TableViewCell::mousePressEvent(QMouseEvent* event) {
  TableView* table = tableView();
  if (event->button() != Qt::LeftButton || !table) return QWidget::mousePressEvent(event);
  event->accept();
  table->cellPressed(this, event->globalPosition());
}

void TableViewCell::mouseReleaseEvent(QMouseEvent* event) {
  TableView* table = tableView();
  if (event->button() != Qt::LeftButton || !table) return QWidget::mouseReleaseEvent(event);
  event->accept();
  // Whether the release is inside is tested in cell coordinates; the table also gets the global
  // point.
  table->cellReleased(this, rect().contains(event->position().toPoint()), event->globalPosition());
}

}  // namespace platform
