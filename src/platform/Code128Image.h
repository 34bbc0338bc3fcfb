#pragma once
// Code 128 barcode pictures, encoded by zint (Debian's libzint, in the module
// CodeImagesModule loads on the first picture): black bars on white, every
// module the same whole number of pixels wide (so a reader sees clean edges),
// centred in the size asked for with a quiet zone on both sides.
#include <QImage>
#include <QSize>

#include <string>

namespace platform {

class CodeImagesModule;

// The barcode of data in a picture of `size`; a null picture when the text
// cannot be drawn as Code 128 or does not fit the width, or when the module
// cannot be loaded (the log says why). The module is the program's own
// unless one is given.
QImage code128Image(const std::string& data, QSize size, CodeImagesModule* module = nullptr);

}  // namespace platform
