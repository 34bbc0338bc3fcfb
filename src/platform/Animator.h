#pragma once
// Block animations in the manner of the phone platform: the changes made
// through the setters of ViewProperties.h inside the `changes` callable are
// animated from their current values, and `completion` runs once every one
// of them (and every animation block opened inside it) has ended.
//
// Test mode: Animator::setInstant(true) makes every animation jump to its end
// values SYNCHRONOUSLY, and the completion runs before the animating call
// returns (inner blocks complete before the block that contains them). A block
// with nothing to animate, or a duration of 0, behaves the same way in any mode.
// A block cut short by a later change of the same property completes with
// finished = false on a later turn. Every animation belongs to the widget it
// moves (or the owner given): one whose widget or owner is destroyed while it
// runs ends with it and never completes, so no completion runs against a view
// or screen being destroyed (what it would touch is going too).
#include <QPointer>
#include <QRect>
#include <QVariant>

#include <functional>

class QAbstractAnimation;
class QObject;
class QWidget;

namespace platform {

enum class AnimationCurve { EaseInOut, EaseIn, EaseOut, Linear };

struct AnimationOptions {
  AnimationCurve curve = AnimationCurve::EaseInOut;
  // Recorded for fidelity with the callers' code; animating widgets stay
  // interactive unless the caller switches interaction off itself.
  bool allowUserInteraction = false;
};

class Animator {
 public:
  using Changes = std::function<void()>;
  // finished is false when a later change of the same property cut it short.
  using Completion = std::function<void(bool finished)>;

  static void animate(double seconds, const Changes& changes, Completion completion = {});
  static void animate(double seconds, double delay, AnimationOptions options, const Changes& changes,
                      Completion completion = {});
  // A spring: dampingRatio 1 settles without overshoot, smaller values
  // oscillate; initialVelocity is in "distances per second" as on the phone.
  static void spring(double seconds, double delay, double dampingRatio, double initialVelocity,
                     AnimationOptions options, const Changes& changes, Completion completion = {});

  // Moves w linearly from `from` to `to`, `count` times (0 or less: for ever),
  // restarting at `from` each time. The animation belongs to w; the completion
  // runs when it has run its course (one for ever: when it is stopped), never
  // when w is destroyed. In instant mode w is left at `to` at once and the
  // completion runs.
  static QPointer<QAbstractAnimation> repeatFrame(QWidget* w, const QRect& from, const QRect& to, double seconds,
                                                  int count, std::function<void()> completion = {});
  // Like repeatFrame, but each repetition goes from `from` to `to` in
  // `seconds` and back again in as long (a sweep); w ends at `from`.
  static QPointer<QAbstractAnimation> sweepFrame(QWidget* w, const QRect& from, const QRect& to, double seconds,
                                                 int count, std::function<void()> completion = {});

  // Drives step(progress 0..1, eased) over `seconds`; the animation belongs to
  // owner (it stops when owner dies, without completing). Used for values that
  // are not widget properties, such as a scroll offset or a spinner's angle.
  static QPointer<QAbstractAnimation> animateValue(QObject* owner, double seconds, AnimationCurve curve,
                                                   std::function<void(double)> step, Completion completion = {});

  static void setInstant(bool instant);
  static bool isInstant();

  // For the setters of ViewProperties.h: true when an open animation block
  // took the change (it will animate there); false means "apply it now".
  enum class Property { Frame, Translation, Alpha };
  static bool captureChange(QWidget* w, Property property, const QVariant& from, const QVariant& to);
  // Stops a running animation of that property of w (the value stays where it is).
  static void stopAnimation(QWidget* w, Property property);
};

// RAII switch for tests.
class ScopedInstantAnimations {
 public:
  ScopedInstantAnimations() : previous_(Animator::isInstant()) { Animator::setInstant(true); }
  ~ScopedInstantAnimations() { Animator::setInstant(previous_); }
  ScopedInstantAnimations(const ScopedInstantAnimations&) = delete;
  ScopedInstantAnimations& operator=(const ScopedInstantAnimations&) = delete;

 private:
  bool previous_;
};

}  // namespace platform
