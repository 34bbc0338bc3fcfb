#include "platform/Animator.h"

#include "platform/ViewProperties.h"
#include "platform/ViewPropertiesApply.h"

#include <QCoreApplication>
#include <QEasingCurve>
#include <QVariantAnimation>
#include <QWidget>

#include <cmath>
#include <memory>
#include <vector>

namespace platform {

namespace {

bool g_instant = false;

using Curve = std::function<double(double)>;

Curve easing(AnimationCurve c) {
  QEasingCurve::Type type = QEasingCurve::InOutQuad;
  switch (c) {
    case AnimationCurve::EaseInOut: type = QEasingCurve::InOutQuad; break;
    case AnimationCurve::EaseIn: type = QEasingCurve::InQuad; break;
    case AnimationCurve::EaseOut: type = QEasingCurve::OutQuad; break;
    case AnimationCurve::Linear: type = QEasingCurve::Linear; break;
  }
  QEasingCurve curve(type);
  return [curve](double t) { return curve.valueForProgress(t); };
}

// A damped spring normalised to settle at t = 1. The stiffness is chosen so
// that what remains of the movement at the end is too small to see.
Curve springCurve(double dampingRatio, double initialVelocity, double seconds) {
  const double zeta = std::clamp(dampingRatio, 0.05, 1.0);
  const double v = initialVelocity * seconds;  // in distances per unit of normalised time
  return [zeta, v](double t) {
    if (t >= 1.0) return 1.0;
    if (zeta >= 1.0) {
      constexpr double w = 9.0;
      return 1.0 - std::exp(-w * t) * (1.0 + (w - v) * t);
    }
    const double w = 6.5 / zeta;
    const double wd = w * std::sqrt(1.0 - zeta * zeta);
    return 1.0 - std::exp(-zeta * w * t) * (std::cos(wd * t) + ((zeta * w - v) / wd) * std::sin(wd * t));
  };
}

const char* animationName(Animator::Property p) {
  switch (p) {
    case Animator::Property::Frame: return "platform.animation.frame";
    case Animator::Property::Translation: return "platform.animation.translation";
    case Animator::Property::Alpha: return "platform.animation.alpha";
  }
  return "";
}

QVariant interpolate(Animator::Property p, const QVariant& from, const QVariant& to, double k) {
  auto mix = [k](double a, double b) { return a + (b - a) * k; };
  switch (p) {
    case Animator::Property::Frame: {
      const QRect a = from.toRect(), b = to.toRect();
      return QRect(QPoint(qRound(mix(a.x(), b.x())), qRound(mix(a.y(), b.y()))),
                   QSize(qRound(mix(a.width(), b.width())), qRound(mix(a.height(), b.height()))));
    }
    case Animator::Property::Translation: {
      const QPointF a = from.toPointF(), b = to.toPointF();
      return QPointF(mix(a.x(), b.x()), mix(a.y(), b.y()));
    }
    case Animator::Property::Alpha: return mix(from.toDouble(), to.toDouble());
  }
  return to;
}

void apply(QWidget* w, Animator::Property p, const QVariant& value) {
  switch (p) {
    case Animator::Property::Frame: detail::applyFrame(w, value.toRect()); break;
    case Animator::Property::Translation: detail::applyTranslation(w, value.toPointF()); break;
    case Animator::Property::Alpha: detail::applyAlpha(w, value.toDouble()); break;
  }
}

// Counts what a block waits for: its own animations and the blocks opened
// inside it. The completion runs when the count drops to zero after the block
// has been committed.
//
// A block whose widget was destroyed while it animated never completes, nor
// do the blocks around it: its animation dies without a word, or, stopped
// just before, finds the widget gone when it settles and abandons the block.
struct Tracker {
  int pending = 0;
  bool sealed = false;
  bool allFinished = true;
  bool abandoned = false;
  Animator::Completion completion;
  std::shared_ptr<Tracker> parent;

