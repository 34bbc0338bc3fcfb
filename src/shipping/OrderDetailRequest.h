#pragma once
// The service's record of one of the member's orders (1030): the order
// detail screen shows it, the payment screens read whether it is paid.
#include "platform/Json.h"

#include <functional>
#include <string>

// Sends 1030 for orderId (written to the log as sent, without an overlay):
// finished gets the payload; a refusal or no answer calls failed (the service
// client has told the member).
void requestOrderDetail(const std::string& orderId, std::function<void(const Json& order)> finished,
                        std::function<void()> failed);
