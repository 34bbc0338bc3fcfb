/*
 * Turns one order dictionary into the captions of the detail screen. Each text joins a fixed
 * Chinese label to values read as strings from dic_, and a missing value adds nothing.
 */
#include "shipping/OrderDetailRecord.h"

// Anything other than an object is replaced by an empty one, so every reader below can look up
// keys without checking the type.
OrderDetailRecord::OrderDetailRecord(Json dic) : dic_(dic.is_object() ? std::move(dic) : Json::object()) {}

QString OrderDetailRecord::providerNameText() const { return text("providerName"); }

QString OrderDetailRecord::postNameText() const { return QStringLiteral("寄件人：") + text("postname"); }

QString OrderDetailRecord::postAddressText() const {
  return QStringLiteral("地址：") + text("postprovince") + text("postmunicipal") + text("postcounty") +
         text("postdetail");
}

QString OrderDetailRecord::acceptanceAddressText() const {
  return text("acceptanceprovince") + text("acceptancemunicipal") + text("acceptancecounty") +
         text("acceptancedetail");
}

QString OrderDetailRecord::orderText() const { return QStringLiteral("订单号：") + text("orderId"); }

QString OrderDetailRecord::goodsText() const {
  return QStringLiteral("寄托物：%1 %2").arg(text("goodType"), text("goodWeight"));
}

QString OrderDetailRecord::channelText() const {
  // Only the exact text "1" counts as ordered in the app; any other value, missing included, gives
  // the other-channel caption.
  return value("isVL") == "1" ? QStringLiteral("下单渠道：VelkoAPP") : QStringLiteral("下单渠道：其它方式");
}

QString OrderDetailRecord::timeText() const { return QStringLiteral("下单时间：") + text("createDate"); }

OrderDetailRecord::WaybillField OrderDetailRecord::waybillField() const {
  const std::optional<std::string> number = json::readString(dic_, "expressNum");
  // There are three cases: nothing read under expressNum gives an empty field, an empty string
  // gives only the placeholder, and a number gives only the text.
  if (!number) return {};
  if (number->empty()) return {QString(), QStringLiteral("暂无")};
  return {QString::fromStdString(*number), QString()};
}

std::vector<TraceStep> traceSteps(const Json& record, std::string_view textKey) {
  std::vector<TraceStep> out;
  const Json* list = json::find(record, "list");
  if (!list || !list->is_array()) return out;
  for (const Json& step : *list) {
    if (!step.is_object()) continue;
    out.push_back({json::stringValue(step, textKey), json::stringValue(step, "time")});
  }
  return out;
}

std::vector<TraceStep> OrderDetailRecord::steps() const { return traceSteps(dic_, "state"); }
