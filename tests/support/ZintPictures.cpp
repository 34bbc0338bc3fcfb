/*
 * Draws real barcodes with zint into grey QImages and centres them on white frames for the
 * reader's tests.
 */
#include "support/ZintPictures.h"

#include <QPainter>

#include <zint.h>

namespace testsupport {

QImage zintPicture(int symbology, const std::string& data, float scale) {
  zint_symbol* symbol = ZBarcode_Create();
  symbol->symbology = symbology;
  symbol->scale = scale;
  symbol->whitespace_width = 10;
  symbol->height = 50;
  symbol->show_hrt = 0;
  QImage picture;
  // Results below ZINT_ERROR are only warnings, so the picture is still made; on an error the
  // picture stays null and is returned as such.
  if (ZBarcode_Encode_and_Buffer(symbol, reinterpret_cast<const unsigned char*>(data.data()),
                                 static_cast<int>(data.size()), 0) < ZINT_ERROR) {
    // zint's raster is 8-bit RGB, rows end to end.
    const QImage rgb(symbol->bitmap, symbol->bitmap_width, symbol->bitmap_height, symbol->bitmap_width * 3,
                     QImage::Format_RGB888);
    picture = rgb.convertToFormat(QImage::Format_Grayscale8);  // a deep copy: zint's buffer goes below
  }
  ZBarcode_Delete(symbol);
  return picture;
}

QImage onFrame(const QImage& picture, int width, int height) {
  QImage frame(width, height, QImage::Format_Grayscale8);
  frame.fill(Qt::white);
  QPainter p(&frame);
  // A 300-wide picture on a 400-wide frame starts at x 50; a larger picture gets a negative offset
  // and is clipped.
  p.drawImage((width - picture.width()) / 2, (height - picture.height()) / 2, picture);
  return frame;
}

}  // namespace testsupport
