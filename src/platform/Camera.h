#pragma once
// What the barcode reader asks of the camera, and what the camera tells it.
// The camera (Qt Multimedia) lives in a module of its own that CameraModule
// loads when the reader first opens it, so that a start without scanning
// never loads Qt Multimedia. Only this header is shared between the program
// and the module: keep it free of code.
#include <QImage>
#include <QString>
#include <QtPlugin>

#include <memory>

class QWidget;

namespace platform {

// The reader's side: frames as the decoder takes them, and the camera's end.
class CameraEvents {
 public:
  virtual ~CameraEvents() = default;
  // A frame whose first plane is its luma, one byte a pixel, valid during the call.
  virtual void cameraGreyFrame(const unsigned char* luma, int width, int height, int bytesPerLine) = 0;
  // A frame in any other format, converted.
  virtual void cameraImageFrame(const QImage& frame) = 0;
  // The camera failed and has stopped; no frames follow.
  virtual void cameraFailed(const QString& why) = 0;
};

// A running camera shown in its preview widget. Deleting it stops the camera
// and deletes the widget.
class CameraSession {
 public:
  virtual ~CameraSession() = default;
  virtual QWidget* preview() const = 0;
  // Stops the camera and hides its preview; no events follow.
  virtual void stop() = 0;
};

// The module's entry. Its events outlive the session it starts.
class CameraFactory {
 public:
  virtual ~CameraFactory() = default;
  virtual bool cameraPresent() = 0;
  // Starts the default camera with its preview under parent; null when the
  // machine has none.
  virtual std::unique_ptr<CameraSession> start(QWidget* parent, CameraEvents& events) = 0;
};

}  // namespace platform

#define VelkoCameraFactory_iid "org.velko.CameraFactory/1"
Q_DECLARE_INTERFACE(platform::CameraFactory, VelkoCameraFactory_iid)
