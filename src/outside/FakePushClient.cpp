/*
 * logIn sets the id that registrationID returns, then posts kPushNetworkDidLoginNotification
 * through the default notification center.
 */
#include "outside/FakePushClient.h"

#include "platform/NotificationCenter.h"

namespace outside {

void FakePushClient::logIn(const std::string& id) {
  registrationId = id;
  platform::NotificationCenter::defaultCenter().post(kPushNetworkDidLoginNotification);
}

}  // namespace outside
