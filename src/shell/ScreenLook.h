#pragma once
// The look shared by the home, sign-in and placeholder screens: white cards
// with rounded corners and a soft shadow on a plain grey, and filled buttons
// in the brand colour.
#include <QColor>
#include <QRectF>
#include <QString>

class QLineEdit;
class QPainter;
class QWidget;

namespace platform {
class Button;
}

// Draws the card inside r, leaving room for its shadow below.
void paintCard(QPainter& p, const QRectF& r, double radius = 12);
// A view that is only a card (its children lie on it).
QWidget* cardView(QWidget* parent, double radius = 12);
// Fills a screen's view with the grey behind the cards.
void fillScreenGrey(QWidget* view);
// 244, 244, 244.
QColor screenGrey();
// A button filled with the brand colour, its title in white; the caller
// adds the action and the frame. Fully rounded for a height of 2 * radius.
platform::Button* filledButton(const QString& title, QWidget* parent, int fontSize = 16, double radius = 21);
// The forms' text field: borderless, on a clear background, dark grey text;
// `moreStyle` adds style-sheet rules (a disabled look, say).
QLineEdit* formTextField(const QString& placeholder, QWidget* parent, int fontSize = 15, const QString& moreStyle = {});
