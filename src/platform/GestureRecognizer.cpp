/*
 * Routes mouse events under views that carry recognizers to those recognizers, and keeps each
 * recognizer's state. addGestureRecognizer makes the view the recognizer's parent and has the
 * single dispatcher filter that view and everything below it. On a left press the dispatcher
 * gathers the enabled recognizers from the target up to its window. It offers each move to them
 * until one claims the touch, and from then on only that one hears moves and the release. A
 * release with no claim lets each possible recognizer in turn try to end, and the rest fail once
 * one does. Recognizers report changes through transition, which calls their action.
 */
#include "platform/GestureRecognizer.h"

#include "platform/StoredCallback.h"

#include <QChildEvent>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

namespace platform {

// One filter for every widget under a recognizer's view. It sees each mouse
// event once (Qt re-sends an ignored event to the parents, with the same time
// stamp and position) and keeps one touch session at a time.
class GestureDispatcher : public QObject {
 public:
  // Held through QPointer, so once the application object has deleted the dispatcher, the next
  // call builds a new one.
  static GestureDispatcher& instance() {
    static QPointer<GestureDispatcher> d;
    if (!d) d = new GestureDispatcher(QCoreApplication::instance());
    return *d;
  }

  // Covers the widgets already under root; widgets added later arrive through ChildAdded in
  // eventFilter.
  void install(QWidget* root) {
    root->installEventFilter(this);
    for (QWidget* w : root->findChildren<QWidget*>()) w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* obj, QEvent* ev) override {
    switch (ev->type()) {
      case QEvent::ChildAdded: {
        QObject* child = static_cast<QChildEvent*>(ev)->child();
        // A new child widget gets the filter, and so do its own children.
        if (child && child->isWidgetType()) install(static_cast<QWidget*>(child));
        return false;
      }
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        break;
      default:
        return false;
    }
    // cancelling_ lets the made-up release from cancelTargetTouch reach the target without being
    // handled as part of the touch.
    if (cancelling_ || !obj->isWidgetType()) return false;
    auto* me = static_cast<QMouseEvent*>(ev);
    const Key key{ev->type(), me->globalPosition().toPoint(), me->timestamp(), me->buttons()};
    // Qt sends an ignored event on to the parent widgets with the same type, position, time stamp
    // and buttons. Seeing that key again returns the first decision, so a touch is handled once
    // per event.
    if (key == lastKey_) return lastDecision_;
    lastKey_ = key;
    lastDecision_ = handle(static_cast<QWidget*>(obj), me);
    return lastDecision_;
  }

 private:
  explicit GestureDispatcher(QObject* parent) : QObject(parent) {}

  struct Key {
    QEvent::Type type = QEvent::None;
    QPoint global;
    quint64 timestamp = 0;
    Qt::MouseButtons buttons;
    bool operator==(const Key&) const = default;
  };

  // Only the left button counts, and a double click counts as a press. True swallows the event so
  // the widget does not see it.
  bool handle(QWidget* target, QMouseEvent* me) {
    const QPointF global = me->globalPosition();
    switch (me->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        if (me->button() != Qt::LeftButton) return false;
        return press(target, global);
      case QEvent::MouseMove:
        if (!(me->buttons() & Qt::LeftButton)) return false;
        return move(global);
      case QEvent::MouseButtonRelease:
        if (me->button() != Qt::LeftButton) return false;
        return release(global);
      default:
        return false;
    }
  }

  // Always returns false, so the pressed widget still gets the press (a button can show itself
  // pressed).
  bool press(QWidget* target, QPointF global) {
    // One mouse, one touch: a new press ends a touch whose release never came.
    if (active_) {
      for (auto& r : snapshot())
        if (r) r->touchFailed();
      active_ = false;
    }
    candidates_.clear();
    claimed_ = nullptr;
    // Deepest first: the target's recognizers, then each parent's, stopping at the window. Within
    // one widget they come in its child order.
    for (QWidget* w = target; w; w = w->parentWidget()) {
      for (GestureRecognizer* r : gestureRecognizers(w))
        if (r->isEnabled()) candidates_.emplace_back(r);
      if (w->isWindow()) break;
    }
    // With no candidates the touch is not tracked: active_ stays false, so move and release let
    // everything through.
    if (candidates_.empty()) return false;
    active_ = true;
    target_ = target;
    for (auto& r : snapshot()) if (r) r->touchBegan(global, target);
    return false;
  }

  bool move(QPointF global) {
    if (!active_) return false;
    // Once a recognizer has claimed the touch, every move is swallowed, even after that recognizer
    // has stopped being active.
    if (claimed_) {
      if (claimed_->isActive()) claimed_->touchMoved(global);
      return true;
    }
    for (auto& r : snapshot()) {
      if (!r || r->state() != GestureRecognizer::State::Possible) continue;
      // The first possible recognizer to begin wins. The others fail, and the target is told the
      // press ended far away.
      if (r->touchMoved(global)) {
        claimed_ = r;
        for (auto& other : snapshot())
          if (other && other != r) other->touchFailed();
        cancelTargetTouch();
        return true;
      }
    }
    return false;
  }

