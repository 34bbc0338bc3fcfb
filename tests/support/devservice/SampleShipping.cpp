/*
 * Serves the address book. answer() claims four businessType codes, then checks the member and a
 * roleType of "1" or "2" once for all of them before dispatching, so the private handlers assume
 * both. roleOf maps roleType "1" to the member's own addresses and anything else to recipients.
 * addressOf gathers the six required fields for add and edit. All data lives in the store's
 * addresses; the object holds only a reference to the Store.
 */
#include "support/devservice/SampleShipping.h"

#include "support/devservice/RequestFields.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/store/Store.h"

#include <algorithm>

namespace devservice {

namespace {

constexpr const char* kAddressKeys[] = {"name", "mobileNo", "province", "municipal", "county", "detail"};

// Anything other than "1" means recipient; answer() has already refused values other than "1" and
// "2".
Addresses::Role roleOf(const Json& op) { return text(op, "roleType") == "1" ? Addresses::Own : Addresses::Recipient; }

}  // namespace

SampleShipping::SampleShipping(Store& store) : store_(store) {}

Handler SampleShipping::handler() {
  // Unlike the other handlers, this one chains to nothing, so operations it declines yield
  // nullopt.
  return [this](const Json& operation) { return answer(operation); };
}

std::vector<Json> SampleShipping::addresses(const std::string& roleType) const {
  // Always reads the sample member's book, not a member named by a request.
  return store_.addresses().list(sample::kMemberId, roleType == "1" ? Addresses::Own : Addresses::Recipient);
}

std::optional<Reply> SampleShipping::answer(const Json& operation) {
  const std::string code = text(operation, "businessType");
  if (code != "1024" && code != "1025" && code != "1026" && code != "1027") return std::nullopt;
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, operation)) return *refusal;
  const std::string role = text(operation, "roleType");
  if (role != "1" && role != "2") return Reply::failure("地址类型不正确");
  if (code == "1024") return page(operation);
  if (code == "1025") return add(operation);
  if (code == "1027") return edit(operation);
  // Only 1026 can reach here, since the first check admitted just the four codes.
  return remove(operation);
}

Reply SampleShipping::page(const Json& op) const {
  // The search text is used only when searchType is "1"; otherwise the page is unfiltered.
  const std::string search = text(op, "searchType") == "1" ? text(op, "search") : "";
  const long long pageIndex = std::max<long long>(1, json::intValue(op, "pageIndex", 1));
  const Addresses::Page found =
      store_.addresses().page(text(op, "memberId"), roleOf(op), search, (pageIndex - 1) * kPageSize, kPageSize);
  // pageTotal never drops below 1: an empty book still reports one page, and 25 addresses give 3.
  const long long pageTotal = std::max<long long>(1, (found.total + kPageSize - 1) / kPageSize);
  return Reply::success(Json{{"pageIndex", pageIndex}, {"pageTotal", pageTotal}, {"list", found.rows}});
}

std::optional<Json> SampleShipping::addressOf(const Json& op) {
  Json address = Json::object();
  for (const char* key : kAddressKeys) {
    // The first empty field aborts with nullopt, so a partial address is never stored.
    if (text(op, key).empty()) return std::nullopt;
    address[key] = text(op, key);
  }
  return address;
}

Reply SampleShipping::add(const Json& op) {
  const std::optional<Json> address = addressOf(op);
  if (!address) return Reply::failure("地址信息不完整");
  // Only isDefault "1" marks the new address as the default.
  store_.addresses().add(text(op, "memberId"), roleOf(op), *address, text(op, "isDefault") == "1");
  return Reply::success();
}

Reply SampleShipping::edit(const Json& op) {
  const std::optional<Json> address = addressOf(op);
  if (!address) return Reply::failure("地址信息不完整");
  if (!store_.addresses().update(text(op, "memberId"), roleOf(op), text(op, "addressId"), *address,
                                 text(op, "isDefault") == "1"))
    return Reply::failure("地址不存在或已删除");
  return Reply::success();
}

Reply SampleShipping::remove(const Json& op) {
  if (!store_.addresses().remove(text(op, "memberId"), roleOf(op), text(op, "addressId")))
    return Reply::failure("地址不存在或已删除");
  return Reply::success();
}

}  // namespace devservice
