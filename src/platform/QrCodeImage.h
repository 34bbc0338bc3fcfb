#pragma once
// The QR code of a text as a square picture (libqrencode, in the module
// CodeImagesModule loads on the first picture): the text as UTF-8 in 8-bit
// mode at error-correction level H, the smallest version that holds it, black
// modules on white with a quiet zone of three modules on each side.
// One module measures side / (module count + 6) points.
#include <QImage>
#include <QString>

namespace platform {

class CodeImagesModule;

inline constexpr int kQrQuietModules = 3;

// A null picture for an empty text, a side under one point, a text too long
// for any QR code, or when the module cannot be loaded (the log says why).
// The module is the program's own unless one is given.
QImage qrCodeImage(const QString& text, int side, CodeImagesModule* module = nullptr);

}  // namespace platform
