#pragma once
// Sends a notification to devices through the MQTT broker the configuration
// names ("push.broker", host:port), as the real service sends through its
// push service: one message (QoS 1) on "velko/push/<registration id>" per
// device. Connects for each send and waits at most a few seconds.
#include "platform/Json.h"

#include <string>
#include <vector>

namespace devservice {

class PushPublisher {
 public:
  // "" when the broker is not configured: sends then fail with a reason.
  explicit PushPublisher(std::string broker) : broker_(std::move(broker)) {}

  const std::string& broker() const { return broker_; }
  // "" when every device was sent the payload; otherwise why not.
  std::string send(const std::vector<std::string>& registrationIds, const Json& payload) const;

 private:
  std::string broker_;
};

}  // namespace devservice
