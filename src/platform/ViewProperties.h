#pragma once
// The animatable properties of a plain widget, as the phone's views have them.
//
// - frame: the widget's rest rectangle in its parent.
// - translation: an offset applied on top of the rest frame (a translation
//   transform); the widget is drawn and hit at frame + translation.
// - alpha: opacity from 0 to 1.
//
// Inside an Animator block (see Animator.h) the setters animate from the
// current value to the new one; elsewhere they apply at once and stop any
// animation of the same property.
#include <QPointF>
#include <QRect>

class QWidget;

namespace platform {

QRect frame(const QWidget* w);
void setFrame(QWidget* w, const QRect& rest);

QPointF translation(const QWidget* w);
void setTranslation(QWidget* w, QPointF offset);

double alpha(const QWidget* w);
void setAlpha(QWidget* w, double value);

// A widget that does not take user interaction lets touches pass to what lies
// beneath it, its children included, while it is drawn as usual.
void setUserInteractionEnabled(QWidget* w, bool enabled);
bool isUserInteractionEnabled(const QWidget* w);

// Ends editing in a view that leaves the screen: its field gives up the
// keyboard focus to the window. Left alone, Qt hands that focus on to the next field of the
// window's chain, which would start editing there unasked (a screen's remark
// box lifting its form as soon as the screen is pushed).
void endEditingWithin(QWidget* view);

}  // namespace platform
