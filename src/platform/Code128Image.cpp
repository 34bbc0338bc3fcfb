/*
 * Paints Code 128 bars from the encoder module into a white greyscale picture. Each module is a
 * whole number of pixels wide, and the group of bars is centred across the width.
 */
#include "platform/Code128Image.h"

#include "platform/CodeImages.h"
#include "platform/CodeImagesModule.h"

#include <QPainter>

namespace platform {

namespace {

constexpr int kQuietModules = 10;

}  // namespace

QImage code128Image(const std::string& data, QSize size, CodeImagesModule* from) {
  if (data.empty() || size.isEmpty()) return {};
  // Uses the module passed in, or else the shared one.
  CodeEncoder* encoder = (from ? *from : CodeImagesModule::shared()).encoder();
  if (!encoder) return {};
  const std::vector<bool> bars = encoder->code128Bars(data);
  if (bars.empty()) return {};
  const int count = static_cast<int>(bars.size());
  // Ten quiet modules on each side count toward the width. For 57 bars in 400 pixels, module is
  // 400 / 77 = 5 and left is (400 - 285) / 2 = 57.
  const int module = size.width() / (count + 2 * kQuietModules);
  if (module < 1) return {};
  QImage picture(size, QImage::Format_Grayscale8);
  picture.fill(Qt::white);
  QPainter p(&picture);
  const int left = (size.width() - count * module) / 2;
  for (int x = 0; x < count; ++x)
    if (bars[static_cast<std::size_t>(x)]) p.fillRect(left + x * module, 0, module, size.height(), Qt::black);
  return picture;
}

}  // namespace platform
