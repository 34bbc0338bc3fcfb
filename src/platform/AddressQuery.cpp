/*
 * Appends form-encoded items to an address's query.
 */
#include "platform/AddressQuery.h"

namespace platform {

std::string addressWithQuery(const std::string& base, const std::vector<FormField>& items) {
  if (items.empty()) return base;
  // The joint is "?" when base has no query, nothing when base already ends in "?" or "&", and "&"
  // otherwise.
  const char joint = base.find('?') == std::string::npos ? '?' : (base.back() == '?' || base.back() == '&' ? '\0' : '&');
  std::string out = base;
  if (joint) out += joint;
  return out + encodeForm(items).toStdString();
}

}  // namespace platform
