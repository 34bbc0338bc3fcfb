#pragma once
// Code 128 barcode pictures, drawn by zint (Debian's libzint): black bars on
// white, every module the same whole number of pixels wide (so a reader sees
// clean edges), centred in the size asked for with a quiet zone on both sides.
#include <QImage>
#include <QSize>

#include <string>

namespace platform {

// The barcode of data in a picture of `size`; a null picture when the text
// cannot be drawn as Code 128 or does not fit the width.
QImage code128Image(const std::string& data, QSize size);

}  // namespace platform
