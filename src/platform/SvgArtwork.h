#pragma once
// How one piece of SVG artwork becomes pixels: at its natural size in points,
// `ratio` pixels to the point, antialiased on a transparent ground. Shared by
// the picture loader and the build-time tool that draws the artwork ahead for
// the usual ratios, so both give the same picture; and how those pixels are
// kept in between (packed raw, for the resource compiler's zstd to compress:
// unpacking them is a decompression, with no image decoder and no image
// plugins to load). Header-only over Qt SVG.
#include <QByteArray>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdint>
#include <cstring>

namespace platform::images {

inline QImage drawSvg(QSvgRenderer& svg, qreal ratio) {
  if (!svg.isValid()) return {};
  const QSize size = svg.defaultSize();
  QImage image(size * ratio, QImage::Format_ARGB32_Premultiplied);
  if (image.isNull()) return {};
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  p.setRenderHint(QPainter::Antialiasing);
  svg.render(&p, QRectF(QPointF(0, 0), size));
  return image;
}

// "VKA1", width, height and 1 for a picture without any transparency, else 0
// (32 bits each, this machine's order), then the rows of premultiplied ARGB
// pixels without padding. An opaque picture comes back as RGB32 (the same
// bytes), which Qt draws as it is, where a transparent format would first be
// checked and converted.
inline constexpr char kPackedMagic[4] = {'V', 'K', 'A', '1'};
inline constexpr int kPackedHeader = 16;
inline constexpr std::uint32_t kPackedMaxSide = 4096;

inline QByteArray packPixels(const QImage& picture) {
  const QImage image = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  const std::uint32_t w = static_cast<std::uint32_t>(image.width()), h = static_cast<std::uint32_t>(image.height());
  std::uint32_t opaque = 1;
  for (int y = 0; y < image.height() && opaque; ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
    for (int x = 0; x < image.width(); ++x)
      if (qAlpha(line[x]) != 255) {
        opaque = 0;
        break;
      }
  }
  QByteArray out(kPackedHeader, Qt::Uninitialized);
  std::memcpy(out.data(), kPackedMagic, 4);
  std::memcpy(out.data() + 4, &w, 4);
  std::memcpy(out.data() + 8, &h, 4);
  std::memcpy(out.data() + 12, &opaque, 4);
  for (int y = 0; y < image.height(); ++y)
    out.append(reinterpret_cast<const char*>(image.constScanLine(y)), static_cast<qsizetype>(w) * 4);
  return out;
}

// A null image for anything that is not a whole packed picture. The image
// keeps the bytes it was given rather than copying them.
inline QImage unpackPixels(QByteArray data) {
  if (data.size() < kPackedHeader || std::memcmp(data.constData(), kPackedMagic, 4) != 0) return {};
  std::uint32_t w = 0, h = 0, opaque = 0;
  std::memcpy(&w, data.constData() + 4, 4);
  std::memcpy(&h, data.constData() + 8, 4);
  std::memcpy(&opaque, data.constData() + 12, 4);
  if (w == 0 || h == 0 || w > kPackedMaxSide || h > kPackedMaxSide || opaque > 1) return {};
  const qsizetype row = static_cast<qsizetype>(w) * 4;
  if (data.size() != kPackedHeader + row * h) return {};
  auto* kept = new QByteArray(std::move(data));
  QImage image(reinterpret_cast<uchar*>(kept->data()) + kPackedHeader, static_cast<int>(w), static_cast<int>(h), row,
               opaque ? QImage::Format_RGB32 : QImage::Format_ARGB32_Premultiplied,
               [](void* bytes) { delete static_cast<QByteArray*>(bytes); }, kept);
  if (image.isNull()) delete kept;
  return image;
}

}  // namespace platform::images
