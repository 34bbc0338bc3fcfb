#pragma once
// The camera module: the default camera over Qt Multimedia, its preview and
// its frames turned into what the decoder reads. It uses nothing of the
// program but platform/Camera.h, so it carries no second copy of the platform
// library's state.
#include "platform/Camera.h"

#include <QObject>

namespace platform {

class QtCameraPlugin : public QObject, public CameraFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelkoCameraFactory_iid)
  Q_INTERFACES(platform::CameraFactory)
 public:
  bool cameraPresent() override;
  std::unique_ptr<CameraSession> start(QWidget* parent, CameraEvents& events) override;
};

}  // namespace platform
