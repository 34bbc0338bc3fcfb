// The barcode reader's one decoding path (zbar over grey bytes) against real
// barcode pictures drawn by zint: Code 128 and EAN-13 read, also turned,
// scaled and noisy; Interleaved 2 of 5 read only while it is switched on;
// the reader screen without a camera, or without its camera module, reading
// picture files; and without the decoder's module, saying it cannot read.
#include "platform/BarcodeDecoder.h"
#include "platform/BarcodeModule.h"
#include "platform/BarcodeReaderController.h"
#include "platform/Button.h"
#include "platform/CameraModule.h"
#include "support/AbsentModule.h"
#include "support/ZintPictures.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTransform>

namespace {

using platform::BarcodeDecoder;
using platform::BarcodeSymbol;
using namespace testsupport;

// The Code 128 text used throughout; every expected reading of it is CODE-128 followed by this
// text.
constexpr const char* kWaybill = "SF1402837465512";

// Enlarges the frame by 200 pixels in each dimension before rotating, then converts the result to
// 8-bit grey for the decoder.
QImage turned(const QImage& picture, double degrees) {
  const QImage white = onFrame(picture, picture.width() + 200, picture.height() + 200);
  return white.transformed(QTransform().rotate(degrees), Qt::SmoothTransformation)
      .convertToFormat(QImage::Format_Grayscale8);
}

// Adds to each byte a random offset in [-amplitude, amplitude] (bounded excludes its upper end,
// hence the +1), clamped to 0..255. Each byte is treated as one pixel, so the picture must be
// 8-bit grey. Taking the picture by value leaves the caller's image unchanged.
QImage noisy(QImage picture, int amplitude) {
  QRandomGenerator random(7);  // the same noise on every run
  for (int y = 0; y < picture.height(); ++y) {
    uchar* row = picture.scanLine(y);
    for (int x = 0; x < picture.width(); ++x)
      row[x] = static_cast<uchar>(std::clamp(row[x] + random.bounded(-amplitude, amplitude + 1), 0, 255));
  }
  return picture;
}

// Sensor grain, then the smoothing of a scaled-down preview frame (zbar reads
// neither raw per-pixel noise nor the sharp edges of a drawing as a camera
// delivers them).
QImage grainy(const QImage& picture) {
  // Amplitude 20, then a smooth 0.8 scale-down; an 800 by 480 frame becomes 640 by 384.
  const QImage grain = noisy(picture, 20);
  return grain.scaled(grain.size() * 0.8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// Flattens the results to type:text strings, so that one comparison checks the count, the order
// and the content of a reading.
QStringList texts(const std::vector<BarcodeSymbol>& found) {
  QStringList out;
  for (const BarcodeSymbol& s : found) out << s.type + QLatin1Char(':') + s.text;
  return out;
}

TEST(BarcodeDecoder, ReadsCode128AndEan13AsTheyComeFromACamera) {
  const QImage code128 = zintPicture(kCode128, kWaybill);
  const QImage ean13 = zintPicture(kEan13, "690123456789");  // zint adds the check digit
  ASSERT_FALSE(code128.isNull());
  ASSERT_FALSE(ean13.isNull());
  struct Case {
    const char* what;
    QImage picture;
    QString expected;
  };
  const QString sf = QStringLiteral("CODE-128:") + QLatin1String(kWaybill);
  // The 12 given digits plus zint's check digit 2 make the 13 digits expected back.
  const QString ean = QStringLiteral("EAN-13:6901234567892");
  const std::vector<Case> cases = {
      {"code 128 as drawn", code128, sf},
      {"on a camera-size frame", onFrame(code128, 1280, 720), sf},
      {"upside down", turned(code128, 180), sf},
      {"on its side", turned(code128, 90), sf},
      {"slightly askew", turned(code128, 8), sf},
      {"half size", code128.scaled(code128.size() * 0.75, Qt::IgnoreAspectRatio, Qt::SmoothTransformation), sf},
      {"twice the size", code128.scaled(code128.size() * 2), sf},
      {"grainy, then scaled as a preview", grainy(onFrame(code128, 800, 480)), sf},
      {"ean-13", ean13, ean},
      {"ean-13 grainy and askew", grainy(turned(ean13, -6)), ean},
      {"colour picture", onFrame(code128, 800, 600).convertToFormat(QImage::Format_RGB32), sf},
  };
  BarcodeDecoder decoder;
  // With Interleaved 2 of 5 switched off, each picture must give exactly one Code 128 or EAN-13
  // symbol and nothing else.
  decoder.setEnabled(BarcodeDecoder::Symbology::Interleaved2of5, false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(texts(decoder.decodeImage(c.picture)), QStringList{c.expected});
  }
}

TEST(BarcodeDecoder, InterleavedTwoOfFiveIsNotReadOnceSwitchedOff) {
  const QImage i25 = onFrame(zintPicture(kInterleaved2of5, "12345678901234"), 640, 360);
  ASSERT_FALSE(i25.isNull());
  BarcodeDecoder decoder;
  // The picture is a good one: zbar's defaults read it.
  EXPECT_EQ(texts(decoder.decodeImage(i25)), QStringList{QStringLiteral("I2/5:12345678901234")});
  decoder.setEnabled(BarcodeDecoder::Symbology::Interleaved2of5, false);
  EXPECT_TRUE(decoder.decodeImage(i25).empty());
  // Turning the picture by 90 degrees must not bring the switched-off symbology back either.
  EXPECT_TRUE(decoder.decodeImage(turned(i25, 90)).empty());
}

TEST(BarcodeDecoder, RowsWithGapsAndBadSizesAreSafe) {
  BarcodeDecoder decoder;
  // An odd width leaves padding at the end of each row of a grey QImage.
  const QImage odd = onFrame(zintPicture(kCode128, kWaybill), 641, 301);
  // Guards the premise of the test: a 641-byte grey row is padded to 644 bytes, because QImage
  // aligns each line to 32 bits, so the decoder must honour the stride.
  ASSERT_NE(odd.bytesPerLine(), odd.width());
  EXPECT_EQ(decoder.decodeImage(odd).size(), 1u);
  EXPECT_EQ(decoder.decodeImage(odd).size(), 1u) << "the decoder is reused frame after frame";
  const std::vector<uchar> bytes(64, 255);
  // Null data, a stride shorter than the width, a zero size and an all-white frame must each give
  // an empty result.
  EXPECT_TRUE(decoder.decodeGrey(nullptr, 8, 8, 8).empty());
  EXPECT_TRUE(decoder.decodeGrey(bytes.data(), 8, 8, 4).empty());  // stride shorter than a row
  EXPECT_TRUE(decoder.decodeGrey(bytes.data(), 0, 8, 8).empty());
  EXPECT_TRUE(decoder.decodeGrey(bytes.data(), 8, 8, 8).empty());  // blank
  EXPECT_TRUE(decoder.decodeImage(QImage()).empty());
}

// A delegate that records each callback's symbols as type:text lists; the size of calls shows how
// many readings reached it.
class Recorder : public platform::BarcodeReaderDelegate {
 public:
  void imagePickerController(platform::BarcodeReaderController&, const std::vector<BarcodeSymbol>& results) override {
    calls.push_back(texts(results));
  }
  std::vector<QStringList> calls;
};

TEST(BarcodeReader, WithoutACameraSaysSoAndReadsPictureFilesThroughTheSamePath) {
  // Runs only where no camera is present, so the controller has to fall back to reading picture
  // files.
  if (platform::BarcodeReaderController::cameraPresent()) GTEST_SKIP() << "this machine has a camera";
  QTemporaryDir dir;
  const QString good = dir.filePath(QStringLiteral("waybill.png"));
  const QString i25 = dir.filePath(QStringLiteral("i25.png"));
  const QString blank = dir.filePath(QStringLiteral("blank.png"));
  const QString notPicture = dir.filePath(QStringLiteral("notes.png"));
  ASSERT_TRUE(onFrame(zintPicture(kCode128, kWaybill), 800, 600).save(good));
  ASSERT_TRUE(onFrame(zintPicture(kInterleaved2of5, "12345678901234"), 800, 600).save(i25));
  // The blank picture is a white frame made from a null image, so it holds no barcode.
  ASSERT_TRUE(onFrame(QImage(), 300, 200).save(blank));
  QFile f(notPicture);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  // Starts with the PNG file signature followed by plain text, so the file can be rejected only by
  // decoding it.
  f.write("\x89PNG\r\n\x1a\n but not really");
  f.close();

  platform::BarcodeReaderController reader;
  Recorder delegate;
  reader.setDelegate(&delegate);
  reader.setShowsControls(false);
  // With Interleaved 2 of 5 off, the i25 file must read as having no barcode.
  reader.scanner().setEnabled(BarcodeDecoder::Symbology::Interleaved2of5, false);
  reader.view()->resize(375, 667);
  EXPECT_FALSE(reader.isCameraRunning());
  EXPECT_EQ(reader.message(), QString::fromUtf8(platform::BarcodeReaderController::kNoCamera));
  EXPECT_FALSE(reader.pictureButton()->isHidden()) << "the way on stays, even with the reader's controls hidden";

  struct Case {
    QString path;
    const char* message;
  };
  // Each failing file must set its message and leave the delegate uncalled: a file that is not a
  // picture or does not exist gives kBadPicture, and a picture with no readable symbol gives
  // kNoBarcode.
  for (const Case& c : {Case{notPicture, platform::BarcodeReaderController::kBadPicture},
                        Case{dir.filePath(QStringLiteral("missing.png")), platform::BarcodeReaderController::kBadPicture},
                        Case{blank, platform::BarcodeReaderController::kNoBarcode},
                        Case{i25, platform::BarcodeReaderController::kNoBarcode}}) {
    SCOPED_TRACE(c.path.toStdString());
    reader.readPictureFile(c.path);
    EXPECT_EQ(reader.message(), QString::fromUtf8(c.message));
    EXPECT_TRUE(delegate.calls.empty());
  }
  reader.readPictureFile(good);
  ASSERT_EQ(delegate.calls.size(), 1u);
  EXPECT_EQ(delegate.calls[0], QStringList{QStringLiteral("CODE-128:") + QLatin1String(kWaybill)});
  reader.readPictureFile(good);
  EXPECT_EQ(delegate.calls.size(), 1u) << "the first barcode ends the reading";
}

TEST(BarcodeReader, WithoutItsCameraModuleSaysTheCameraIsNotAvailableAndReadsPictures) {
  // Every case supplies a folder from which the camera module cannot be loaded; each case builds
  // its own module and reader.
  testsupport::AbsentModuleFolders absent(platform::CameraModule::fileName());
  QTemporaryDir pictures;
  const QString good = pictures.filePath(QStringLiteral("waybill.png"));
  ASSERT_TRUE(onFrame(zintPicture(kCode128, kWaybill), 800, 600).save(good));
  for (const auto& c : absent.cases()) {
    SCOPED_TRACE(c.what());
    platform::CameraModule module({c.folder});
    // Only the camera module is passed, so the camera is reported unavailable while picture files
    // still decode through the reader's default decoder.
    platform::BarcodeReaderController reader(&module);
    Recorder delegate;
    reader.setDelegate(&delegate);
    reader.setShowsControls(false);
    reader.view()->resize(375, 667);
    EXPECT_FALSE(reader.isCameraRunning());
    EXPECT_EQ(reader.message(), QString::fromUtf8(platform::BarcodeReaderController::kCameraUnavailable));
    EXPECT_FALSE(reader.pictureButton()->isHidden());
    EXPECT_FALSE(module.errorString().isEmpty());
    reader.readPictureFile(good);
    ASSERT_EQ(delegate.calls.size(), 1u);
    EXPECT_EQ(delegate.calls[0], QStringList{QStringLiteral("CODE-128:") + QLatin1String(kWaybill)});
  }
}

// Without the decoder there is nothing to read with: neither the camera nor a
// picture is offered, and the reader says why.
TEST(BarcodeReader, WithoutItsDecoderModuleSaysBarcodesCannotBeRead) {
  testsupport::AbsentModuleFolders absent(platform::BarcodeModule::fileName());
  const QImage waybill = onFrame(zintPicture(kCode128, kWaybill), 800, 600);
  for (const auto& c : absent.cases()) {
    SCOPED_TRACE(c.what());
    platform::BarcodeModule module({c.folder});
    BarcodeDecoder decoder(&module);
    // A decoder built on the absent module reports itself unavailable and reads nothing, not even
    // the good waybill picture.
    EXPECT_FALSE(decoder.available());
    EXPECT_TRUE(decoder.decodeImage(waybill).empty());
    EXPECT_FALSE(module.errorString().isEmpty());

    // Passes no camera module and the absent decoder module; the message names the missing
    // decoder, and the picture button is hidden because nothing could read a picture.
    platform::BarcodeReaderController reader(nullptr, &module);
    reader.view()->resize(375, 667);
    EXPECT_FALSE(reader.isCameraRunning());
    EXPECT_EQ(reader.message(), QString::fromUtf8(platform::BarcodeReaderController::kDecoderUnavailable));
    EXPECT_TRUE(reader.pictureButton()->isHidden());
  }
}

}  // namespace
