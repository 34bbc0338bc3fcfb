#pragma once
// The look shared by every screen: white screens, a blue navigation bar with
// white titles, and a font that has the Chinese characters.
#include <QColor>
#include <QFont>

class QApplication;

namespace platform {

// Sets the widget style, palette and default font of the application. Call
// once after creating the QApplication, before the first window.
void installAppStyle(QApplication& app);

namespace style {

QColor brandBlue();        // #1E88E5, the bar and the accents
QColor brandBlueDark();    // the bar's lower edge
QColor textPrimary();      // body text
QColor textSecondary();    // captions and hints
QColor separator();        // hairlines between rows and buttons
QColor groupBackground();  // the grey behind grouped panels
QColor destructive();      // red for destructive choices

// A font with the application's Chinese-capable families, size in points
// (one point is one logical pixel here, as on the phone).
QFont font(int points, QFont::Weight weight = QFont::Normal);

}  // namespace style
}  // namespace platform
