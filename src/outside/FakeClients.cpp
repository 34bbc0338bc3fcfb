/*
 * The constructor empties the shared EventLog and points every Clients slot at this object's
 * fakes. The destructor installs nullptr in each slot, so later calls reach the desktop clients
 * again.
 */
#include "outside/FakeClients.h"

#include "outside/Clients.h"
#include "outside/EventLog.h"

namespace outside {

ScopedFakeClients::ScopedFakeClients() {
  EventLog::shared().clear();
  Clients::setPush(&push);
  Clients::setIm(&im);
  Clients::setWechat(&wechat);
  Clients::setAlipay(&alipay);
  Clients::setWeibo(&weibo);
  Clients::setSharing(&sharing);
}

ScopedFakeClients::~ScopedFakeClients() {
  Clients::setPush(nullptr);
  Clients::setIm(nullptr);
  Clients::setWechat(nullptr);
  Clients::setAlipay(nullptr);
  Clients::setWeibo(nullptr);
  Clients::setSharing(nullptr);
}

}  // namespace outside
