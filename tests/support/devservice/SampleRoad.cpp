#include "support/devservice/SampleRoad.h"

#include "support/devservice/SampleShipping.h"

#include <QDateTime>

namespace devservice {

namespace {

std::string text(const Json& op, const char* key) { return json::stringValue(op, key); }

std::string now() {
  return QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toStdString();
}

Json step(const char* state, const char* time) { return Json{{"state", state}, {"time", time}}; }

// What a placed order must name, with the refusal for each missing value.
const std::pair<const char*, const char*> kRequired[] = {
    {"memberId", "请先登录"},           {"providerId", "请选择快递服务商"},
    {"postname", "请选择寄件人信息"},   {"postmobileNo", "请选择寄件人信息"},
    {"acceptancename", "请选择收件人信息"}, {"acceptancemobileNo", "请选择收件人信息"},
    {"goodType", "请选择物品类别"},     {"goodWeight", "请选择物品重量"},
};

}  // namespace

SampleRoad::SampleRoad(const SampleShipping* book) : book_(book) {
  providers_ = {{"2", {"百世快递", "95320"}},   {"5", {"德邦快递", "95353"}},
                {"9", {"顺丰速运", "95338"}},   {"12", {"圆通速递", "95554"}},
                {"14", {"中通快递", "95311"}}};
  seedOrders();
}

void SampleRoad::seedOrders() {
  Json base{{"providerId", "9"},          {"providerName", "顺丰速运"},     {"providerTel", "95338"},
            {"postname", "张小明"},       {"postmobileNo", "13800138000"}, {"postprovince", "广东省"},
            {"postmunicipal", "深圳市"},  {"postcounty", "南山区"},       {"postdetail", "科技园科苑路15号"},
            {"acceptancename", "李华"},   {"acceptancemobileNo", "13912345678"},
            {"acceptanceprovince", "上海市"}, {"acceptancemunicipal", "上海市"},
            {"acceptancecounty", "浦东新区"}, {"acceptancedetail", "世纪大道100号"},
            {"goodType", "数码产品"},     {"goodWeight", "1-3kg"},         {"isVL", "1"},
            {"amount", "18.00"},          {"checkCode", "628431"},         {"payCode", "Q20241201883"},
            {"isUse", "2"}};
  Json transit = base;
  transit.update(Json{{"orderId", "VL202412010001"}, {"status", "1"}, {"createDate", "2024-12-01 09:12:40"},
                      {"expressNum", "SF1402837465512"}, {"remarks", "易碎品，轻拿轻放"},
                      {"list", Json::array({step("快件已到达【上海浦东集散中心】", "2024-12-02 06:41:09"),
                                            step("快件已从【深圳南山转运中心】发出", "2024-12-01 21:03:52"),
                                            step("快递员已取件", "2024-12-01 10:27:15"),
                                            step("订单已提交，等待快递员上门取件", "2024-12-01 09:12:40")})}});
  Json signed_ = base;
  signed_.update(Json{{"orderId", "VL202411200002"}, {"status", "2"}, {"createDate", "2024-11-20 15:30:02"},
                      {"expressNum", "SF1402711093847"}, {"remarks", ""}, {"isUse", "2"},
                      {"list", Json::array({step("已签收，签收人：本人", "2024-11-22 11:05:33"),
                                            step("快件正在派送中", "2024-11-22 08:20:10"),
                                            step("快递员已取件", "2024-11-20 16:02:45")})}});
  Json expired = base;
  expired.update(Json{{"orderId", "VL202411150003"}, {"status", "3"}, {"createDate", "2024-11-15 18:44:20"},
                      {"expressNum", ""}, {"remarks", "周末上门"}, {"isUse", "3"},
                      {"list", Json::array({step("订单已取消", "2024-11-15 19:02:11"),
                                            step("订单已提交，等待快递员上门取件", "2024-11-15 18:44:20")})}});
  for (Json* o : {&transit, &signed_, &expired}) orders_[text(*o, "orderId")] = *o;
}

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

std::optional<Reply> SampleRoad::answer(const Json& op) {
  const std::string code = text(op, "businessType");
  if (code == "1002") return signIn(op);
  if (code == "1056") return defaultSender();
  if (code == "1023") return goodsList(op);
  if (code == "1028") return place(op);
  if (code == "1030") return detail(op);
  return std::nullopt;
}

Handler SampleRoad::handlerOver(Handler previous) {
  return [this, previous = std::move(previous)](const Json& op) -> std::optional<Reply> {
    if (std::optional<Reply> reply = answer(op)) return reply;
    return previous ? previous(op) : std::nullopt;
  };
}

Json SampleRoad::order(const std::string& orderId) const {
  std::lock_guard lock(mutex_);
  const auto it = orders_.find(orderId);
  return it == orders_.end() ? Json() : it->second;
}

Reply SampleRoad::signIn(const Json& op) const {
  if (text(op, "landType") == "1" && (text(op, "mobileNo").empty() || text(op, "password").empty()))
    return Reply::failure("手机号或密码错误");
  const std::string mobile = text(op, "mobileNo").empty() ? "13800138000" : text(op, "mobileNo");
  return Reply::success(Json{{"memberId", kMemberId},
                             {"hx_userId", "vlk" + mobile},
                             {"hx_userPwd", "dev-im-8a3d"},
                             {"isVL", "2"},
                             {"memberName", "张小明"},
                             {"imgUrl", "{baseUrl}/static/avatar.jpeg"},
                             {"mobileNo", mobile},
                             {"sex", "1"},
                             {"shareNo", "VK8A3D"},
                             {"IsBinding", 1}});
}

Reply SampleRoad::defaultSender() const {
  if (book_)
    for (const Json& address : book_->addresses("1"))
      if (json::intValue(address, "IsDefault") == 1) return Reply::success(address);
  return Reply::success(Json{{"id", "1"},
                             {"name", "张小明"},
                             {"mobileNo", "13800138000"},
                             {"province", "广东省"},
                             {"municipal", "深圳市"},
                             {"county", "南山区"},
                             {"detail", "科技园科苑路15号"},
                             {"IsDefault", "1"}});
}

Reply SampleRoad::goodsList(const Json& op) const {
  const std::string type = text(op, "typeId");
  if (text(op, "providerId").empty()) return Reply::failure("请选择快递服务商");
  if (type == "1") return Reply::success(Json{{"list", {"文件", "数码产品", "日用品", "服饰鞋包", "食品", "其他"}}});
  if (type == "2") return Reply::success(Json{{"list", {"1kg以内", "1-3kg", "3-5kg", "5-10kg", "10kg以上"}}});
  return Reply::failure("未知的类型");
}

Reply SampleRoad::place(const Json& op) {
  for (const auto& [key, refusal] : kRequired)
    if (text(op, key).empty()) return Reply::failure(refusal);
  std::lock_guard lock(mutex_);
  const std::string created = now();
  const std::string orderId =
      "VL" + QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd")).toStdString() +
      QStringLiteral("%1").arg(100 + nextOrder_++, 4, 10, QLatin1Char('0')).toStdString();
  const auto provider = providers_.find(text(op, "providerId"));
  Json order{{"orderId", orderId},
             {"providerId", text(op, "providerId")},
             {"providerName", provider != providers_.end() ? provider->second.first : "快递公司"},
             {"providerTel", provider != providers_.end() ? provider->second.second : ""},
             {"status", "0"},
             {"createDate", created},
             {"isVL", "1"},
             {"expressNum", ""},
             {"remarks", text(op, "comments")},
             {"amount", "12.00"},
             {"checkCode", ""},
             {"payCode", ""},
             {"isUse", "1"}};
  for (const char* key : {"postname", "postmobileNo", "postprovince", "postmunicipal", "postcounty", "postdetail",
                          "acceptancename", "acceptancemobileNo", "acceptanceprovince", "acceptancemunicipal",
                          "acceptancecounty", "acceptancedetail", "goodType", "goodWeight"})
    order[key] = text(op, key);
  order["list"] = Json::array({Json{{"state", "订单已提交，等待快递员上门取件"}, {"time", created}}});
  orders_[orderId] = order;
  return Reply::success(Json{{"orderId", orderId}});
}

Reply SampleRoad::detail(const Json& op) const {
  std::lock_guard lock(mutex_);
  const auto it = orders_.find(text(op, "orderId"));
  if (it == orders_.end()) return Reply::failure("订单不存在");
  return Reply::success(it->second);
}

}  // namespace devservice
