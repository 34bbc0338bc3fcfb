#pragma once
// The drawing shared by the payment prompts, the coupon card, the check-code
// pop-up and the payment screen: the dimmed backdrop laid over a screen, and
// the white rounded panel on it.
#include <QColor>

class QWidget;

namespace moneylook {

// A view that is only a black backdrop at the given opacity (0 to 1).
QWidget* backdrop(double alpha, QWidget* parent = nullptr);
// A plain white panel with rounded corners (no shadow: it lies on a backdrop).
QWidget* panel(QWidget* parent, double radius = 14);
// The orange of sums of money on the payment screens.
QColor moneyOrange();

}  // namespace moneylook
