#pragma once
// Installs a replacement for a process-wide service (scheduler, transport,
// alert presenter) for the life of a scope; tests use it.
namespace platform {

template <class Service>
class ScopedInstance {
 public:
  explicit ScopedInstance(Service& replacement) { Service::setInstance(&replacement); }
  ~ScopedInstance() { Service::setInstance(nullptr); }
  ScopedInstance(const ScopedInstance&) = delete;
  ScopedInstance& operator=(const ScopedInstance&) = delete;
};

}  // namespace platform
