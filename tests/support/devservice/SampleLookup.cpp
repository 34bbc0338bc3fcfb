/*
 * Answers the waybill lookups with no member check: a number's company, its trace and a device's
 * history, all through the Waybills store on the shared database. Only trace writes: it adds the
 * looked-up waybill to the history of the token that sent it.
 */
#include "support/devservice/SampleLookup.h"

#include "support/devservice/RequestFields.h"
#include "support/devservice/store/Store.h"

namespace devservice {

SampleLookup::SampleLookup(Store& store) : waybills_(store.database()) {}

std::optional<Reply> SampleLookup::answer(const Json& op) {
  const std::string code = text(op, "businessType");
  if (code == "1055") return detect(op);
  if (code == "1017") return trace(op);
  if (code == "1015") return history(op);
  return std::nullopt;
}

Handler SampleLookup::handlerOver(Handler previous) {
  return [this, previous = std::move(previous)](const Json& op) -> std::optional<Reply> {
    if (std::optional<Reply> reply = answer(op)) return reply;
    // An empty previous ends the chain with nullopt.
    return previous ? previous(op) : std::nullopt;
  };
}

Reply SampleLookup::detect(const Json& op) const {
  const std::optional<Json> company = waybills_.company(text(op, "expressNum"));
  return company ? Reply::success(*company) : Reply::failure(kUnknownCompany);
}

Reply SampleLookup::trace(const Json& op) {
  const std::optional<Json> found = waybills_.trace(text(op, "expressNum"));
  if (!found) return Reply::failure(kUnknownWaybill);
  // A lookup from the history repeats itself without a token: it is not
  // remembered a second time.
  if (const std::string token = text(op, "token"); !token.empty())
    waybills_.remember(token, Json{{"companyName", text(op, "expressName")},
                                   {"expressNum", text(op, "expressNum")},
                                   {"companyType", text(op, "providerType")},
                                   {"providerLogo", text(op, "providerLogo")},
                                   {"providerTel", text(op, "providerTel")}});
  return Reply::success(*found);
}

Reply SampleLookup::history(const Json& op) const {
  const std::string token = text(op, "token");
  // Without a token the answer is an empty array rather than a failure.
  return Reply::success(token.empty() ? Json::array() : Json(waybills_.history(token)));
}

}  // namespace devservice
