#pragma once
// Delegates are held weakly, as the phone platform holds them. When the
// delegate is also a QObject (every screen is), its death is noticed and the
// callback is skipped instead of calling into a destroyed object.
#include <QObject>
#include <QPointer>

namespace platform {

template <typename T>
class WeakDelegate {
 public:
  WeakDelegate() = default;
  WeakDelegate(T* d) { reset(d); }  // NOLINT: assignment from a raw delegate is the point
  WeakDelegate& operator=(T* d) {
    reset(d);
    return *this;
  }

  T* get() const {
    if (!raw_) return nullptr;
    if (guarded_ && !guard_) return nullptr;
    return raw_;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }

 private:
  void reset(T* d) {
    raw_ = d;
    auto* obj = dynamic_cast<QObject*>(d);
    guard_ = obj;
    guarded_ = obj != nullptr;
  }
  T* raw_ = nullptr;
  QPointer<QObject> guard_;
  bool guarded_ = false;
};

}  // namespace platform
