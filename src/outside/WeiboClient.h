#pragma once
// The Weibo client: only its return-URL handler is called; sign-in and sharing
// to Weibo go through the sharing client.
#include "platform/Json.h"

#include <QUrl>

#include <memory>

namespace outside {

// Receiver of what a Weibo return URL carries; both are optional to handle.
class WeiboDelegate {
 public:
  virtual ~WeiboDelegate() = default;
  virtual void didReceiveWeiboRequest(const Json& request) {}
  virtual void didReceiveWeiboResponse(const Json& response) {}
};

class WeiboClient {
 public:
  virtual ~WeiboClient() = default;
  // True when the URL was Weibo's and was handled.
  bool handleOpenURL(const QUrl& url, WeiboDelegate* receiver);

 protected:
  virtual bool doHandleOpenURL(const QUrl& url, WeiboDelegate* receiver) = 0;
};

// This platform has no Weibo application: every URL is answered false.
std::unique_ptr<WeiboClient> makeDesktopWeiboClient();

}  // namespace outside
