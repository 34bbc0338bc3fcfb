/*
 * Draws a button itself from per-state maps of images, backgrounds, titles and title colours. It
 * picks the entry for the state derived from enabled, pressed and selected, falling back to the
 * normal entry. Setters only store a value and schedule a repaint, plus a size recalculation when
 * the content changes. paintEvent lays the image and title side by side inside a shape that may be
 * rounded, filled and bordered. Actions attach to QAbstractButton's clicked signal.
 */
#include "platform/Button.h"

#include "platform/AppStyle.h"
#include "platform/Images.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QtMath>

namespace platform {

Button::Button(QWidget* parent) : QAbstractButton(parent) {
  setCursor(Qt::PointingHandCursor);
  // With NoFocus, a click never takes keyboard focus away from another widget.
  setFocusPolicy(Qt::NoFocus);
}

Button* Button::withImage(const QString& imageName, std::function<void()> action, QWidget* parent) {
  auto* b = new Button(parent);
  b->setGeometry(0, 0, 30, 30);
  b->setImage(imageName);
  if (action) b->addTarget(std::move(action));
  return b;
}

Button* Button::withTitle(const QString& title, std::function<void()> action, QWidget* parent) {
  auto* b = new Button(parent);
  b->setGeometry(0, 0, 80, 30);
  b->setTitle(title);
  b->setTitleFont(style::font(14));
  // The title is right-aligned, so it ends at the button's right edge.
  b->setContentAlignment(Qt::AlignRight | Qt::AlignVCenter);
  if (action) b->addTarget(std::move(action));
  return b;
}

void Button::addTarget(std::function<void()> action) {
  // Each call adds another connection, so two calls run both actions on one click.
  connect(this, &QAbstractButton::clicked, this, [action = std::move(action)] { action(); });
}

void Button::setImage(const QString& imageName, State state) { setImage(images::named(imageName), state); }

void Button::setImage(const QPixmap& image, State state) {
  images_.insert(state, image);
  updateGeometry();
  update();
}

void Button::setBackgroundImage(const QString& imageName, State state) {
  backgrounds_.insert(state, images::named(imageName));
  update();
}

void Button::setTitle(const QString& title, State state) {
  titles_.insert(state, title);
  // Only the normal title becomes QAbstractButton::text().
  if (state == State::Normal) setText(title);
  updateGeometry();
  update();
}

QString Button::title(State state) const { return titles_.value(state); }

void Button::setTitleColor(const QColor& color, State state) {
  titleColors_.insert(state, color);
  update();
}

void Button::setTitleFont(const QFont& font) {
  setFont(font);
  updateGeometry();
}

void Button::setContentAlignment(Qt::Alignment alignment) {
  alignment_ = alignment;
  update();
}

void Button::setBackgroundColor(const QColor& color) {
  background_ = color;
  update();
}

void Button::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  update();
}

void Button::setBorder(double width, const QColor& color) {
  borderWidth_ = width;
  borderColor_ = color;
  update();
}

void Button::setSelected(bool selected) {
  selected_ = selected;
  update();
}

Button::State Button::currentState() const {
  // The order decides which state wins: a disabled button reads as Disabled even while pressed or
  // selected.
  if (!isEnabled()) return State::Disabled;
  if (isDown()) return State::Highlighted;
  if (selected_) return State::Selected;
  return State::Normal;
}

// A state without its own value falls back to the normal one, as on the phone.
template <typename T>
T Button::forState(const QMap<State, T>& values) const {
  const State s = currentState();
  if (values.contains(s)) return values.value(s);
  // A pressed, selected button with no highlighted value shows its selected value. Example: with
  // titles for Normal and Selected only, pressing a selected button shows the Selected title.
  if (s == State::Highlighted && selected_ && values.contains(State::Selected)) return values.value(State::Selected);
  // If Normal is absent as well, QMap::value returns a default-constructed value: a null pixmap,
  // an empty string or an invalid colour.
  return values.value(State::Normal);
}

