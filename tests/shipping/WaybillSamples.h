#pragma once
// The waybill lookup's sample replies: the device's history (two rows and one
// that is not a row), a trace, and the company detected for a YTO number.
#include "platform/Json.h"

namespace waybillsamples {

inline const Json kHistory = Json::parse(R"([
  {"companyName":"圆通速递","expressNum":"YT9100234567812","createDate":"2026-12-10 09:00:00",
   "companyType":"33","providerLogo":"http://127.0.0.1:1/yto.svg","providerTel":"95554"},
  {"companyName":"中通快递","expressNum":75312345678901,"createDate":"2026-12-09 18:30:00",
   "companyType":"38","providerLogo":"","providerTel":"95311"}, "not a row"])");
inline const Json kTrace = Json::parse(R"({"number":"YT9100234567812","list":[
  {"status":"已签收","time":"2026-12-09 14:22:05"},{"status":"派送中","time":"2026-12-09 08:41:37"},
  {"status":"已揽收","time":"2026-12-07 18:03:44"}]})");
inline const Json kYto = Json{{"providerName", "圆通速递"}, {"providerId", "33"},
                              {"providerLogo", "http://127.0.0.1:1/yto.svg"}, {"providerTel", "95554"}};

}  // namespace waybillsamples
