#pragma once
// The location module: the desktop locator over Qt Positioning's default
// position source. It uses nothing of the program but platform/Location.h,
// so it carries no second copy of the platform library's state.
#include "platform/Location.h"

#include <QObject>

namespace platform {

class QtLocationPlugin : public QObject, public LocatorFactory {
  Q_OBJECT
  Q_PLUGIN_METADATA(IID VelkoLocatorFactory_iid)
  Q_INTERFACES(platform::LocatorFactory)
 public:
  std::unique_ptr<Locator> createLocator() override;
};

}  // namespace platform
