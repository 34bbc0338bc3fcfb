#pragma once
// For tests: one scriptable double of every outside client, installed in
// Clients for the life of this object (the desktop clients come back after).
// The shared EventLog starts empty.
#include "outside/Clients.h"
#include "outside/EventLog.h"
#include "outside/FakeAlipayClient.h"
#include "outside/FakeInstantMessagingClient.h"
#include "outside/FakePushClient.h"
#include "outside/FakeSharingClient.h"
#include "outside/FakeWeChatClient.h"
#include "outside/FakeWeiboClient.h"

namespace outside {

class ScopedFakeClients {
 public:
  ScopedFakeClients();
  ~ScopedFakeClients();
  ScopedFakeClients(const ScopedFakeClients&) = delete;
  ScopedFakeClients& operator=(const ScopedFakeClients&) = delete;

  FakePushClient push;
  FakeInstantMessagingClient im;
  FakeWeChatClient wechat;
  FakeAlipayClient alipay;
  FakeWeiboClient weibo;
  FakeSharingClient sharing;
};

}  // namespace outside
