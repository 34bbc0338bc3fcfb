/*
 * Records every return URL in the event log, then hands it to the platform's doHandleOpenURL. The
 * desktop variant made here logs a warning and answers false for any URL.
 */
#include "outside/WeiboClient.h"

#include "outside/EventLog.h"
#include "outside/OutsideLog.h"

namespace outside {

bool WeiboClient::handleOpenURL(const QUrl& url, WeiboDelegate* receiver) {
  EventLog::shared().append("weibo.handleOpenURL");
  return doHandleOpenURL(url, receiver);
}

namespace {

class DesktopWeiboClient final : public WeiboClient {
 protected:
  bool doHandleOpenURL(const QUrl&, WeiboDelegate*) override {
    qCWarning(lcOutside) << "Weibo: a return URL arrived, but the Weibo phone app is not available on this desktop; ignored";
    return false;
  }
};

}  // namespace

std::unique_ptr<WeiboClient> makeDesktopWeiboClient() { return std::make_unique<DesktopWeiboClient>(); }

}  // namespace outside
