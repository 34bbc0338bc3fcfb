/*
 * Draws SVG bytes into a transparent ARGB image at a size the caller chooses, and refuses input
 * that is malformed, has too many elements, has no size, or does not finish before a deadline.
 * drawSvgWithin first counts start tags with a streaming XML reader. It then parses with
 * QSvgRenderer, asks the size callback for the output size, and renders through a QPainter on a
 * DeadlineDevice. That device's engine copies state changes and draw calls to a second painter on
 * the image, checks the deadline at each draw call, and drops every call once it has expired.
 * After painter.end(), the late flag decides whether the image or a null one is returned.
 */
#include "platform/SvgWithin.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QSvgRenderer>
#include <QXmlStreamReader>

namespace platform {

namespace {

// Writes the reason only when the caller gave a place for it; a caller that passes no pointer just
// gets the null image.
void tellDrawn(QString* why, const QString& text) {
  if (why) *why = text;
}

// Hands every drawing call on to a painter on the image until the deadline
// passes, and drops it from then on. The renderer sets its state (pen, brush,
// transform, opacity) through this engine as through any other.
class DeadlineEngine final : public QPaintEngine {
 public:
  // The engine opens its own painter on the image in begin(), so the image must outlive it.
  // AllFeatures makes QPainter pass each call here instead of emulating features the engine does
  // not claim.
  DeadlineEngine(QImage* image, QDeadlineTimer deadline)
      : QPaintEngine(QPaintEngine::AllFeatures), image_(image), deadline_(deadline) {}

  bool late() const { return late_; }

  // The device argument is ignored: drawing goes to the image through target_. end() closes that
  // inner painter, and only then is the image's painting finished.
  bool begin(QPaintDevice*) override { return target_.begin(image_); }
  bool end() override { return target_.end(); }
  Type type() const override { return QPaintEngine::User; }

  // Copies onto the inner painter only the parts of the outer painter's state flagged dirty since
  // the last call. Each forwarded draw then uses the pen, brush, transform, clip and opacity the
  // renderer set. For example, a transform change alone sets DirtyTransform, and only setTransform
  // runs.
  void updateState(const QPaintEngineState& s) override {
    const DirtyFlags dirty = s.state();
    if (dirty & DirtyPen) target_.setPen(s.pen());
    if (dirty & DirtyBrush) target_.setBrush(s.brush());
    if (dirty & DirtyBrushOrigin) target_.setBrushOrigin(s.brushOrigin());
    if (dirty & DirtyFont) target_.setFont(s.font());
    if (dirty & DirtyBackground) target_.setBackground(s.backgroundBrush());
    if (dirty & DirtyBackgroundMode) target_.setBackgroundMode(s.backgroundMode());
    if (dirty & DirtyTransform) target_.setTransform(s.transform());
    if (dirty & DirtyClipEnabled) target_.setClipping(s.isClipEnabled());
    if (dirty & DirtyClipRegion) target_.setClipRegion(s.clipRegion(), s.clipOperation());
    if (dirty & DirtyClipPath) target_.setClipPath(s.clipPath(), s.clipOperation());
    if (dirty & DirtyHints) target_.setRenderHints(s.renderHints());
    if (dirty & DirtyCompositionMode) target_.setCompositionMode(s.compositionMode());
    if (dirty & DirtyOpacity) target_.setOpacity(s.opacity());
  }

  // Every draw override asks inTime() first. Once it answers false, the call is dropped and the
  // renderer moves on to its next element without drawing.
  void drawPath(const QPainterPath& path) override {
    if (inTime()) target_.drawPath(path);
  }
  void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
    if (!inTime()) return;
    // PolylineMode is an open outline with no fill; the other modes become the fill rule of a
    // closed polygon.
    if (mode == PolylineMode) target_.drawPolyline(points, count);
    else target_.drawPolygon(points, count, mode == WindingMode ? Qt::WindingFill : Qt::OddEvenFill);
  }
  // Integer points are widened to QPointF and sent through the float overload, so the deadline
  // check and the mode mapping stay in one place.
  void drawPolygon(const QPoint* points, int count, PolygonDrawMode mode) override {
    QPolygonF polygon;
    polygon.reserve(count);
    for (int i = 0; i < count; ++i) polygon.append(points[i]);
    drawPolygon(polygon.constData(), count, mode);
  }
  void drawRects(const QRectF* rects, int count) override {
    if (inTime()) target_.drawRects(rects, count);
  }
  void drawLines(const QLineF* lines, int count) override {
    if (inTime()) target_.drawLines(lines, count);
  }
  void drawEllipse(const QRectF& r) override {
    if (inTime()) target_.drawEllipse(r);
  }
  void drawPixmap(const QRectF& r, const QPixmap& pm, const QRectF& sr) override {
    if (inTime()) target_.drawPixmap(r, pm, sr);
  }
  void drawImage(const QRectF& r, const QImage& image, const QRectF& sr, Qt::ImageConversionFlags flags) override {
    if (inTime()) target_.drawImage(r, image, sr, flags);
  }
  void drawTextItem(const QPointF& p, const QTextItem& item) override {
    if (inTime()) QPaintEngine::drawTextItem(p, item);
  }

