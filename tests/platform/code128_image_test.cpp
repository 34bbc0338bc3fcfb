// The Code 128 picture of the payment code: what it draws decodes back to the
// text (zbar), the bars fill whole pixels, and no picture for what cannot be
// drawn; without the module that encodes it (and the QR code) both pictures
// stay empty and the module says why.
#include "platform/BarcodeDecoder.h"
#include "platform/Code128Image.h"
#include "platform/CodeImagesModule.h"
#include "platform/QrCodeImage.h"
#include "support/AbsentModule.h"

#include <gtest/gtest.h>

using platform::code128Image;

namespace {

TEST(Code128Image, DecodesBackToTheTextItWasMadeOf) {
  ASSERT_TRUE(platform::BarcodeDecoder().available()) << "the barcode module is built with the platform";
  for (const std::string text : {"VL202412050004", "1234567890", "a-Z_09"}) {
    SCOPED_TRACE(text);
    const QImage picture = code128Image(text, QSize(300, 80));
    ASSERT_EQ(picture.size(), QSize(300, 80));
    const auto read = platform::BarcodeDecoder().decodeImage(picture);
    ASSERT_EQ(read.size(), 1u);
    EXPECT_EQ(read[0].type, "CODE-128");
    EXPECT_EQ(read[0].text.toStdString(), text);
    // Only black and white: every module is a whole number of pixels wide.
    for (int x = 0; x < picture.width(); ++x) {
      const int grey = qGray(picture.pixel(x, 40));
      ASSERT_TRUE(grey == 0 || grey == 255) << "at x " << x;
    }
  }
}

TEST(Code128Image, NothingThatFitsGivesNoPicture) {
  EXPECT_TRUE(code128Image("", QSize(300, 80)).isNull());
  EXPECT_TRUE(code128Image("123", QSize()).isNull());
  EXPECT_TRUE(code128Image(std::string(60, '7'), QSize(100, 80)).isNull()) << "narrower than one pixel a module";
}

TEST(CodeImagesModule, WithoutItBarcodeAndQrPicturesStayEmpty) {
  testsupport::AbsentModuleFolders absent(platform::CodeImagesModule::fileName());
  for (const auto& c : absent.cases()) {
    SCOPED_TRACE(c.what());
    platform::CodeImagesModule module({c.folder});
    EXPECT_TRUE(code128Image("VL202412050004", QSize(300, 80), &module).isNull());
    EXPECT_TRUE(platform::qrCodeImage(QStringLiteral("VK8A3D"), 190, &module).isNull());
    EXPECT_TRUE(module.errorString().contains(c.missing ? c.folder : platform::CodeImagesModule::fileName()))
        << module.errorString().toStdString();
  }
}

}  // namespace
