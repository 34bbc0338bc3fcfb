/*
 * Opens the default camera, shows its preview in a video widget under the caller's parent, and
 * passes each frame to CameraEvents: as the luma plane read in place when the format allows it,
 * otherwise as an image. A Session starts the camera as it is built. A camera error stops the
 * session before it reports the reason, and destroying a session stops it and deletes its preview.
 */
#include "QtCameraPlugin.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QVideoWidget>

namespace platform {

namespace {

// Formats whose first plane is the frame's luma, one byte a pixel: zbar
// reads it in place.
bool lumaFirst(QVideoFrameFormat::PixelFormat f) {
  switch (f) {
    case QVideoFrameFormat::Format_NV12:
    case QVideoFrameFormat::Format_NV21:
    case QVideoFrameFormat::Format_YUV420P:
    case QVideoFrameFormat::Format_YUV422P:
    case QVideoFrameFormat::Format_YV12:
    case QVideoFrameFormat::Format_IMC1:
    case QVideoFrameFormat::Format_IMC2:
    case QVideoFrameFormat::Format_IMC3:
    case QVideoFrameFormat::Format_IMC4:
    case QVideoFrameFormat::Format_Y8:
      return true;
    default:
      return false;
  }
}

// A frame that is invalid or cannot be mapped for reading is dropped. The grey bytes are valid
// only during the call, because the frame is unmapped right after it.
void hand(const QVideoFrame& frame, CameraEvents& events) {
  if (!frame.isValid()) return;
  if (!lumaFirst(frame.pixelFormat())) {
    events.cameraImageFrame(frame.toImage());
    return;
  }
  QVideoFrame mapped(frame);
  if (!mapped.map(QVideoFrame::ReadOnly)) return;
  events.cameraGreyFrame(mapped.bits(0), mapped.width(), mapped.height(), mapped.bytesPerLine(0));
  mapped.unmap();
}

class Session : public CameraSession {
 public:
  Session(const QCameraDevice& device, QWidget* parent, CameraEvents& events)
      : camera_(device), preview_(new QVideoWidget(parent)) {
    session_.setCamera(&camera_);
    session_.setVideoOutput(preview_.data());
    // Both lambdas hold events by reference, so it must outlive the session. With the preview as
    // context, both connections also end if the parent deletes the widget.
    frames_ = QObject::connect(preview_->videoSink(), &QVideoSink::videoFrameChanged, preview_.data(),
                               [&events](const QVideoFrame& frame) { hand(frame, events); });
    failures_ = QObject::connect(&camera_, &QCamera::errorOccurred, preview_.data(),
                                 [this, &events](QCamera::Error, const QString& why) {
                                   stop();
                                   events.cameraFailed(why);
                                 });
    camera_.start();
  }
  ~Session() override {
    stop();
    // preview_ is a QPointer: if the parent already deleted the widget, this deletes null and does
    // nothing.
    delete preview_.data();
  }
  QWidget* preview() const override { return preview_.data(); }
  void stop() override {
    QObject::disconnect(frames_);
    QObject::disconnect(failures_);
    camera_.stop();
    session_.setVideoOutput(nullptr);
    if (preview_) preview_->hide();
  }

 private:

  QCamera camera_;
  QMediaCaptureSession session_;
  QPointer<QVideoWidget> preview_;
  QMetaObject::Connection frames_;
  QMetaObject::Connection failures_;
};

}  // namespace

bool QtCameraPlugin::cameraPresent() { return !QMediaDevices::videoInputs().isEmpty(); }

std::unique_ptr<CameraSession> QtCameraPlugin::start(QWidget* parent, CameraEvents& events) {
  const QCameraDevice device = QMediaDevices::defaultVideoInput();
  // Without a default camera there is no session, and the caller gets null.
  if (device.isNull()) return nullptr;
  return std::make_unique<Session>(device, parent, events);
}

}  // namespace platform
