#pragma once
// The way to the current client of each outside service. Each starts as the
// desktop implementation; a test installs its own and later restores the
// desktop one by installing nullptr.
namespace outside {

class PushClient;
class InstantMessagingClient;
class WeChatClient;
class AlipayClient;
class WeiboClient;
class SharingClient;

class Clients {
 public:
  static PushClient& push();
  static InstantMessagingClient& im();
  static WeChatClient& wechat();
  static AlipayClient& alipay();
  static WeiboClient& weibo();
  static SharingClient& sharing();

  // Installs a client (not owned; it must outlive its use); nullptr restores the desktop one.
  static void setPush(PushClient* client);
  static void setIm(InstantMessagingClient* client);
  static void setWechat(WeChatClient* client);
  static void setAlipay(AlipayClient* client);
  static void setWeibo(WeiboClient* client);
  static void setSharing(SharingClient* client);
};

}  // namespace outside