 private:
  // Latches: once the deadline is seen to have expired, late_ stays true and the timer is no
  // longer read. A drawing that ran out of time is therefore reported late even if no call came
  // after.
  bool inTime() {
    if (!late_ && deadline_.hasExpired()) late_ = true;
    return !late_;
  }

  QImage* image_;
  QDeadlineTimer deadline_;
  QPainter target_;
  bool late_ = false;
};

// The image, painted through a DeadlineEngine.
class DeadlineDevice final : public QPaintDevice {
 public:
  // The engine gets the same image and deadline; the device itself only answers metrics and hands
  // out the engine.
  DeadlineDevice(QImage* image, QDeadlineTimer deadline) : image_(image), engine_(image, deadline) {}
  ~DeadlineDevice() override = default;
  // Handed out as non-const from a const method, hence the mutable engine_; a QPainter on this
  // device routes everything through it.
  QPaintEngine* paintEngine() const override { return &engine_; }
  bool late() const { return engine_.late(); }

 protected:
  // Metrics come from the image, so the painter sees its pixel size and resolution. Millimetres
  // are pixels over dots per inch: 254 px at 96 dpi gives qRound(67.2) = 67.
  int metric(PaintDeviceMetric m) const override {
    switch (m) {
      case PdmWidth: return image_->width();
      case PdmHeight: return image_->height();
      case PdmWidthMM: return qRound(image_->width() * 25.4 / image_->logicalDpiX());
      case PdmHeightMM: return qRound(image_->height() * 25.4 / image_->logicalDpiY());
      case PdmNumColors: return 0;
      case PdmDepth: return image_->depth();
      case PdmDpiX:
      case PdmPhysicalDpiX: return image_->logicalDpiX();
      case PdmDpiY:
      case PdmPhysicalDpiY: return image_->logicalDpiY();
      case PdmDevicePixelRatio: return 1;
      case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
    }
    return 0;
  }

 private:
  QImage* image_;
  mutable DeadlineEngine engine_;
};

}  // namespace

// Reads one token at a time and stops once count passes limit, so at most limit+1 start tags are
// parsed and the result is then limit+1. With limit 2, a third start tag stops the loop at 3, and
// 3 is returned even if malformed XML follows. An XML error gives -1 only when it was met before
// the limit was passed.
int svgElementCount(const QByteArray& bytes, int limit) {
  QXmlStreamReader xml(bytes);
  int count = 0;
  while (!xml.atEnd() && count <= limit) {
    if (xml.readNext() == QXmlStreamReader::StartElement) ++count;
  }
  if (xml.hasError() && count <= limit) return -1;
  return count;
}

QImage drawSvgWithin(const QByteArray& bytes, const std::function<QSize(QSize)>& size, QDeadlineTimer deadline,
                     QString* why) {
  // The cheap count runs before QSvgRenderer parses anything, so an oversized document is never
  // built into a render tree.
  const int elements = svgElementCount(bytes);
  if (elements < 0) {
    tellDrawn(why, QStringLiteral("not well-formed SVG"));
    return {};
  }
  if (elements > kMaxSvgElements) {
    tellDrawn(why, QStringLiteral("an SVG of more than %1 elements").arg(kMaxSvgElements));
    return {};
  }
  QSvgRenderer svg(bytes);
  if (!svg.isValid()) {
    tellDrawn(why, QStringLiteral("not an SVG picture"));
    return {};
  }
  // The callback gets the picture's own size and picks the output size. An empty answer, meaning
  // zero or negative width or height, stops here before any pixels are allocated.
  const QSize target = size(svg.defaultSize());
  if (target.isEmpty()) {
    tellDrawn(why, QStringLiteral("an SVG of no size"));
    return {};
  }
  // A null image here means the pixel buffer could not be allocated, for example for a very large
  // size from the callback.
  QImage image(target, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) {
    tellDrawn(why, QStringLiteral("no memory for the picture"));
    return {};
  }
  // A new QImage's pixels are uninitialised, and the SVG need not cover every pixel.
  image.fill(Qt::transparent);
  DeadlineDevice device(&image, deadline);
  // Opening this painter calls the engine's begin(), which opens the inner painter on the image.
  // render() scales the picture to fill the whole target rectangle.
  QPainter painter(&device);
  svg.render(&painter, QRectF(QPointF(0, 0), QSizeF(target)));
  // Ending the outer painter ends the engine and with it the inner painter, so the image is
  // complete before it is returned or dropped.
  painter.end();
  // render() has returned either way; late() tells whether any draw call was dropped after the
  // deadline, and a partly drawn picture is then discarded.
  if (device.late()) {
    tellDrawn(why, QStringLiteral("an SVG that takes too long to draw"));
    return {};
  }
  return image;
}

}  // namespace platform
