/*
 * Shows a full-screen camera preview from which the member takes an avatar. viewDidLoad builds the
 * message, shutter and cancel controls and starts a camera session from the camera module's
 * factory, passing this object as the receiver of its events. The frame callbacks keep a deep copy
 * of the newest frame in lastFrame_. The shutter crops that frame square, stops the session and
 * hands the picture to taken_ only once dismissal has finished. With no factory, no session or a
 * reported failure, the message shows kNoCamera and the shutter stays disabled.
 */
#include "account/AvatarCameraViewController.h"

#include "account/AvatarPicture.h"
#include "platform/AppStyle.h"
#include "platform/Button.h"
#include "platform/CameraModule.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "shell/ScreenLook.h"

#include <QLabel>
#include <QPointer>

bool AvatarCameraViewController::cameraPresent() {
  platform::CameraFactory* factory = platform::CameraModule::shared().factory();
  // The factory can be null when the module is not available, so the check comes before the call
  // through it.
  return factory && factory->cameraPresent();
}

AvatarCameraViewController::AvatarCameraViewController(std::function<void(const QImage&)> taken)
    : taken_(std::move(taken)) {}

AvatarCameraViewController::~AvatarCameraViewController() = default;

void AvatarCameraViewController::viewDidLoad() {
  view()->setStyleSheet(QStringLiteral("background: black;"));
  message_ = new platform::Label(view());
  message_->setAlignment(Qt::AlignCenter);
  message_->setWordWrap(true);
  message_->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
  message_->setFont(platform::style::font(15));
  shutter_ = filledButton(QStringLiteral("拍照"), view());
  shutter_->addTarget([this] { takePicture(); });
  cancel_ = platform::Button::withTitle(QStringLiteral("取消"), [this] { cancel(); }, view());
  cancel_->setTitleColor(Qt::white);
  // start gets *this as its event receiver; it may return null, and camera_ then stays null.
  if (platform::CameraFactory* factory = platform::CameraModule::shared().factory())
    camera_ = factory->start(view(), *this);
  // The preview is created after the buttons and label, so lower() moves it beneath them.
  if (camera_) camera_->preview()->lower();
  else message_->setText(QString::fromUtf8(kNoCamera));
  shutter_->setEnabled(camera_ != nullptr);
}

void AvatarCameraViewController::viewDidLayoutSubviews() {
  // message_ is null until viewDidLoad has run, so a layout pass before that does nothing.
  if (!message_) return;
  const QRect r = view()->rect();
  if (camera_) camera_->preview()->setGeometry(r);
  message_->setGeometry(24, r.height() / 2 - 40, r.width() - 48, 80);
  shutter_->setGeometry((r.width() - 120) / 2, r.height() - 90, 120, 42);
  cancel_->setGeometry(16, r.height() - 86, 70, 34);
}

void AvatarCameraViewController::viewWillDisappear(bool animated) {
  ViewController::viewWillDisappear(animated);
  if (camera_) camera_->stop();
}

void AvatarCameraViewController::takePicture() {
  // Before any frame has arrived the shutter does nothing.
  if (lastFrame_.isNull()) return;
  const QImage picture = account::squareAvatar(lastFrame_);
  if (camera_) camera_->stop();
  // The completion captures copies of the callback and the picture, not this, so it does not reach
  // into the controller after dismissal.
  auto taken = taken_;
  dismissViewController(true, [taken, picture] {
    if (taken) taken(picture);
  });
}

void AvatarCameraViewController::cancel() { dismissViewController(true); }

void AvatarCameraViewController::cameraGreyFrame(const unsigned char* luma, int width, int height, int bytesPerLine) {
  // A QImage built over a raw buffer does not own it; copy() gives lastFrame_ its own pixels so it
  // outlives the camera's buffer.
  lastFrame_ = QImage(luma, width, height, bytesPerLine, QImage::Format_Grayscale8).copy();
}

void AvatarCameraViewController::cameraImageFrame(const QImage& frame) { lastFrame_ = frame.copy(); }

void AvatarCameraViewController::cameraFailed(const QString& why) {
  qCInfo(lcApp) << "avatar camera failed:" << why;
  // Stopped, not deleted: the session is still calling.
  if (camera_) camera_->stop();
  // Clearing the frame makes a later takePicture return early.
  lastFrame_ = QImage();
  if (message_) message_->setText(QString::fromUtf8(kNoCamera));
  if (shutter_) shutter_->setEnabled(false);
}
