/*
 * Builds a black screen with a hidden message label and picture button. It starts the camera when
 * the decoder's module has loaded, and otherwise shows why reading cannot happen. Camera frames
 * arrive through the CameraEvents overrides and, like chosen picture files, go to the one decoder.
 * The first non-empty result goes through deliver, which stops the camera and calls the delegate
 * once. showMessage and setShowsControls decide together which controls show, based on whether a
 * camera session exists.
 */
#include "platform/BarcodeReaderController.h"

#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/CameraModule.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/PictureFile.h"

#include <QLabel>
#include <QTimer>

namespace platform {

// Members initialise in declaration order, so the decoder's scanner is made before any camera
// module is consulted.
BarcodeReaderController::BarcodeReaderController(CameraModule* module, BarcodeModule* decoderModule)
    : decoder_(decoderModule), module_(module ? module : &CameraModule::shared()) {}

BarcodeReaderController::~BarcodeReaderController() = default;

void BarcodeReaderController::loadView() {
  auto* v = new QWidget();
  v->setAutoFillBackground(true);
  QPalette pal = v->palette();
  pal.setColor(QPalette::Window, Qt::black);
  v->setPalette(pal);
  setView(v);
}

void BarcodeReaderController::viewDidLoad() {
  message_ = new Label(view());
  message_->setWordWrap(true);
  message_->setAlignment(Qt::AlignCenter);
  message_->setFont(style::font(15));
  QPalette pal = message_->palette();
  pal.setColor(QPalette::WindowText, Qt::white);
  message_->setPalette(pal);
  message_->hide();
  pictureButton_ = new Button(view());
  pictureButton_->setTitle(QString::fromUtf8(kReadPicture));
  pictureButton_->setTitleColor(Qt::white);
  pictureButton_->setTitleFont(style::font(16));
  pictureButton_->setBackgroundColor(style::brandBlue());
  pictureButton_->setCornerRadius(20);
  pictureButton_->addTarget([this] { choosePicture(); });
  pictureButton_->hide();
  // The camera starts only when decoding can work; otherwise the picture button stays hidden too,
  // because setShowsControls requires decoder_.available().
  if (decoder_.available()) startCamera();
  else showMessage(QString::fromUtf8(kDecoderUnavailable));
  // Runs after startCamera, so the visibility reflects whether a camera session was made.
  setShowsControls(showsControls_);
}

void BarcodeReaderController::setShowsControls(bool shows) {
  showsControls_ = shows;
  if (!message_) return;
  // Without a camera the message and the picture button are the only way
  // on: they stay whatever the opener asked.
  const bool needed = !isCameraRunning();
  // With no camera running the message always shows; with one running, it shows only when the
  // opener allows controls and there is text.
  message_->setVisible(needed || (shows && !message_->text().isEmpty()));
  pictureButton_->setVisible(needed && decoder_.available());
  message_->raise();
  pictureButton_->raise();
}

void BarcodeReaderController::startCamera() {
  CameraFactory* factory = module_->factory();
  if (!factory) {
    showMessage(QString::fromUtf8(kCameraUnavailable));
    return;
  }
  // Frames and failures come back through this controller's CameraEvents overrides; a null session
  // means there is no camera.
  camera_ = factory->start(view(), *this);
  if (!camera_) {
    qCInfo(lcPlatform) << "barcode reader: no camera on this machine";
    showMessage(QString::fromUtf8(kNoCamera));
    return;
  }
  // Lowered so that the message and the button, raised in setShowsControls, stay above the
  // preview.
  camera_->preview()->lower();
}

void BarcodeReaderController::stopCamera() {
  if (!camera_) return;
  camera_->stop();
  // Often called from inside one of the camera's own signals: it goes once
  // that returns.
  QTimer::singleShot(0, [dead = camera_.release()] { delete dead; });
}

void BarcodeReaderController::cameraFailed(const QString& why) {
  qCWarning(lcPlatform) << "barcode reader: camera failed:" << why;
  stopCamera();
  showMessage(QString::fromUtf8(kCameraFailed));
}

bool BarcodeReaderController::cameraPresent() {
  // Being static, it asks the shared module, not a module passed to a reader.
  CameraFactory* factory = CameraModule::shared().factory();
  return factory && factory->cameraPresent();
}

bool BarcodeReaderController::isCameraRunning() const { return camera_ != nullptr; }

QString BarcodeReaderController::message() const { return message_ ? message_->text() : QString(); }

void BarcodeReaderController::showMessage(const QString& text) {
  if (!message_) return;
  message_->setText(text);
  setShowsControls(showsControls_);
  viewDidLayoutSubviews();
}

void BarcodeReaderController::viewDidLayoutSubviews() {
  if (!message_) return;
  const QRect r = view()->rect();
  if (camera_) camera_->preview()->setGeometry(r);
  // Example: a 375 by 667 view puts the message at (24, 477), 327 by 72, and the button at (87,
  // 557), 200 by 40.
  message_->setGeometry(24, r.height() - 190, r.width() - 48, 72);
  pictureButton_->setGeometry((r.width() - 200) / 2, r.height() - 110, 200, 40);
}

void BarcodeReaderController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  // Leaving the screen releases the camera even when nothing was read.
  stopCamera();
}

void BarcodeReaderController::choosePicture() {
  // The file dialog may return after the reader is gone; the guarded pointer then turns the result
  // into nothing.
  QPointer<BarcodeReaderController> self = this;
  choosePictureFile(view(), QString::fromUtf8(kReadPicture), [self](const QString& path) {
    if (self) self->readPictureFile(path);
  });
}

void BarcodeReaderController::readPictureFile(const QString& path) {
  const std::optional<QImage> picture = platform::readPictureFile(path);
  if (!picture) {
    showMessage(QString::fromUtf8(kBadPicture));
    return;
  }
  const std::vector<BarcodeSymbol> found = decoder_.decodeImage(*picture);
  if (found.empty()) {
    showMessage(QString::fromUtf8(kNoBarcode));
    return;
  }
  deliver(found);
}

void BarcodeReaderController::cameraGreyFrame(const unsigned char* luma, int width, int height, int bytesPerLine) {
  // Frames can still arrive between deliver and the session's deletion; they are dropped here
  // before decoding.
  if (delivered_) return;
  const std::vector<BarcodeSymbol> found = decoder_.decodeGrey(luma, width, height, bytesPerLine);
  if (!found.empty()) deliver(found);
}

void BarcodeReaderController::cameraImageFrame(const QImage& frame) {
  if (delivered_) return;
  const std::vector<BarcodeSymbol> found = decoder_.decodeImage(frame);
  if (!found.empty()) deliver(found);
}

void BarcodeReaderController::deliver(const std::vector<BarcodeSymbol>& results) {
  // A frame and a picture result might both arrive; this flag makes sure the delegate hears only
  // once.
  if (delivered_) return;
  delivered_ = true;
  stopCamera();
  // The camera is stopped before the delegate runs, so a delegate that dismisses the reader finds
  // no camera running.
  if (delegate_) delegate_->imagePickerController(*this, results);
}

}  // namespace platform
