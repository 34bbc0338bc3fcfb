#pragma once
// The QR code of a text as a square picture (libqrencode): the text as UTF-8
// in 8-bit mode at error-correction level H, the smallest version that holds
// it, black modules on white with a quiet zone of three modules on each side.
// One module measures side / (module count + 6) points.
#include <QImage>
#include <QString>

namespace platform {

inline constexpr int kQrQuietModules = 3;

// A null picture for an empty text, a side under one point, or a text too
// long for any QR code.
QImage qrCodeImage(const QString& text, int side);

}  // namespace platform
