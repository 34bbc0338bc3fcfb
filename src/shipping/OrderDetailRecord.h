#pragma once
// One order as the order detail request (1030) answers it. The dictionary is
// kept whole, since the payment screen is handed it as it came; the readers
// take every value leniently (numbers as their text, null like missing) and
// give the texts the detail screen shows.
#include "platform/Json.h"
#include "shipping/OrderStatus.h"

#include <QString>

#include <optional>
#include <string>
#include <vector>

struct TraceStep {
  std::string state;  // what happened
  std::string time;   // when, as the service wrote it
};

// The steps under a record's "list", in the service's order, each step's text
// read from textKey ("state" in an order, "status" in a waybill trace);
// entries that are not dictionaries are skipped, a missing list gives none.
std::vector<TraceStep> traceSteps(const Json& record, std::string_view textKey);

class OrderDetailRecord {
 public:
  // A payload that is not a dictionary gives an empty record.
  explicit OrderDetailRecord(Json dic = Json::object());

  const Json& dic() const { return dic_; }
  std::string value(std::string_view key) const { return json::stringValue(dic_, key); }
  // `status` as sent ("" when missing) and as a known state.
  std::string statusCode() const { return value("status"); }
  std::optional<OrderStatus> status() const { return orderStatusFromCode(statusCode()); }
  // The service's word that the fare is paid ("isUse" "2"; "3" refunded).
  bool paid() const { return value("isUse") == "2"; }
  bool refunded() const { return value("isUse") == "3"; }

  QString providerNameText() const;  // as is
  QString postNameText() const;      // "寄件人：…"
  QString postAddressText() const;   // "地址：" and the four parts
  QString acceptanceAddressText() const;
  QString orderText() const;    // "订单号：…"
  QString goodsText() const;    // "寄托物：category weight"
  QString channelText() const;  // by isVL
  QString timeText() const;     // "下单时间：…"
  // The waybill field: the number, and "暂无" as the placeholder of an empty
  // one (never text, which typing would add to or the service be sent);
  // nothing when missing.
  struct WaybillField {
    QString text;
    QString placeholder;
  };
  WaybillField waybillField() const;
  // Steps in the service's order; entries that are not dictionaries are skipped.
  std::vector<TraceStep> steps() const;

 private:
  QString text(std::string_view key) const { return QString::fromStdString(value(key)); }
  Json dic_;
};
