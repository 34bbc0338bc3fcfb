/*
 * Draws one step of a parcel trace as a row: a grey time line with a dot, two labels, and for the
 * current step a green ring marker and a green accent running down. stepCell either reuses a free
 * cell or makes one, then sets texts, colours, visibility and whether the line stops. It sets
 * every one of these on each call, so a reused cell never keeps another row's look. All drawn
 * parts share a 16-wide column centred at x 28.
 */
#include "shipping/KuaidiDetalTableViewCell.h"

#include "platform/AppStyle.h"
#include "platform/TableView.h"
#include "shell/PaintedView.h"
#include "shipping/ShipmentCards.h"

#include <QLabel>
#include <QPainter>

namespace {

// The x of the time line's centre. The line, accent and marker are all placed around it.
constexpr int kLineX = 28;

void setColour(QLabel* label, const QColor& colour) {
  QPalette pal = label->palette();
  pal.setColor(QPalette::WindowText, colour);
  label->setPalette(pal);
}

}  // namespace

KuaidiDetalTableViewCell::KuaidiDetalTableViewCell() : platform::TableViewCell(QString::fromUtf8(kIdentifier)) {
  setSeparatorInset(48);
  QWidget* c = contentView();
  // The line runs from the top down to the dot at y 24 on the last step, and to the bottom
  // otherwise. It reads last_, so setLast must repaint it.
  line_ = new PaintedView(
      [this](QPainter& p, const QRect& r) {
        p.setPen(QPen(QColor(222, 222, 222), 1));
        const double x = r.width() / 2.0;
        p.drawLine(QPointF(x, 0), QPointF(x, last_ ? 24.0 : r.height()));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(206, 206, 206));
        p.drawEllipse(QPointF(x, 24), 4.5, 4.5);
      },
      c);
  // Made after line_, so as a later sibling it draws over the grey line from the dot downward.
  viewHidden_ = new PaintedView(
      [](QPainter& p, const QRect& r) {
        p.setPen(QPen(shipmentcards::green(), 2));
        p.drawLine(QPointF(r.width() / 2.0, 24), QPointF(r.width() / 2.0, r.height()));
      },
      c);
  // The 20-wide marker is placed at (18, 14), which centres it on (28, 24) and covers the dot. Its
  // translucent ring is 4 wider on each side than the solid centre.
  imageDone_ = new PaintedView(
      [](QPainter& p, const QRect& r) {
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(92, 208, 124, 60));
        p.drawEllipse(QRectF(r));
        p.setBrush(shipmentcards::green());
        p.drawEllipse(QRectF(r).adjusted(4, 4, -4, -4));
      },
      c);
  labState_ = styledLabel(QString(), platform::style::font(14), QColor(196, 196, 196), c,
                          Qt::AlignLeft | Qt::AlignTop);
  labState_->setWordWrap(true);
  labTime_ = styledLabel(QString(), platform::style::font(12), QColor(197, 197, 197), c);
  imageDone_->hide();
  viewHidden_->hide();
  setSelectionStyle(SelectionStyle::None);
}

KuaidiDetalTableViewCell* KuaidiDetalTableViewCell::stepCell(platform::TableView& table,
                                                             const std::vector<TraceStep>& steps, int row) {
  auto* cell = static_cast<KuaidiDetalTableViewCell*>(table.dequeueReusableCell(QString::fromUtf8(kIdentifier)));
  // No free cell in the table means a fresh one.
  if (!cell) cell = new KuaidiDetalTableViewCell();
  const bool current = row == 0;
  // at() throws std::out_of_range for a row outside steps.
  const TraceStep& step = steps.at(static_cast<std::size_t>(row));
  cell->labState()->setText(QString::fromStdString(step.state));
  cell->labTime()->setText(QString::fromStdString(step.time));
  cell->imageDone()->setVisible(current);
  // The accent only shows when a step follows the current one. With a single step, nothing runs
  // below the marker.
  cell->viewHidden()->setVisible(current && steps.size() > 1);
  cell->setSelectColor(current ? shipmentcards::green() : QColor(196, 196, 196));
  // After setSelectColor, a past step's time gets a slightly different grey from its text.
  if (!current) setColour(cell->labTime(), QColor(197, 197, 197));
  // With 3 steps, only row 2 gets true, so its grey line stops at the dot.
  cell->setLast(row + 1 == static_cast<int>(steps.size()));
  return cell;
}

void KuaidiDetalTableViewCell::setSelectColor(const QColor& colour) {
  setColour(labState_, colour);
  setColour(labTime_, colour);
}

void KuaidiDetalTableViewCell::setLast(bool last) {
  last_ = last;
  line_->update();
}

void KuaidiDetalTableViewCell::layoutSubviews() {
  platform::TableViewCell::layoutSubviews();
  const int w = contentView()->width(), h = contentView()->height();
  line_->setGeometry(kLineX - 8, 0, 16, h);
  viewHidden_->setGeometry(kLineX - 8, 0, 16, h);
  imageDone_->setGeometry(kLineX - 10, 14, 20, 20);
  // The state label is 40 high and word-wrapped for about two lines. The time sits below it at 56,
  // inside the 88-high row.
  labState_->setGeometry(48, 14, w - 48 - 16, 40);
  labTime_->setGeometry(48, 56, w - 48 - 16, 18);
}
