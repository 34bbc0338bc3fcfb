/*
 * Turns the lookup service's replies into the records declared alongside. Each history field is
 * read by key with json::stringValue, the history list keeps only its dictionary items in their
 * order, and a trace takes the payload's number and its steps from traceSteps.
 */
#include "shipping/WaybillRecords.h"

LookupHistoryRow LookupHistoryRow::fromJson(const Json& row) {
  auto v = [&row](const char* key) { return json::stringValue(row, key); };
  return {v("companyName"), v("expressNum"),  v("createDate"), v("companyType"),
          v("providerLogo"), v("providerTel"), row.is_object() ? row : Json::object()};
}

std::vector<LookupHistoryRow> lookupHistoryFromPayload(const Json& payload) {
  std::vector<LookupHistoryRow> rows;
  if (!payload.is_array()) return rows;
  for (const Json& row : payload)
    if (row.is_object()) rows.push_back(LookupHistoryRow::fromJson(row));
  return rows;
}

WaybillTrace WaybillTrace::fromPayload(const Json& payload) {
  if (!payload.is_object()) return {};
  return {json::stringValue(payload, "number"), traceSteps(payload, "status")};
}
