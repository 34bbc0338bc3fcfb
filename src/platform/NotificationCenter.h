#pragma once
// Named notifications between screens. An observer belongs to an owner object
// and goes away with it, so a destroyed screen is never called back.
#include "platform/Json.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <string>
#include <vector>

namespace platform {

struct Notification {
  std::string name;
  Json object;    // the posted object (a record, a flag), null when none
  Json userInfo;  // null when none
};

class NotificationCenter {
 public:
  using Handler = std::function<void(const Notification&)>;

  static NotificationCenter& defaultCenter();

  // Handler runs for every post of name while owner lives.
  void addObserver(QObject* owner, const std::string& name, Handler handler);
  // Removes owner's observers of name, or all of its observers when name is empty.
  void removeObserver(QObject* owner, const std::string& name = {});
  void post(const std::string& name, Json object = nullptr, Json userInfo = nullptr);

  std::size_t observerCount(const std::string& name) const;

 private:
  struct Entry {
    std::uint64_t id;
    QPointer<QObject> owner;
    std::string name;
    Handler handler;
  };
  std::vector<Entry> entries_;
  std::uint64_t next_ = 1;
};

}  // namespace platform
