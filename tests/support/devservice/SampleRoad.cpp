/*
 * Answers the shipment operations by dispatching on businessType to private handlers that read and
 * write the shared Store: members for sign-in and the membership check, addresses for the default
 * sender, and orders for placing and finding. The constructor seeds the provider table from the
 * sample companies, and learnProviders can add to it. When an order is placed, the table supplies
 * the company's name and phone. learnProviders, knowsProvider and provider lock mutex_ around the
 * table. handlerOver puts answer() in front of a previous handler, so any operation answer()
 * declines falls through to it.
 */
#include "support/devservice/SampleRoad.h"

#include "support/devservice/RequestFields.h"
#include "support/devservice/store/SampleCompanies.h"
#include "support/devservice/store/Store.h"

namespace devservice {

namespace {

// What a placed order must name, with the refusal for each missing value.
const std::pair<const char*, const char*> kRequired[] = {
    {"memberId", "请先登录"},           {"providerId", "请选择快递服务商"},
    {"postname", "请选择寄件人信息"},   {"postmobileNo", "请选择寄件人信息"},
    {"acceptancename", "请选择收件人信息"}, {"acceptancemobileNo", "请选择收件人信息"},
    {"goodType", "请选择物品类别"},     {"goodWeight", "请选择物品重量"},
};

}  // namespace

// Shared by the road, address book, share and wallet handlers. An empty memberId is refused
// without asking the store, so an absent field and an unknown id get the same login refusal.
std::optional<Reply> refuseUnlessMember(const Store& store, const Json& operation) {
  const std::string memberId = text(operation, "memberId");
  if (memberId.empty() || !store.members().exists(memberId)) return Reply::failure("请先登录");
  return std::nullopt;
}

// Seeds providers_ from the built-in sample companies; learnProviders later adds entries or
// overwrites them by id.
SampleRoad::SampleRoad(Store& store) : store_(store) {
  for (const sample::Company& c : sample::kCompanies) providers_[c.id] = {c.name, c.tel};
}

// Walks fixture[code].Data[*].list[*] for both codes and skips any level that is missing or of the
// wrong JSON type instead of failing, so a partial fixture still teaches what it has. Entries
// without a providerId are skipped. A repeated id keeps the last name and phone seen, and 1022 is
// read after 1016.
void SampleRoad::learnProviders(const Json& fixture) {
  std::lock_guard lock(mutex_);
  for (const char* code : {"1016", "1022"}) {
    const Json* entry = json::find(fixture, code);
    const Json* data = entry && entry->is_object() ? json::find(*entry, "Data") : nullptr;
    if (!data || !data->is_array()) continue;
    for (const Json& section : *data) {
      const Json* list = section.is_object() ? json::find(section, "list") : nullptr;
      if (!list || !list->is_array()) continue;
      for (const Json& p : *list)
        if (p.is_object() && !text(p, "providerId").empty())
          providers_[text(p, "providerId")] = {text(p, "providerName"), text(p, "providerTel")};
    }
  }
}

bool SampleRoad::knowsProvider(const std::string& providerId) const {
  std::lock_guard lock(mutex_);
  return providers_.count(providerId) != 0;
}

// An unknown id still yields a usable pair: the generic company label and an empty phone. Placing
// an order with an unlearnt provider therefore still succeeds.
std::pair<std::string, std::string> SampleRoad::provider(const std::string& providerId) const {
  std::lock_guard lock(mutex_);
  const auto it = providers_.find(providerId);
  return it != providers_.end() ? it->second : std::pair<std::string, std::string>{"快递公司", ""};
}

// Returning nullopt instead of a failure lets handlerOver hand the operation to the previous
// handler.
std::optional<Reply> SampleRoad::answer(const Json& op) {
  const std::string code = text(op, "businessType");
  if (code == "1002") return signIn(op);
  if (code == "1056") return defaultSender(op);
  if (code == "1023") return goodsList(op);
  if (code == "1028") return place(op);
  if (code == "1030") return detail(op);
  if (code == "1031") return shipments(op);
  if (code == "1029") return cancel(op);
  if (code == "1064") return waybillNumber(op);
  if (code == "1032") return remark(op);
  return std::nullopt;
}

Handler SampleRoad::handlerOver(Handler previous) {
  return chainHandlers([this](const Json& op) { return answer(op); }, std::move(previous));
}

Reply SampleRoad::signIn(const Json& op) const {
  const std::string landType = text(op, "landType");
  // WeChat and QQ accounts are not bound to members yet: a sign-in through
  // either is the sample member's, as a bound account.
  const std::optional<Json> member =
      landType == "1" || landType == "2" ? store_.members().record(kMemberId)
                                         : store_.members().signIn(text(op, "mobileNo"), text(op, "password"));
  // Both the bound-account lookup and the password check report a miss as nullopt, so an unknown
  // number and a wrong password get the same refusal.
  if (!member) return Reply::failure(kWrongPassword);
  Json record = *member;
  // Only the returned copy is marked as bound; the stored record is left as it was.
  record["IsBinding"] = 1;
  return Reply::success(record);
}

Reply SampleRoad::defaultSender(const Json& op) const {
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  const std::optional<Json> sender = store_.addresses().defaultSender(text(op, "memberId"));
  // A member with no default sender still gets success, with an empty payload.
  return sender ? Reply::success(*sender) : Reply::success();
}

Reply SampleRoad::goodsList(const Json& op) const {
  const std::string type = text(op, "typeId");
  // The provider is only checked for presence, never looked up. typeId "1" picks the categories
  // and "2" the weights.
  if (text(op, "providerId").empty()) return Reply::failure("请选择快递服务商");
  if (type == "1") return Reply::success(Json{{"list", {"文件", "数码产品", "日用品", "服饰鞋包", "食品", "其他"}}});
  if (type == "2") return Reply::success(Json{{"list", {"1kg以内", "1-3kg", "3-5kg", "5-10kg", "10kg以上"}}});
  return Reply::failure("未知的类型");
}

Reply SampleRoad::place(const Json& op) {
  // Fields are checked in kRequired order before the member lookup. A request missing memberId
  // gets the login refusal from the first entry, and one missing only the receiver's name gets the
  // receiver refusal.
  for (const auto& [key, refusal] : kRequired)
    if (text(op, key).empty()) return Reply::failure(refusal);
  if (std::optional<Reply> refusal = refuseUnlessMember(store_, op)) return *refusal;
  // One timestamp serves both createDate and the first tracking entry, so the two always match.
  const std::string created = nowText();
  const auto [providerName, providerTel] = provider(text(op, "providerId"));
  // A new order starts awaiting pick-up (status "0") with a fixed amount and empty waybill, check
  // and pay codes. The store assigns the orderId.
  Json order{{"providerId", text(op, "providerId")},
             {"providerName", providerName},
             {"providerTel", providerTel},
             {"status", "0"},
             {"createDate", created},
             {"isVL", "1"},
             {"expressNum", ""},
             {"remarks", text(op, "comments")},
             {"amount", "12.00"},
             {"checkCode", ""},
             {"payCode", ""},
             {"isUse", "1"}};
  // These fields are copied as text() returns them, with no further check beyond the required ones
  // above.
  for (const char* key : {"postname", "postmobileNo", "postprovince", "postmunicipal", "postcounty", "postdetail",
                          "acceptancename", "acceptancemobileNo", "acceptanceprovince", "acceptancemunicipal",
                          "acceptancecounty", "acceptancedetail", "goodType", "goodWeight"})
    order[key] = text(op, key);
  order["list"] = Json::array({Json{{"state", "订单已提交，等待快递员上门取件"}, {"time", created}}});
  return Reply::success(Json{{"orderId", store_.orders().place(text(op, "memberId"), order)}});
}

Reply SampleRoad::detail(const Json& op) const {
  // The lookup uses member and order together, so another member's orderId reads as missing.
  const std::optional<Json> order = store_.orders().find(text(op, "memberId"), text(op, "orderId"));
  return order ? Reply::success(*order) : Reply::failure("订单不存在");
}

}  // namespace devservice
