#pragma once
// The process-wide receiver of the WeChat client's callbacks for addresses
// handed to it through the oldest incoming-address entry point: it passes
// message, authorisation and card answers and WeChat's own requests to its
// delegate, and shows the result of a payment in an alert. It posts nothing:
// only the application delegate's payment return closes a payment screen.
#include "outside/WeChatClient.h"
#include "platform/WeakDelegate.h"

class WeChatApiManagerDelegate {
 public:
  virtual ~WeChatApiManagerDelegate() = default;
  virtual void managerDidRecvMessageResponse(const outside::WeChatResponse&) {}
  virtual void managerDidRecvAuthResponse(const outside::WeChatResponse&) {}
  virtual void managerDidRecvAddCardResponse(const outside::WeChatResponse&) {}
  virtual void managerDidRecvGetMessageReq(const outside::WeChatRequest&) {}
  virtual void managerDidRecvShowMessageReq(const outside::WeChatRequest&) {}
  virtual void managerDidRecvLaunchFromWXReq(const outside::WeChatRequest&) {}
};

class WeChatApiManager : public outside::WeChatDelegate {
 public:
  static WeChatApiManager& sharedManager();

  WeChatApiManagerDelegate* delegate() const { return delegate_.get(); }
  void setDelegate(WeChatApiManagerDelegate* delegate) { delegate_ = delegate; }

  void onResp(const outside::WeChatResponse& response) override;
  void onReq(const outside::WeChatRequest& request) override;

 private:
  WeChatApiManager() = default;
  platform::WeakDelegate<WeChatApiManagerDelegate> delegate_;
};
