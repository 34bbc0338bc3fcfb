// What the member does with placed orders: the shipments by state, cancelling,
// the waybill number and the remark.
#include "support/devservice/SampleRoad.h"

#include "support/devservice/RequestFields.h"
#include "support/devservice/store/SampleCompanies.h"
#include "support/devservice/store/Store.h"

#include <algorithm>

namespace devservice {

// Pages the member's orders of one status. A pageIndex below 1 becomes 1, and with ten rows a
// page, page 3 starts at offset 20.
Reply SampleRoad::shipments(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::string status = text(op, "status");
  // Only statuses "0" to "3" pass; an absent status is refused as well.
  if (status != "0" && status != "1" && status != "2" && status != "3") return Reply::failure("订单状态不正确");
  const long long pageIndex = std::max<long long>(1, json::intValue(op, "pageIndex", 1));
  Orders::Page found =
      store_.orders().page(text(op, "memberId"), status, (pageIndex - 1) * kShipmentPageSize, kShipmentPageSize);
  // providerColor is added to the returned rows only, not stored.
  for (Json& row : found.rows) row["providerColor"] = sample::providerColor(text(row, "providerId"));
  // Ceiling division: 21 orders give (21 + 9) / 10 = 3 pages, and no orders give 0.
  const long long pageTotal = (found.total + kShipmentPageSize - 1) / kShipmentPageSize;
  return Reply::success(Json{{"pageIndex", pageIndex}, {"pageTotal", pageTotal}, {"list", found.rows}});
}

Reply SampleRoad::cancel(const Json& op) {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  // The store decides whether an order can be cancelled. A false result covers both an unknown
  // order and one no longer awaiting pick-up.
  if (!store_.orders().cancel(text(op, "memberId"), text(op, "orderId"), nowText()))
    return Reply::failure("订单不存在或已不能取消");
  return Reply::success();
}

Reply SampleRoad::waybillNumber(const Json& op) {
  const std::string number = text(op, "expressNum");
  if (number.empty()) return Reply::failure("运单号不能为空");
  // The waybill is set by orderId alone, without memberId.
  if (!store_.orders().setExpressNum(text(op, "orderId"), number)) return Reply::failure("订单不存在");
  return Reply::success();
}

Reply SampleRoad::remark(const Json& op) {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::string remarks = text(op, "remark");
  if (!store_.orders().setRemarks(text(op, "memberId"), text(op, "orderId"), remarks))
    return Reply::failure("订单不存在");
  // The reply echoes the remark as sent; an empty remark is accepted.
  return Reply::success(Json{{"remark", remarks}});
}

}  // namespace devservice
