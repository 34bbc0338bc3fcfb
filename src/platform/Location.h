#pragma once
// What the program asks of the location module: a desktop locator over Qt
// Positioning, which LocationModule loads when the place is first asked for,
// so that a start that never asks never loads Qt Positioning. Only this
// header and platform/Locator.h are shared between the program and the
// module: keep it free of code.
#include "platform/Locator.h"

#include <QtPlugin>

#include <memory>

namespace platform {

// The module's entry.
class LocatorFactory {
 public:
  virtual ~LocatorFactory() = default;
  virtual std::unique_ptr<Locator> createLocator() = 0;
};

}  // namespace platform

#define VelkoLocatorFactory_iid "org.velko.LocatorFactory/1"
Q_DECLARE_INTERFACE(platform::LocatorFactory, VelkoLocatorFactory_iid)
