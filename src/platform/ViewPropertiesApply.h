#pragma once
// Immediate setters shared by ViewProperties.cpp and the Animator's frames;
// not for screens, which use ViewProperties.h.
#include <QPointF>
#include <QRect>

class QWidget;

namespace platform::detail {

void applyTranslation(QWidget* w, QPointF offset);
void applyFrame(QWidget* w, const QRect& rest);
void applyAlpha(QWidget* w, double value);

}  // namespace platform::detail