  // active_ is cleared first, so the touch is over whatever the callbacks do.
  bool release(QPointF global) {
    if (!active_) return false;
    active_ = false;
    // claimed_ is cleared before touchEnded, so an action run from there finds no claim left over.
    if (claimed_) {
      QPointer<GestureRecognizer> r = claimed_;
      claimed_ = nullptr;
      if (r->isActive()) r->touchEnded(global);
      return true;
    }
    bool recognized = false;
    for (auto& r : snapshot()) {
      if (!r) continue;
      if (recognized) r->touchFailed();
      else if (r->state() == GestureRecognizer::State::Possible) recognized = r->touchEnded(global);
    }
    // Without a claim the release goes on to the widget, so a button still clicks when a tap was
    // recognized over it.
    return false;
  }

  // The widget that got the press hears that the touch ended far outside it:
  // a button goes back up without clicking.
  void cancelTargetTouch() {
    if (!target_) return;
    // A point far outside any widget, so the release falls outside the target and does not click
    // it.
    const QPointF far(-100000.0, -100000.0);
    QMouseEvent release(QEvent::MouseButtonRelease, far, far, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    cancelling_ = true;
    QCoreApplication::sendEvent(target_, &release);
    cancelling_ = false;
  }

  // Actions may add or delete recognizers; walk a copy.
  std::vector<QPointer<GestureRecognizer>> snapshot() const { return candidates_; }

  bool active_ = false;
  bool cancelling_ = false;
  QPointer<QWidget> target_;
  std::vector<QPointer<GestureRecognizer>> candidates_;
  QPointer<GestureRecognizer> claimed_;
  Key lastKey_;
  bool lastDecision_ = false;
};

// Starts possible and enabled with no delegate; the action may be empty.
GestureRecognizer::GestureRecognizer(Action action) : action_(std::move(action)) {}
GestureRecognizer::~GestureRecognizer() = default;

QWidget* GestureRecognizer::view() const {
  QObject* p = parent();
  return p && p->isWidgetType() ? static_cast<QWidget*>(p) : nullptr;
}

// Setting the same value does nothing. Disabling an active recognizer cancels it through its
// action; disabling it in other states changes only the flag.
void GestureRecognizer::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!enabled && isActive()) transition(State::Cancelled);
}

void GestureRecognizer::setDelegate(GestureRecognizerDelegate* delegate) { delegate_ = delegate; }
GestureRecognizerDelegate* GestureRecognizer::delegate() const { return delegate_.get(); }

QPointF GestureRecognizer::locationInView(const QWidget* v) const {
  if (!v) v = view();
  // Without any view the position stays in global coordinates.
  return v ? QPointF(v->mapFromGlobal(currentGlobal_)) : currentGlobal_;
}

// Every new touch resets the recognizer to possible, whatever state the last touch left it in.
void GestureRecognizer::touchBegan(QPointF global, QWidget* target) {
  startGlobal_ = currentGlobal_ = global;
  target_ = target;
  state_ = State::Possible;
}

// An active gesture is cancelled and its action runs. A possible one just becomes failed, with no
// action. Ended, cancelled or failed stay as they are.
void GestureRecognizer::touchFailed() {
  if (isActive()) transition(State::Cancelled);
  else if (state_ == State::Possible) state_ = State::Failed;
}

// The delegate is asked only once the recognizer is enabled and its own condition holds. A refusal
// marks it failed without calling the action.
bool GestureRecognizer::canBegin() {
  const bool ok = enabled_ && shouldBeginTouch() && (!delegate_ || delegate_->gestureRecognizerShouldBegin(*this));
  if (!ok) state_ = State::Failed;
  return ok;
}

void GestureRecognizer::transition(State next) {
  state_ = next;
  callStored(action_, *this);  // the action may replace itself or delete this recognizer
}

void addGestureRecognizer(QWidget* view, GestureRecognizer* recognizer) {
  if (!view || !recognizer) return;
  // Making the view its parent is what gestureRecognizers finds it by, and the view deletes it
  // along with itself.
  recognizer->setParent(view);
  GestureDispatcher::instance().install(view);
}

void removeGestureRecognizer(QWidget* view, GestureRecognizer* recognizer) {
  // Does nothing unless the recognizer is that view's child. The view's event filters stay
  // installed.
  if (view && recognizer && recognizer->parent() == view) recognizer->setParent(nullptr);
}

// Returns only direct children of the view that are recognizers, in child order; an empty list for
// null.
std::vector<GestureRecognizer*> gestureRecognizers(const QWidget* view) {
  std::vector<GestureRecognizer*> out;
  if (!view) return out;
  for (QObject* child : view->children())
    if (auto* r = qobject_cast<GestureRecognizer*>(child)) out.push_back(r);
  return out;
}

}  // namespace platform
