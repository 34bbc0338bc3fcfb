#pragma once
// Every picture whose bytes come from outside (the network, a file the member
// picks) is decoded here, so that the size a picture claims never decides the
// memory it takes: it is read at most at the size it will be shown (scaled
// while it is read, which JPEG and SVG readers do without ever holding the
// whole picture), and one that would still need more than kMaxPicturePixels
// at once is refused before anything is allocated. A 118-byte SVG or a 130 KB
// PNG can claim 5792 x 5792 pixels; a real photo needs neither.
//
// A decoding can be stopped from another thread (the image loader gives up
// one past its budget): a raster reader then fails at its next read of the
// bytes, as on a file cut short. (An SVG stops drawing at its own time limit,
// below, which comes first.)
//
// Safe on any thread: nothing here touches a pixmap or a widget.
#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <stop_token>

class QIODevice;

namespace platform {

// About a 16-megapixel photo: 64 MB at four bytes a pixel, half what Qt's own
// reader would otherwise allow.
inline constexpr qint64 kMaxPicturePixels = 4096LL * 4096;

// The time one picture's decoding may take: a photo at the window's size
// needs a fraction of it. An SVG stops drawing when it is up (SvgWithin); for
// the others the pixel cap bounds the work, and the image loader gives up
// waiting at this time.
inline constexpr int kMaxDecodeMilliseconds = 3000;

// Where a picture goes: scaled down (never up) until it fits the box, or,
// with Qt::KeepAspectRatioByExpanding, until it just covers it. An empty box
// keeps the picture's own size.
struct PictureBox {
  QSize size;
  Qt::AspectRatioMode mode = Qt::KeepAspectRatio;
};

// The picture, or a null image when it is no picture this machine reads, is
// damaged, is too large to decode within kMaxPicturePixels, or is an SVG too
// complex to draw within kMaxDecodeMilliseconds; why (when given) then says
// which. Once stop is asked the decoding ends as soon as it can, with a null
// image.
QImage decodePicture(QIODevice* device, PictureBox box, QString* why = nullptr, std::stop_token stop = {});
QImage decodePicture(const QByteArray& bytes, PictureBox box, QString* why = nullptr, std::stop_token stop = {});
QImage decodePictureFile(const QString& path, PictureBox box, QString* why = nullptr);

// A square box as large as the window's longest side in device pixels: the
// most any picture in the window is drawn at. Main thread.
PictureBox windowPictureBox();

}  // namespace platform
