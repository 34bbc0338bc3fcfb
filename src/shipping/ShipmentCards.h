#pragma once
// The drawing shared by the write-shipment, order-placed and order detail
// screens: white cards split into rows by hairlines, a chevron that marks a
// tappable row, and the round "寄" / "收" badges of the two addresses.
#include <QColor>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <vector>

class QLabel;
class QPainter;

namespace shipmentcards {

// Accent green of the shipping screens (the current trace step, the badges).
QColor green();
// Orange of the recipient badge and of sums of money.
QColor orange();

// A card whose rows end at the given y positions (hairlines between them,
// starting at x = indent).
QWidget* card(QWidget* parent, std::vector<int> rowEnds = {}, int indent = 16);
// A ">" mark, 8 by 14, right-aligned in r's vertical middle.
void paintChevron(QPainter& p, const QRectF& r);
// A view that is only a chevron.
QWidget* chevron(QWidget* parent);
// A round badge with one character on a colour.
QWidget* badge(const QString& character, const QColor& colour, QWidget* parent);
// The coupon mark of the order detail's bar button (white, 30 by 30), for
// when the artwork of that name is not installed.
QPixmap couponIcon();
// A label in the body font.
QLabel* label(QWidget* parent, int points = 15, const QColor& colour = QColor(51, 51, 51),
              Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter, bool bold = false);

}  // namespace shipmentcards
