#pragma once
// Tap and pan recognizers in the manner of the phone platform, over mouse
// events. Qt sends a mouse event to the deepest widget under the pointer, so
// one dispatcher filters the events of every widget below a view that has a
// recognizer (children added later included) and offers each touch to the
// recognizers of the target and its ancestors, deepest first. The first
// recognizer that begins owns the touch: the others fail, and the widget that
// got the press is told the touch ended far outside it (so a button under a
// pan does not click) and sees no more of it.
#include "platform/WeakDelegate.h"

#include <QObject>
#include <QPointF>
#include <QPointer>

#include <functional>
#include <vector>

class QWidget;

namespace platform {

class GestureRecognizer;

class GestureRecognizerDelegate {
 public:
  virtual ~GestureRecognizerDelegate() = default;
  // Asked when a recognizer is about to leave its possible state.
  virtual bool gestureRecognizerShouldBegin(GestureRecognizer& recognizer) { return true; }
};

class GestureRecognizer : public QObject {
  Q_OBJECT
 public:
  enum class State { Possible, Began, Changed, Ended, Cancelled, Failed };
  using Action = std::function<void(GestureRecognizer&)>;

  explicit GestureRecognizer(Action action = {});
  ~GestureRecognizer() override;

  void setAction(Action action) { action_ = std::move(action); }
  QWidget* view() const;
  State state() const { return state_; }

  bool isEnabled() const { return enabled_; }
  // Disabling a recognizer in the middle of its gesture cancels the gesture.
  void setEnabled(bool enabled);

  void setDelegate(GestureRecognizerDelegate* delegate);
  GestureRecognizerDelegate* delegate() const;

  // Where the touch is now, in v's coordinates (the recognizer's view when null).
  QPointF locationInView(const QWidget* v = nullptr) const;

 protected:
  friend class GestureDispatcher;
  // Movement after which a touch is a drag rather than a tap, in points.
  static constexpr double kMovementThreshold = 10.0;

  // The dispatcher's calls, with global positions.
  virtual void touchBegan(QPointF global, QWidget* target);
  // True when the recognizer has just begun a continuous gesture.
  virtual bool touchMoved(QPointF global) = 0;
  // True when the recognizer has just recognized (or ended) its gesture.
  virtual bool touchEnded(QPointF global) = 0;
  void touchFailed();

  // The recognizer's own condition for beginning, before its delegate is asked.
  virtual bool shouldBeginTouch() const { return true; }
  // Enabled, own condition and delegate; a refusal leaves the recognizer failed.
  bool canBegin();
  void transition(State next);
  bool isActive() const { return state_ == State::Began || state_ == State::Changed; }

  QPointF startGlobal_;
  QPointF currentGlobal_;
  QPointer<QWidget> target_;

 private:
  Action action_;
  State state_ = State::Possible;
  bool enabled_ = true;
  WeakDelegate<GestureRecognizerDelegate> delegate_;
};

// The view owns the recognizer from then on; delete it to remove it.
void addGestureRecognizer(QWidget* view, GestureRecognizer* recognizer);
// Detaches the recognizer; the caller owns it again.
void removeGestureRecognizer(QWidget* view, GestureRecognizer* recognizer);
std::vector<GestureRecognizer*> gestureRecognizers(const QWidget* view);

}  // namespace platform
