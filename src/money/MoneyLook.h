#pragma once
// The drawing shared by the payment prompts, the coupon card, the check-code
// pop-up and the payment screen: the dimmed backdrop laid over a screen, and
// the white rounded panel on it.
#include <QColor>

class QString;
class QWidget;

namespace platform {
class Button;
class ImageView;
}  // namespace platform

namespace moneylook {

// A view that is only a black backdrop at the given opacity (0 to 1).
QWidget* backdrop(double alpha, QWidget* parent = nullptr);
// A plain panel with rounded corners, white unless told (no shadow: it lies
// on a backdrop).
QWidget* panel(QWidget* parent, double radius = 14, const QColor& fill = Qt::white);
// The orange of sums of money on the payment screens.
QColor moneyOrange();
// The white card that holds three payment method rows of rowHeight, with
// hairlines between them.
QWidget* methodCard(QWidget* parent, int rowHeight);
// A button outlined in grey with its title in grey (the pop-ups' "取消").
platform::Button* outlinedButton(const QString& title, QWidget* parent);
// A payment method row: logo, name and caption, and an empty mark at the
// right end (*mark) that the caller frames and fills.
platform::Button* methodRow(const QString& logo, const QString& name, const QString& caption,
                            platform::ImageView** mark, QWidget* parent);

}  // namespace moneylook
