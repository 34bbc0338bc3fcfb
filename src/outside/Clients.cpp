/*
 * Hands out each outside service's current client through a per-service Slot. A pointer installed
 * by the setters below wins. Otherwise get() uses a desktop client that the service's factory
 * makes on the first get() with nothing installed, and keeps for the rest of the process.
 * Installing nullptr falls back to that desktop client, making it then if it was not made yet.
 */
#include "outside/Clients.h"

#include "outside/AlipayClient.h"
#include "outside/InstantMessagingClient.h"
#include "outside/PushClient.h"
#include "outside/SharingClient.h"
#include "outside/WeChatClient.h"
#include "outside/WeiboClient.h"

#include <memory>

namespace outside {

namespace {

// One slot per service: the desktop client, made on first use, unless a test
// installed another.
template <typename Client, std::unique_ptr<Client> (*makeDesktop)()>
struct Slot {
  // A function-local static, so each Slot instantiation has its own pointer, starting as nullptr.
  static Client*& installed() {
    static Client* client = nullptr;
    return client;
  }
  static Client& get() {
    if (Client* client = installed()) return *client;
    // Made once, at the first get() that finds nothing installed, and never replaced. C++ static
    // initialisation runs it only once even when callers race.
    static const std::unique_ptr<Client> desktop = makeDesktop();
    return *desktop;
  }
};

using PushSlot = Slot<PushClient, &makeDesktopPushClient>;
using ImSlot = Slot<InstantMessagingClient, &makeConfiguredInstantMessagingClient>;
using WeChatSlot = Slot<WeChatClient, &makeDesktopWeChatClient>;
using AlipaySlot = Slot<AlipayClient, &makeDesktopAlipayClient>;
using WeiboSlot = Slot<WeiboClient, &makeDesktopWeiboClient>;
using SharingSlot = Slot<SharingClient, &makeDesktopSharingClient>;

}  // namespace

PushClient& Clients::push() { return PushSlot::get(); }
InstantMessagingClient& Clients::im() { return ImSlot::get(); }
WeChatClient& Clients::wechat() { return WeChatSlot::get(); }
AlipayClient& Clients::alipay() { return AlipaySlot::get(); }
WeiboClient& Clients::weibo() { return WeiboSlot::get(); }
SharingClient& Clients::sharing() { return SharingSlot::get(); }

void Clients::setPush(PushClient* client) { PushSlot::installed() = client; }
void Clients::setIm(InstantMessagingClient* client) { ImSlot::installed() = client; }
void Clients::setWechat(WeChatClient* client) { WeChatSlot::installed() = client; }
void Clients::setAlipay(AlipayClient* client) { AlipaySlot::installed() = client; }
void Clients::setWeibo(WeiboClient* client) { WeiboSlot::installed() = client; }
void Clients::setSharing(SharingClient* client) { SharingSlot::installed() = client; }

}  // namespace outside
