#pragma once
// The barcode reader the phone platform offers over zbar: a screen, presented
// modally, that decodes camera frames (from the camera module, loaded when
// the reader first opens the camera) until a barcode is read, then tells its
// delegate the symbols found. Where the machine has no camera (or the camera
// fails, or its module cannot be loaded), it says so plainly and offers to
// read a picture file instead; pictures go through the same decoder as frames.
// Without the decoder's module it says that barcodes cannot be read at all.
//
// The opener configures the decoder, lays its own controls over view() and
// dismisses the reader when told.
#include "platform/BarcodeDecoder.h"
#include "platform/Camera.h"
#include "platform/ViewController.h"

#include <QPointer>

#include <memory>

class QLabel;

namespace platform {

class BarcodeModule;
class BarcodeReaderController;
class Button;
class CameraModule;

class BarcodeReaderDelegate {
 public:
  virtual ~BarcodeReaderDelegate() = default;
  // A barcode was read: `results` holds at least one symbol, in zbar's order.
  virtual void imagePickerController(BarcodeReaderController& reader, const std::vector<BarcodeSymbol>& results) = 0;
};

class BarcodeReaderController : public ViewController, private CameraEvents {
  Q_OBJECT
 public:
  static constexpr const char* kNoCamera = "这台设备没有摄像头，不能扫描条码。可以从图片读取条码。";
  static constexpr const char* kCameraFailed = "摄像头无法使用，不能扫描条码。可以从图片读取条码。";
  static constexpr const char* kCameraUnavailable = "摄像头功能不可用，不能扫描条码。可以从图片读取条码。";
  static constexpr const char* kDecoderUnavailable = "条码识别功能不可用，不能读取条码。";
  static constexpr const char* kNoBarcode = "图片中没有找到条码，请换一张清楚的图片。";
  static constexpr const char* kBadPicture = "无法读取这个图片文件。";
  static constexpr const char* kReadPicture = "从图片读取条码";

  // Where the camera and the decoder come from; the program's own when null.
  explicit BarcodeReaderController(CameraModule* module = nullptr, BarcodeModule* decoderModule = nullptr);
  ~BarcodeReaderController() override;

  void setDelegate(BarcodeReaderDelegate* delegate) { delegate_ = delegate; }
  BarcodeDecoder& scanner() { return decoder_; }
  // The reader's own controls (the message and its picture button); the
  // opener may hide them to lay its own.
  void setShowsControls(bool shows);
  bool showsControls() const { return showsControls_; }

  // Whether the machine offers a camera at all (false when the camera
  // module cannot be loaded).
  static bool cameraPresent();
  // Whether frames come from a camera (false on a machine without one).
  bool isCameraRunning() const;
  // The message shown when there is no camera or a picture held no barcode.
  QString message() const;
  Button* pictureButton() const { return pictureButton_; }

  // Reads a picture file through the decoder (the picture button's road,
  // after the file is chosen). A file that is no picture or holds no
  // barcode leaves a message and the reader open.
  void readPictureFile(const QString& path);

  void loadView() override;
  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillDisappear(bool animated) override;

 private:
  void startCamera();
  void stopCamera();
  void choosePicture();
  void showMessage(const QString& text);
  void deliver(const std::vector<BarcodeSymbol>& results);
  // Camera frames: the first with a barcode ends the reading.
  void cameraGreyFrame(const unsigned char* luma, int width, int height, int bytesPerLine) override;
  void cameraImageFrame(const QImage& frame) override;
  void cameraFailed(const QString& why) override;

  BarcodeDecoder decoder_;
  BarcodeReaderDelegate* delegate_ = nullptr;
  bool showsControls_ = true;
  bool delivered_ = false;
  CameraModule* module_;
  std::unique_ptr<CameraSession> camera_;
  QLabel* message_ = nullptr;
  Button* pictureButton_ = nullptr;
};

}  // namespace platform
