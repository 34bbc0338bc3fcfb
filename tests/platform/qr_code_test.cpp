// The QR code picture: what it draws decodes back to the text (zbar), with
// the quiet zone and module size the share panel relies on, and no picture
// for nothing to draw.
#include "platform/BarcodeDecoder.h"
#include "platform/QrCodeImage.h"

#include <gtest/gtest.h>

#include <qrencode.h>

using platform::qrCodeImage;

namespace {

QStringList decoded(const QImage& picture) {
  platform::BarcodeDecoder decoder;
  QStringList out;
  for (const platform::BarcodeSymbol& s : decoder.decodeImage(picture)) out << s.type + QLatin1Char(':') + s.text;
  return out;
}

// Modules across the code that libqrencode makes of text at level H.
int modulesAtLevelH(const QByteArray& utf8) {
  QRcode* code = QRcode_encodeData(utf8.size(), reinterpret_cast<const unsigned char*>(utf8.constData()), 0, QR_ECLEVEL_H);
  const int width = code ? code->width : 0;
  QRcode_free(code);
  return width;
}

TEST(QrCodeImage, DecodesBackToTheTextItWasMadeOf) {
  ASSERT_TRUE(platform::BarcodeDecoder().available()) << "the barcode module is built with the platform";
  for (const QString& text : {QStringLiteral("http://127.0.0.1:8080/Frontweb/shareInvite?memberId=10086"),
                              QStringLiteral("https://velko.example/s?orderType=4&orderId=77"),
                              QStringLiteral("邀请码 VK8A3D")}) {
    SCOPED_TRACE(text.toStdString());
    const QImage picture = qrCodeImage(text, 190);
    ASSERT_EQ(picture.size(), QSize(190, 190));
    EXPECT_EQ(decoded(picture), QStringList{QStringLiteral("QR-Code:") + text});
  }
}

TEST(QrCodeImage, LeavesAQuietZoneOfThreeModulesAroundBlackModules) {
  const QString text = QStringLiteral("http://127.0.0.1:8080/Frontweb/shareInvite?memberId=10086");
  const int modules = modulesAtLevelH(text.toUtf8());
  ASSERT_GT(modules, 0);
  const int side = 10 * (modules + 6);  // ten pixels a module
  const QImage picture = qrCodeImage(text, side);
  auto dark = [&](int mx, int my) { return qGray(picture.pixel(mx * 10 + 5, my * 10 + 5)) < 128; };
  for (int m = 0; m < 3; ++m) {
    EXPECT_FALSE(dark(m, m)) << "quiet zone at module " << m;
    EXPECT_FALSE(dark(modules + 3 + m, modules + 3 + m)) << "quiet zone at the far corner, module " << m;
  }
  // The finder pattern's dark corner starts right after the quiet zone, on every side it has one.
  EXPECT_TRUE(dark(3, 3));
  EXPECT_TRUE(dark(modules + 2, 3));
  EXPECT_TRUE(dark(3, modules + 2));
  EXPECT_FALSE(dark(modules + 2, modules + 2)) << "no finder pattern at the bottom right";
}

TEST(QrCodeImage, NothingToDrawGivesNoPicture) {
  EXPECT_TRUE(qrCodeImage(QString(), 190).isNull());
  EXPECT_TRUE(qrCodeImage(QStringLiteral("x"), 0).isNull());
  EXPECT_TRUE(qrCodeImage(QString(8000, QLatin1Char('a')), 190).isNull()) << "too long for any QR code";
}

}  // namespace