  static void settle(const std::shared_ptr<Tracker>& t, bool finished, bool abandon = false) {
    t->allFinished = t->allFinished && finished;
    t->abandoned = t->abandoned || abandon;
    --t->pending;
    if (t->sealed && t->pending == 0) complete(t);
  }
  static void complete(const std::shared_ptr<Tracker>& t) {
    auto done = std::move(t->completion);
    t->completion = nullptr;
    if (done && !t->abandoned) done(t->allFinished);
    if (t->parent) settle(t->parent, t->allFinished, t->abandoned);
  }
};

struct Change {
  QPointer<QWidget> widget;
  Animator::Property property;
  QVariant from, to;
};

struct Block {
  double seconds = 0;
  double delay = 0;
  Curve curve;
  std::vector<Change> changes;
  std::shared_ptr<Tracker> tracker;
};

std::vector<Block*> g_blocks;

// Every animation here belongs to the widget (or owner) it moves and dies
// with it, often while that owner is itself half destroyed (a screen deleting
// its view). Qt's base destructor then still reports the stop, when only the
// QAbstractAnimation part is left: a handler asking the animation anything
// would call a pure virtual function, and a completion would run against the
// view or screen being torn down around it. These animations fall silent as
// their destruction begins, so a destroyed animation never completes.
template <typename Base>
class QuietAnimation final : public Base {
 public:
  using Base::Base;
  ~QuietAnimation() override { this->blockSignals(true); }
};

// Goes between frames as the animation blocks do, position and size each
// rounded on its own: Qt's own steps round each edge, and a frame that only
// moves would change size by a point on the way (a marquee label one point
// narrower than its text cuts the end off).
class FrameAnimation : public QVariantAnimation {
 public:
  using QVariantAnimation::QVariantAnimation;

