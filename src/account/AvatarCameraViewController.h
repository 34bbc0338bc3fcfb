#pragma once
// Takes an avatar with the camera: the camera's picture fills the screen and
// "拍照" keeps the frame shown at that moment, cropped square; "取消" takes
// nothing. Presented modally; it dismisses itself either way. A machine
// without a camera (or without the camera module) gets a plain message.
#include "platform/Camera.h"
#include "platform/ViewController.h"

#include <QImage>

#include <functional>
#include <memory>

class QLabel;

namespace platform {
class Button;
}

class AvatarCameraViewController : public platform::ViewController, private platform::CameraEvents {
  Q_OBJECT
 public:
  static constexpr const char* kNoCamera = "这台设备没有可用的摄像头";

  // Whether the machine offers a camera (loads the camera module).
  static bool cameraPresent();

  // taken gets the square picture after the screen has gone.
  explicit AvatarCameraViewController(std::function<void(const QImage&)> taken);
  ~AvatarCameraViewController() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void viewWillDisappear(bool animated) override;

  void takePicture();
  void cancel();

 private:
  void cameraGreyFrame(const unsigned char* luma, int width, int height, int bytesPerLine) override;
  void cameraImageFrame(const QImage& frame) override;
  void cameraFailed(const QString& why) override;

  std::function<void(const QImage&)> taken_;
  std::unique_ptr<platform::CameraSession> camera_;
  QImage lastFrame_;
  QLabel* message_ = nullptr;
  platform::Button* shutter_ = nullptr;
  platform::Button* cancel_ = nullptr;
};
