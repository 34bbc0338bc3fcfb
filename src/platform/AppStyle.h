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
QColor accentCoral();      // #FF8171: ready buttons, the code countdown, check marks
QColor placeholderGrey();  // the lighter hint of the sign-in forms and the home search

// A font with the application's Chinese-capable families, size in points
// (one point is one logical pixel here, as on the phone).
QFont font(int points, QFont::Weight weight = QFont::Normal);
// The same for the application's own fixed texts (titles, captions, button
// titles: Chinese and plain Latin), which never need OpenType shaping. They
// skip the shaper, whose first use of each face (the bold one especially)
// weighs on the first frame. Anything a member types or receives keeps font():
// emoji sequences need the shaper, and Latin loses its kerning without it.
QFont fixedTextFont(int points, QFont::Weight weight = QFont::Normal);

}  // namespace style
}  // namespace platform
