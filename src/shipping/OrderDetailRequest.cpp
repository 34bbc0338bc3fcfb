/*
 * Builds the 1030 request from the member id and the order id, logs it redacted, and hands the
 * answer or the failure to the caller's callbacks.
 */
#include "shipping/OrderDetailRequest.h"

#include "platform/Log.h"
#include "service/NetWork.h"

void requestOrderDetail(const std::string& orderId, std::function<void(const Json& order)> finished,
                        std::function<void()> failed) {
  Json request;
  request["businessType"] = "1030";
  request["memberId"] = NetWork::getNetWork().memberId();
  request["orderId"] = orderId;
  qCInfo(lcApp).noquote() << QString::fromStdString(json::dump(platform::redacted(request)));
  NetWork::getNetWork().startRequestWithParam(
      request,
      [finished = std::move(finished)](const Json& payload) {
        // Either callback may be empty, in which case it is skipped.
        if (finished) finished(payload);
      },
      [failed = std::move(failed)](const Json&) {
        if (failed) failed();
      });
}
