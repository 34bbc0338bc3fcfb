/*
 * Paints one pixmap inside the widget's rectangle according to a content mode, optionally over a
 * background colour and clipped to rounded corners. Each setter stores its value and schedules a
 * repaint, and setImage also tells the layout that the size hint changed, since the hint is the
 * picture's size in points.
 */
#include "platform/ImageView.h"

#include "platform/Images.h"

#include <QPainter>
#include <QPainterPath>

namespace platform {

ImageView::ImageView(QWidget* parent) : QWidget(parent) {}

ImageView::ImageView(const QString& imageName, QWidget* parent) : QWidget(parent) {
  setImageNamed(imageName);
  resize(sizeHint());
}

void ImageView::setImage(const QPixmap& image) {
  image_ = image;
  updateGeometry();
  update();
}

void ImageView::setImageNamed(const QString& imageName) { setImage(images::named(imageName)); }

void ImageView::setContentMode(ContentMode mode) {
  mode_ = mode;
  update();
}

void ImageView::setCornerRadius(double radius) {
  cornerRadius_ = radius;
  update();
}

void ImageView::setBackgroundColor(const QColor& color) {
  background_ = color;
  update();
}

// The size is in points, not pixels: a 200×100 pixmap with pixel ratio 2 hints 100×50.
QSize ImageView::sizeHint() const {
  return image_.isNull() ? QSize(0, 0) : image_.deviceIndependentSize().toSize();
}

void ImageView::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.setRenderHint(QPainter::Antialiasing);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  // The clip is set before the fill, so the background is rounded too.
  if (cornerRadius_ > 0) {
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), cornerRadius_, cornerRadius_);
    p.setClipPath(clip);
  }
  if (background_.isValid()) p.fillRect(rect(), background_);
  if (image_.isNull()) return;
  const QSizeF natural = image_.deviceIndependentSize();
  QRectF target(rect());
  switch (mode_) {
    case ContentMode::ScaleToFill: break;
    case ContentMode::AspectFit:
    case ContentMode::AspectFill: {
      // In a 100×100 view, a 200×100 picture fits as 100×50 at y 25, or fills as 200×100 at x −50,
      // its sides falling outside the widget.
      const QSizeF scaled = natural.scaled(size(), mode_ == ContentMode::AspectFit ? Qt::KeepAspectRatio
                                                                                 : Qt::KeepAspectRatioByExpanding);
      target = QRectF(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
      break;
    }
    case ContentMode::Center:
      target = QRectF(QPointF((width() - natural.width()) / 2, (height() - natural.height()) / 2), natural);
      break;
  }
  p.drawPixmap(target, image_, QRectF(image_.rect()));
}

}  // namespace platform
