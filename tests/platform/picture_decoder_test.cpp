// Pictures from outside bytes: read at most at the size they are shown, and
// refused when they claim more pixels than can be decoded without holding
// them whole, whatever their bytes weigh.
#include "HugePictures.h"
#include "platform/PictureDecoder.h"

#include <gtest/gtest.h>

using hugepictures::encoded;

TEST(PictureDecoder, APictureIsReadAtMostAtTheSizeItIsShownOrRefused) {
  // Decoded whole it would need 80 MB, more than the decoder lets any reader
  // allocate: only a reading at the smaller size can answer.
  static const QByteArray bigJpeg = encoded(5000, 4000, "JPEG", QImage::Format_RGB888);
  ASSERT_LT(hugepictures::png().size(), 200 * 1024);
  ASSERT_LT(hugepictures::svg().size(), 130);
  struct Case {
    const char* name;
    QByteArray bytes;
    platform::PictureBox box;
    QSize expected;  // invalid: refused
  };
  const QSize screen(667, 667);
  const Case cases[] = {
      {"huge PNG", hugepictures::png(), {screen}, QSize()},
      {"huge PNG, no box", hugepictures::png(), {}, QSize()},
      {"huge SVG, drawn at the box", hugepictures::svg(), {screen}, QSize(667, 667)},
      {"huge SVG, no box: at the cap", hugepictures::svg(), {}, QSize(4096, 4096)},
      {"camera JPEG beyond the cap, read scaled", bigJpeg, {QSize(1280, 1280)}, QSize(1280, 1024)},
      {"PNG within the cap, larger than the box", encoded(3000, 2000), {QSize(1280, 1280)}, QSize(1280, 853)},
      {"covering a square", encoded(3000, 2000), {QSize(640, 640), Qt::KeepAspectRatioByExpanding}, QSize(960, 640)},
      {"smaller than the box: its own size", encoded(30, 20), {screen}, QSize(30, 20)},
      {"BMP", encoded(900, 300, "BMP"), {QSize(300, 300)}, QSize(300, 100)},
      {"not a picture", QByteArray("<html>500</html>"), {screen}, QSize()},
      {"nothing", QByteArray(), {screen}, QSize()},
      {"cut short", encoded(50, 50).left(40), {screen}, QSize()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QString why;
    const QImage image = platform::decodePicture(c.bytes, c.box, &why);
    EXPECT_EQ(image.isNull() ? QSize() : image.size(), c.expected);
    if (!c.expected.isValid()) EXPECT_FALSE(why.isEmpty());
  }
}
