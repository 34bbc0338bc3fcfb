/*
 * Manages and paints the progress overlay. The widget keeps itself the size of its parent view by
 * filtering that view's events, and paintEvent draws a rounded box whose size comes from
 * contentSize and boxRect. show and hide set showing_ at once, and updateBlocking turns that into
 * whether the overlay takes touches; the fade runs through Animator. Hiding the widget, stopping
 * the spinner and the optional deletion wait until the fade out ends. The spinner is a looping
 * animation that only sets spinnerAngle_ and repaints the box, and paintEvent turns that angle
 * into the brightest of twelve spokes.
 */
#include "platform/ProgressHud.h"

#include "platform/Animator.h"
#include "platform/AppStyle.h"
#include "platform/Scheduler.h"
#include "platform/ViewProperties.h"

#include <QAbstractAnimation>
#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QPainterPath>

#include <chrono>
#include <cmath>

namespace platform {

namespace {
constexpr double kHudFadeSeconds = 0.3;
constexpr int kSpinnerSize = 37;
constexpr int kHudSpacing = 10;
constexpr int kMaxTextWidth = 260;

QFont labelFont() { return style::font(16, QFont::DemiBold); }
}  // namespace

ProgressHud::ProgressHud(QWidget* view) : QWidget(view) {
  // This is the base QWidget::hide. The class's own hide(bool) would return at once here, because
  // showing_ is still false.
  QWidget::hide();
  if (view) {
    setGeometry(view->rect());
    view->installEventFilter(this);
  }
  // With showing_ false, the overlay takes no touches until it is shown.
  updateBlocking();
}

ProgressHud::~ProgressHud() = default;

void ProgressHud::setMode(Mode mode) {
  mode_ = mode;
  updateBlocking();
  update();
}

void ProgressHud::setLabelText(const QString& text) {
  text_ = text;
  update();
}

void ProgressHud::setMargin(int margin) {
  margin_ = std::max(0, margin);
  update();
}

void ProgressHud::setOffset(QPointF offset) {
  offset_ = offset;
  update();
}

void ProgressHud::updateBlocking() {
  // A text hint never stands in the way of the screen underneath, nor does a
  // box on its way out.
  setUserInteractionEnabled(this, mode_ != Mode::Text && showing_);
}

// The label is measured wrapped at kMaxTextWidth. A 30x20 label in Indeterminate mode gives
// max(37, 30) by 37 + 10 + 20, so 37x67.
QSize ProgressHud::contentSize() const {
  QSize text;
  if (!text_.isEmpty()) {
    const QFontMetrics fm(labelFont());
    text = fm.boundingRect(QRect(0, 0, kMaxTextWidth, 1000), Qt::TextWordWrap | Qt::AlignCenter, text_).size();
  }
  if (mode_ == Mode::Text) return text;
  const int w = std::max(kSpinnerSize, text.width());
  const int h = kSpinnerSize + (text.isEmpty() ? 0 : kHudSpacing + text.height());
  return {w, h};
}

QRect ProgressHud::boxRect() const {
  QSize box = contentSize() + QSize(2 * margin_, 2 * margin_);
  // With the default margin, that 37x67 content becomes 77x107 and is widened to 107x107. A height
  // of 0 in expandedTo leaves the height as it is.
  if (mode_ == Mode::Indeterminate) box = box.expandedTo(QSize(box.height(), 0));  // never narrower than tall
  const QPointF centre = QPointF(rect().center()) + QPointF(0.5, 0.5) + offset_;
  return QRectF(centre.x() - box.width() / 2.0, centre.y() - box.height() / 2.0, box.width(), box.height())
      .toRect();
}

void ProgressHud::show(bool animated) {
  showing_ = true;
  updateBlocking();
  if (parentWidget()) setGeometry(parentWidget()->rect());
  raise();
  // The alpha is set before the widget appears, so an animated show starts transparent rather than
  // flashing opaque.
  setAlpha(this, animated ? 0.0 : 1.0);
  QWidget::show();
  // startSpinner returns when a spinner already exists, so showing the box again starts no second
  // animation.
  if (mode_ == Mode::Indeterminate) startSpinner();
  if (animated) Animator::animate(kHudFadeSeconds, [this] { setAlpha(this, 1.0); });
}

void ProgressHud::hide(bool animated) {
  if (!showing_) return;
  // Touches pass through from the start of the fade, but the widget stays visible until done runs.
  showing_ = false;
  updateBlocking();
  QPointer<ProgressHud> self = this;
  auto done = [self](bool) {
    if (!self || self->showing_) return;  // shown again meanwhile
    self->QWidget::hide();
    if (self->spinner_) self->spinner_->stop();
    // deleteLater frees the overlay once control returns to the event loop, after done has
    // finished with self.
    if (self->removeOnHide_) self->deleteLater();
  };
  if (animated) Animator::animate(kHudFadeSeconds, [this] { setAlpha(this, 0.0); }, done);
  else done(true);
}

void ProgressHud::hide(bool animated, double afterSeconds) {
  // The delay is rounded to whole milliseconds, so 1.5 seconds becomes 1500 ms. The overlay is the
  // task's context, so the task is dropped if the overlay is destroyed first. A show in the
  // meantime does not cancel this hide.
  const auto delay = std::chrono::milliseconds(static_cast<long long>(std::llround(afterSeconds * 1000.0)));
  QPointer<ProgressHud> self = this;
  Scheduler::instance().after(delay, [self, animated] {
    if (self) self->hide(animated);
  }, this);
}

void ProgressHud::startSpinner() {
  if (spinner_ || Animator::isInstant()) return;
  QPointer<ProgressHud> self = this;
  // Each loop of the animation takes p from 0 to 1, which maps to 0 to 360 degrees. Only the box
  // is repainted, not the whole view.
  spinner_ = Animator::animateValue(this, 1.0, AnimationCurve::Linear, [self](double p) {
    if (!self) return;
    self->spinnerAngle_ = p * 360.0;
    self->update(self->boxRect());
  });
  // A loop count of -1 repeats until the spinner is stopped in hide's done.
  if (spinner_) spinner_->setLoopCount(-1);
}

void ProgressHud::hideEveryBlockingHud() {
  // topLevelWidgets needs a QApplication, so a process without one has no overlays to hide.
  if (!qobject_cast<QApplication*>(QCoreApplication::instance())) return;
  for (QWidget* top : QApplication::topLevelWidgets())
    for (ProgressHud* hud : top->findChildren<ProgressHud*>())
      if (hud->mode_ == Mode::Indeterminate && hud->showing_) hud->hide(true);
}

bool ProgressHud::eventFilter(QObject* watched, QEvent* event) {
  if (watched == parentWidget()) {
    if (event->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // A view added over a box that takes touches would hide the box and leave
    // its touch-eating rest uncovered.
    if (event->type() == QEvent::ChildAdded && showing_ && mode_ == Mode::Indeterminate) raise();
  }
  return QWidget::eventFilter(watched, event);
}

void ProgressHud::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::TextAntialiasing);
  const QRect box = boxRect();
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(20, 22, 26, 215));
  p.drawRoundedRect(box, 10, 10);

  QRect textArea = box.adjusted(margin_, margin_, -margin_, -margin_);
  if (mode_ == Mode::Indeterminate) {
    const QRectF spin(box.center().x() - kSpinnerSize / 2.0 + 0.5, box.top() + margin_, kSpinnerSize, kSpinnerSize);
    // Twelve spokes fading around the circle, turning with the animation.
    const int lead = static_cast<int>(spinnerAngle_ / 30.0) % 12;
    p.save();
    p.translate(spin.center());
    for (int i = 0; i < 12; ++i) {
      // age counts how many steps spoke i lags behind the lead. With lead 3 and i = 5, age is 10
      // and alpha is 85. The lead spoke itself has alpha 255.
      const int age = (lead - i + 12) % 12;
      p.setBrush(QColor(255, 255, 255, 255 - age * 17));
      p.save();
      p.rotate(i * 30.0);
      // After the rotation, each spoke runs inward from the spinner's outer edge, 3.2 points wide
      // and 28% of its size long.
      p.drawRoundedRect(QRectF(-1.6, -kSpinnerSize / 2.0, 3.2, kSpinnerSize * 0.28), 1.6, 1.6);
      p.restore();
    }
    p.restore();
    // The text starts one spacing below the spinner.
    textArea.setTop(static_cast<int>(spin.bottom()) + kHudSpacing);
  }
  if (!text_.isEmpty()) {
    p.setPen(Qt::white);
    p.setFont(labelFont());
    p.drawText(textArea, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text_);
  }
}

}  // namespace platform
