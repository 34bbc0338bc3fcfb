#pragma once
// The device's current place, as the address form asks for it: one position
// fix, reverse-geocoded to province, city and county names. The desktop
// locator uses Qt Positioning's default position source; a machine without
// one has its location services off. Every locate() ends in exactly one
// answer within a bounded time, never a hang.
#include "platform/ScopedInstance.h"

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>

namespace platform {

struct Placemark {
  QString administrativeArea;  // province
  QString locality;            // city
  QString subLocality;         // county
};

struct LocateResult {
  enum class Outcome {
    Located,         // place holds the first place found
    LocationFailed,  // no fix: error says why
    GeocodeFailed,   // a fix, but no place for it
  };
  Outcome outcome = Outcome::LocationFailed;
  Placemark place;
  QString error;
};

class Locator {
 public:
  virtual ~Locator() = default;
  // Whether the device offers location at all.
  virtual bool locationServicesEnabled() const = 0;
  // Calls done once, on the main thread, unless context is gone by then.
  virtual void locate(QObject* context, std::function<void(const LocateResult&)> done) = 0;

  static Locator& instance();
  // Installs l (not owned); nullptr restores the desktop locator.
  static void setInstance(Locator* l);
};

using ScopedLocator = ScopedInstance<Locator>;

// A locator whose answers a test gives.
class FakeLocator final : public Locator {
 public:
  bool enabled = true;
  bool locationServicesEnabled() const override { return enabled; }
  void locate(QObject* context, std::function<void(const LocateResult&)> done) override;
  // Answers the pending locate(); false when none is pending.
  bool answer(const LocateResult& result);
  bool pending() const { return static_cast<bool>(done_); }

 private:
  QPointer<QObject> context_;
  std::function<void(const LocateResult&)> done_;
};

}  // namespace platform
