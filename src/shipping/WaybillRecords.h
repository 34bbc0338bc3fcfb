#pragma once
// What the waybill lookup reads from the service: a row of the device's
// lookup history (1015) and the trace of one waybill (1017). Values are read
// leniently (numbers as their text, null like missing).
#include "platform/Json.h"
#include "shipping/OrderDetailRecord.h"

#include <string>
#include <vector>

struct LookupHistoryRow {
  std::string companyName;
  std::string expressNum;
  std::string createDate;
  std::string companyType;  // the company's provider id
  std::string providerLogo;
  std::string providerTel;
  Json dic = Json::object();  // the row as it came, handed whole to the tracking page

  static LookupHistoryRow fromJson(const Json& row);
};

// The 1015 payload: its dictionaries, in order; anything else gives none.
std::vector<LookupHistoryRow> lookupHistoryFromPayload(const Json& payload);

struct WaybillTrace {
  std::string number;
  std::vector<TraceStep> list;  // the current step first

  // A payload that is not a dictionary gives no number and no steps.
  static WaybillTrace fromPayload(const Json& payload);
};
