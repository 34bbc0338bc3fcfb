/*
 * Keeps a widget's rest frame apart from a translation offset stored in a dynamic property; the
 * widget actually sits at rest plus the rounded offset, and frame() subtracts it again. Each
 * public setter first offers the change to Animator::captureChange. When the Animator does not
 * take it, the setter stops any animation of that property and applies the value at once through
 * the detail functions, which the Animator's frames also call. Alpha lives in a
 * QGraphicsOpacityEffect that exists only while the widget is not fully opaque.
 */
#include "platform/ViewProperties.h"

#include "platform/Animator.h"
#include "platform/ViewPropertiesApply.h"

#include <QApplication>
#include <QGraphicsOpacityEffect>
#include <QWidget>

namespace platform {

namespace {
constexpr const char* kTranslation = "platform.translation";

QPoint rounded(QPointF p) { return p.toPoint(); }
}  // namespace

namespace detail {

void applyTranslation(QWidget* w, QPointF offset) {
  // The old offset is removed to recover the rest position. Rest (10,20) with old offset (0,5.6)
  // sits at (10,26); a new offset (3,0) then moves it to (13,20).
  const QPointF old = translation(w);
  const QPoint rest = w->pos() - rounded(old);
  w->setProperty(kTranslation, offset);
  w->move(rest + rounded(offset));
}

// The current translation stays on top of the new rest rectangle, so a frame change does not undo
// a running offset.
void applyFrame(QWidget* w, const QRect& rest) { w->setGeometry(rest.translated(rounded(translation(w)))); }

void applyAlpha(QWidget* w, double value) {
  // A value of 1.4 becomes 1.0 and removes the effect; -0.2 becomes 0 and keeps an effect with
  // opacity 0.
  value = std::clamp(value, 0.0, 1.0);
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
  if (value >= 1.0) {
    // Fully opaque widgets draw without an effect, which is cheaper and sharper.
    if (effect) w->setGraphicsEffect(nullptr);
    return;
  }
  if (!effect) {
    effect = new QGraphicsOpacityEffect(w);
    w->setGraphicsEffect(effect);
  }
  effect->setOpacity(value);
}

}  // namespace detail

QPointF translation(const QWidget* w) {
  // A null widget or an unset property gives a zero offset.
  const QVariant v = w ? w->property(kTranslation) : QVariant();
  return v.isValid() ? v.toPointF() : QPointF();
}

void setTranslation(QWidget* w, QPointF offset) {
  if (!w) return;
  // When the Animator takes the change, nothing is applied here.
  if (Animator::captureChange(w, Animator::Property::Translation, translation(w), offset)) return;
  Animator::stopAnimation(w, Animator::Property::Translation);
  detail::applyTranslation(w, offset);
}

QRect frame(const QWidget* w) {
  if (!w) return {};
  // Stays consistent with applyTranslation, which rounds the offset the same way.
  return w->geometry().translated(-rounded(translation(w)));
}

void setFrame(QWidget* w, const QRect& rest) {
  if (!w) return;
  if (Animator::captureChange(w, Animator::Property::Frame, frame(w), rest)) return;
  Animator::stopAnimation(w, Animator::Property::Frame);
  detail::applyFrame(w, rest);
}

double alpha(const QWidget* w) {
  if (!w) return 1.0;
  auto* effect = qobject_cast<QGraphicsOpacityEffect*>(w->graphicsEffect());
  // A missing effect, or an effect of another type, counts as fully opaque.
  return effect ? effect->opacity() : 1.0;
}

void setAlpha(QWidget* w, double value) {
  if (!w) return;
  if (Animator::captureChange(w, Animator::Property::Alpha, alpha(w), value)) return;
  Animator::stopAnimation(w, Animator::Property::Alpha);
  detail::applyAlpha(w, value);
}

void setUserInteractionEnabled(QWidget* w, bool enabled) {
  if (w) w->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

bool isUserInteractionEnabled(const QWidget* w) {
  // A null widget reports false.
  return w && !w->testAttribute(Qt::WA_TransparentForMouseEvents);
}

void endEditingWithin(QWidget* view) {
  // Only the application's focus widget is checked, so a field focused in a window that is not
  // active keeps its focus.
  QWidget* focused = QApplication::focusWidget();
  // The window keeps the focus itself: with none, Qt gives it to the window's
  // first field again on the next activation.
  if (view && focused && view->isAncestorOf(focused)) focused->window()->setFocus(Qt::OtherFocusReason);
}

}  // namespace platform