 protected:
  QVariant interpolated(const QVariant& from, const QVariant& to, qreal progress) const override {
    return interpolate(Animator::Property::Frame, from, to, progress);
  }
};

QVariantAnimation* newProgressAnimation(QObject* owner, double totalSeconds) {
  auto* anim = new QuietAnimation<QVariantAnimation>(owner);
  anim->setStartValue(0.0);
  anim->setEndValue(1.0);
  anim->setDuration(std::max(1, static_cast<int>(std::lround(totalSeconds * 1000.0))));
  return anim;
}

void startChange(const Block& block, const Change& c) {
  QWidget* w = c.widget.data();
  if (!w) {
    Tracker::settle(block.tracker, true);
    return;
  }
  Animator::stopAnimation(w, c.property);
  const double total = block.delay + block.seconds;
  auto* anim = newProgressAnimation(w, total);
  anim->setObjectName(QString::fromLatin1(animationName(c.property)));
  auto reachedEnd = std::make_shared<bool>(false);
  QPointer<QWidget> guard = c.widget;
  QObject::connect(anim, &QVariantAnimation::valueChanged, anim,
                   [guard, c, curve = block.curve, delay = block.delay, seconds = block.seconds, total,
                    reachedEnd](const QVariant& v) {
                     const double elapsed = v.toDouble() * total;
                     const double local = std::clamp((elapsed - delay) / seconds, 0.0, 1.0);
                     if (!guard) return;
                     if (v.toDouble() >= 1.0) {
                       *reachedEnd = true;
                       apply(guard, c.property, c.to);
                     } else if (elapsed >= delay) {
                       apply(guard, c.property, interpolate(c.property, c.from, c.to, curve(local)));
                     }
                   });
  auto tracker = block.tracker;
  QObject::connect(anim, &QAbstractAnimation::stateChanged, qApp,
                   [tracker, reachedEnd, guard](QAbstractAnimation::State now, QAbstractAnimation::State) {
                     if (now != QAbstractAnimation::Stopped) return;
                     if (*reachedEnd) {
                       Tracker::settle(tracker, true);
                     } else {
                       // Cut short by a later change: settle on a later turn, so
                       // the block replacing it is set up before this completion runs.
                       QMetaObject::invokeMethod(
                           qApp, [tracker, guard] { Tracker::settle(tracker, false, !guard); },
                           Qt::QueuedConnection);
                     }
                   });
  anim->start(QAbstractAnimation::DeleteWhenStopped);
}

// Moves w linearly through `frames` (evenly spaced) in `seconds`, `count`
// times (0 or less: for ever). The geometry is set through a value animation
// rather than a property animation: Qt stops a property animation, and so
// reports a forever loop finished, when its target's destruction begins, and
// the completion would then run against the widget being destroyed.
QPointer<QAbstractAnimation> runFrames(QWidget* w, const std::vector<QRect>& frames, double seconds, int count,
                                       std::function<void()> completion) {
  if (!w) return nullptr;
  if (g_instant || seconds <= 0.0) {
    w->setGeometry(frames.back());
    if (completion) completion();
    return nullptr;
  }
  auto* anim = new QuietAnimation<FrameAnimation>(w);
  for (std::size_t i = 0; i < frames.size(); ++i)
    anim->setKeyValueAt(static_cast<double>(i) / static_cast<double>(frames.size() - 1), frames[i]);
  anim->setDuration(std::max(1, static_cast<int>(std::lround(seconds * 1000.0))));
  anim->setLoopCount(count > 0 ? count : -1);
  QPointer<QWidget> guard = w;
  QObject::connect(anim, &QVariantAnimation::valueChanged, anim, [guard](const QVariant& v) {
    if (guard) guard->setGeometry(v.toRect());
  });
  if (completion) QObject::connect(anim, &QAbstractAnimation::finished, w, std::move(completion));
  anim->start(QAbstractAnimation::DeleteWhenStopped);
  return anim;
}

void runBlock(double seconds, double delay, Curve curve, const Animator::Changes& changes,
              Animator::Completion completion) {
  Block block;
  block.seconds = std::max(0.0, seconds);
  block.delay = std::max(0.0, delay);
  block.curve = std::move(curve);
  block.tracker = std::make_shared<Tracker>();
  block.tracker->completion = std::move(completion);
  if (!g_blocks.empty()) {
    block.tracker->parent = g_blocks.back()->tracker;
    ++block.tracker->parent->pending;
  }
  g_blocks.push_back(&block);
  if (changes) changes();
  g_blocks.pop_back();

  // Sealed only after every animation has started, so that a change whose
  // widget is already gone cannot complete the block twice.
  block.tracker->pending += static_cast<int>(block.changes.size());
  for (const Change& c : block.changes) startChange(block, c);
  block.tracker->sealed = true;
  if (block.tracker->pending == 0) Tracker::complete(block.tracker);
}

}  // namespace

void Animator::setInstant(bool instant) { g_instant = instant; }
bool Animator::isInstant() { return g_instant; }

void Animator::animate(double seconds, const Changes& changes, Completion completion) {
  animate(seconds, 0.0, AnimationOptions{}, changes, std::move(completion));
}

void Animator::animate(double seconds, double delay, AnimationOptions options, const Changes& changes,
                       Completion completion) {
  runBlock(seconds, delay, easing(options.curve), changes, std::move(completion));
}

void Animator::spring(double seconds, double delay, double dampingRatio, double initialVelocity,
                      AnimationOptions, const Changes& changes, Completion completion) {
  runBlock(seconds, delay, springCurve(dampingRatio, initialVelocity, seconds), changes, std::move(completion));
}

bool Animator::captureChange(QWidget* w, Property property, const QVariant& from, const QVariant& to) {
  if (g_instant || g_blocks.empty()) return false;
  Block* block = g_blocks.back();
  if (block->seconds + block->delay <= 0.0) return false;
  for (Change& c : block->changes) {
    if (c.widget == w && c.property == property) {
      c.to = to;  // set twice in one block: animate from the first value to the last
      return true;
    }
  }
  block->changes.push_back(Change{w, property, from, to});
  return true;
}

void Animator::stopAnimation(QWidget* w, Property property) {
  if (!w) return;
  const QString name = QString::fromLatin1(animationName(property));
  const auto running = w->findChildren<QAbstractAnimation*>(name, Qt::FindDirectChildrenOnly);
  for (QAbstractAnimation* a : running)
    if (a->state() != QAbstractAnimation::Stopped) a->stop();
}

QPointer<QAbstractAnimation> Animator::repeatFrame(QWidget* w, const QRect& from, const QRect& to, double seconds,
                                                   int count, std::function<void()> completion) {
  return runFrames(w, {from, to}, seconds, count, std::move(completion));
}

QPointer<QAbstractAnimation> Animator::sweepFrame(QWidget* w, const QRect& from, const QRect& to, double seconds,
                                                  int count, std::function<void()> completion) {
  return runFrames(w, {from, to, from}, 2.0 * seconds, count, std::move(completion));
}

QPointer<QAbstractAnimation> Animator::animateValue(QObject* owner, double seconds, AnimationCurve curve,
                                                    std::function<void(double)> step, Completion completion) {
  if (g_instant || seconds <= 0.0 || !owner) {
    if (step) step(1.0);
    if (completion) completion(true);
    return nullptr;
  }
  auto* anim = newProgressAnimation(owner, seconds);
  anim->setEasingCurve(QEasingCurve(curve == AnimationCurve::Linear      ? QEasingCurve::Linear
                                    : curve == AnimationCurve::EaseIn    ? QEasingCurve::InQuad
                                    : curve == AnimationCurve::EaseOut   ? QEasingCurve::OutQuad
                                                                         : QEasingCurve::InOutQuad));
  QObject::connect(anim, &QVariantAnimation::valueChanged, anim,
                   [step](const QVariant& v) { if (step) step(v.toDouble()); });
  if (completion) {
    auto done = std::make_shared<Completion>(std::move(completion));
    QObject::connect(anim, &QAbstractAnimation::stateChanged, owner,
                     [anim, done](QAbstractAnimation::State now, QAbstractAnimation::State) {
                       if (now != QAbstractAnimation::Stopped || !*done) return;
                       auto fn = std::move(*done);
                       *done = nullptr;
                       fn(anim->currentTime() >= anim->totalDuration());
                     });
  }
  anim->start(QAbstractAnimation::DeleteWhenStopped);
  return anim;
}

}  // namespace platform
