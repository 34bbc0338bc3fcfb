#pragma once
// Real barcode pictures for the reader's tests and benchmark, drawn by zint
// (Debian's libzint): black bars on white with a quiet zone on both sides.
#include <QImage>

#include <string>

namespace testsupport {

// zint's symbology numbers used here.
inline constexpr int kCode128 = 20;        // BARCODE_CODE128
inline constexpr int kEan13 = 13;          // BARCODE_EANX
inline constexpr int kInterleaved2of5 = 3;  // BARCODE_C25INTER

// The barcode of data as a grey picture, `scale` pixels a module; a null
// picture when zint refuses the data.
QImage zintPicture(int symbology, const std::string& data, float scale = 2.0f);
// picture laid at the centre of a white grey frame of width x height.
QImage onFrame(const QImage& picture, int width, int height);

}  // namespace testsupport
