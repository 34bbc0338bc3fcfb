/*
 * Dispatches the WeChat client's callbacks through one shared instance. Message, authorisation and
 * card responses and WeChat's incoming requests go to the delegate when one is set and are dropped
 * otherwise. Payment responses are instead logged and shown in an alert, whether or not a delegate
 * is set.
 */
#include "money/WeChatApiManager.h"

#include "platform/AlertPresenter.h"
#include "platform/Log.h"

using outside::WeChatRequest;
using outside::WeChatResponse;

WeChatApiManager& WeChatApiManager::sharedManager() {
  // A function-local static, created on first use and kept for the whole process.
  static WeChatApiManager manager;
  return manager;
}

void WeChatApiManager::onResp(const WeChatResponse& response) {
  WeChatApiManagerDelegate* d = delegate_.get();
  switch (response.kind) {
    case WeChatResponse::Kind::SendMessage:
      if (d) d->managerDidRecvMessageResponse(response);
      break;
    case WeChatResponse::Kind::Auth:
      if (d) d->managerDidRecvAuthResponse(response);
      break;
    case WeChatResponse::Kind::AddCard:
      if (d) d->managerDidRecvAddCardResponse(response);
      break;
    case WeChatResponse::Kind::Pay: {
      QString message;
      // Only kSuccess counts as paid. Any other errCode is logged and shown as a failure with its
      // code and text.
      if (response.errCode == outside::WeChatErrorCode::kSuccess) {
        message = QStringLiteral("支付结果：成功！");
        qCInfo(lcApp).noquote() << QStringLiteral("支付成功－PaySuccess，retcode = %1").arg(response.errCode);
      } else {
        message = QStringLiteral("支付结果：失败！retcode = %1, retstr = %2")
                      .arg(response.errCode)
                      .arg(QString::fromStdString(response.errStr));
        qCInfo(lcApp).noquote() << QStringLiteral("错误，retcode = %1, retstr = %2")
                                       .arg(response.errCode)
                                       .arg(QString::fromStdString(response.errStr));
      }
      platform::AlertPresenter::instance().present(
          platform::AlertRequest{"支付结果", message.toStdString(), {"OK"}, 0, nullptr});
      break;
    }
    case WeChatResponse::Kind::Other:
      break;
  }
}

void WeChatApiManager::onReq(const WeChatRequest& request) {
  WeChatApiManagerDelegate* d = delegate_.get();
  // With no delegate set, every incoming request is ignored.
  if (!d) return;
  switch (request.kind) {
    case WeChatRequest::Kind::GetMessage: d->managerDidRecvGetMessageReq(request); break;
    case WeChatRequest::Kind::ShowMessage: d->managerDidRecvShowMessageReq(request); break;
    case WeChatRequest::Kind::LaunchFromWeChat: d->managerDidRecvLaunchFromWXReq(request); break;
    case WeChatRequest::Kind::Other: break;
  }
}