QSize Button::sizeHint() const {
  const QPixmap img = images_.value(State::Normal);
  const QSize imageSize = img.isNull() ? QSize() : img.deviceIndependentSize().toSize();
  const QString t = titles_.value(State::Normal);
  const QSize textSize = t.isEmpty() ? QSize() : fontMetrics().size(Qt::TextSingleLine, t);
  // Example: a 20 by 20 image and a 40 by 17 title give 20+40+8 by max(20,17)+8, which is 68 by
  // 28.
  return QSize(imageSize.width() + textSize.width() + 8, std::max(imageSize.height(), textSize.height()) + 8);
}

void Button::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // Inset by half the border width, so a stroke of that width along the path stays inside the
  // widget.
  const QRectF r = QRectF(rect()).adjusted(borderWidth_ / 2, borderWidth_ / 2, -borderWidth_ / 2, -borderWidth_ / 2);
  QPainterPath shape;
  shape.addRoundedRect(r, cornerRadius_, cornerRadius_);
  // Clips only when the corners are rounded, so the background and images don't spill past them.
  if (cornerRadius_ > 0) p.setClipPath(shape);

  // A pressed button darkens its fill; darker(112) divides the colour's value by 1.12.
  if (background_.isValid()) p.fillPath(shape, isDown() ? background_.darker(112) : background_);
  const QPixmap bg = forState(backgrounds_);
  // The background image stretches over the whole widget, not the inset shape.
  if (!bg.isNull()) p.drawPixmap(rect(), bg);

  const QPixmap img = forState(images_);
  const QString title = forState(titles_);
  QColor color = forState(titleColors_);
  if (!color.isValid()) color = Qt::white;  // a custom-type button's default title colour
  // Pressed with no highlighted colour, the title drops to half its alpha; opaque white becomes
  // alpha 0.5.
  if (isDown() && !titleColors_.contains(State::Highlighted)) color.setAlphaF(color.alphaF() * 0.5);

  // Bounded to the button's size, so a large image never overflows it.
  const QSize imageSize = img.isNull() ? QSize() : img.deviceIndependentSize().toSize().boundedTo(size());
  // Rounded up: a width rounded down makes the text elide itself.
  const int textWidth =
      title.isEmpty() ? 0 : std::min(qCeil(QFontMetricsF(font()).horizontalAdvance(title)), width());
  // The 4-pixel gap is used only when both an image and a title are shown.
  const int gap = (!img.isNull() && !title.isEmpty()) ? 4 : 0;
  const int contentWidth = imageSize.width() + gap + textWidth;
  // Centred by default. Example: width 80 and content 50 give x 15 centred, 0 with AlignLeft and
  // 30 with AlignRight.
  int x = (width() - contentWidth) / 2;
  if (alignment_ & Qt::AlignLeft) x = 0;
  // When both flags are set, right alignment wins because it is checked last.
  if (alignment_ & Qt::AlignRight) x = width() - contentWidth;

  if (!img.isNull()) {
    const QRect target(x, (height() - imageSize.height()) / 2, imageSize.width(), imageSize.height());
    // Pressed with no highlighted image of its own, the image draws at half opacity; opacity is
    // restored before the title is drawn.
    if (isDown() && !images_.contains(State::Highlighted)) p.setOpacity(0.5);
    p.drawPixmap(target, img);
    p.setOpacity(1.0);
    x += imageSize.width() + gap;
  }
  if (!title.isEmpty()) {
    p.setPen(color);
    p.setFont(font());
    // Elision only happens when the title's width was capped at the button's width.
    p.drawText(QRect(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
               fontMetrics().elidedText(title, Qt::ElideRight, textWidth));
  }
  if (borderWidth_ > 0) {
    // Clipping is turned off so the rounded clip path does not cut the border stroke.
    p.setClipping(false);
    p.setPen(QPen(borderColor_, borderWidth_));
    p.setBrush(Qt::NoBrush);
    p.drawPath(shape);
  }
}

}  // namespace platform
