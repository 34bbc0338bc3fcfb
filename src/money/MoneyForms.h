#pragma once
// Pieces the bills, withdrawal and bank-card screens share: the small title
// bar button of the bill and card lists, the flat field of a form row, and
// the filled button whose colour says whether it is ready.
#include <QColor>
#include <QString>
#include <functional>

#include "platform/AppStyle.h"

class QLabel;
class QLineEdit;
class QWidget;

namespace platform {
class Button;
}

namespace moneyforms {

inline QColor readyColor() { return platform::style::accentCoral(); }
inline QColor notReadyColor() { return {250, 184, 177}; }

// A plain button 28 by 30 points, its title in the 14-point system font,
// right-aligned, white on the bar.
platform::Button* smallBarButton(const QString& title, std::function<void()> action);
// A row of a form card is this tall, its hairline included.
inline constexpr int kFormRow = 49;
// A white card for `rows` form rows, a hairline between each two.
QWidget* formCard(int rows, QWidget* parent);
// A form row on a white card: caption at the left, the field after it.
QLineEdit* formRow(const QString& caption, const QString& placeholder, QWidget* card, int y, int width,
                   int captionWidth = 80);
// A button filled with the ready colour, white title, slightly rounded.
platform::Button* colourButton(const QString& title, QWidget* parent, std::function<void()> action);

}  // namespace moneyforms

namespace moneyforms {

// A white card with a heading and a line of detail under it, centred.
QWidget* messageCard(const QString& heading, const QString& detail, QWidget* parent);
// Lays the message card and the button under it across a screen of width w.
void layoutMessage(QWidget* card, QWidget* button, int w);

}  // namespace moneyforms
