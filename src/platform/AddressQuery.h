#pragma once
// Addresses that carry their values in the query: a payment page, a token
// exchange. Every value is percent-escaped as a form value ("+", "/", "=",
// "&" and quotation marks included), so a signed order string or an
// authorisation code arrives exactly as it was given.
#include "platform/HttpTransport.h"

#include <string>
#include <vector>

namespace platform {

// base with the items appended to its query ("?" or "&" as base needs).
std::string addressWithQuery(const std::string& base, const std::vector<FormField>& items);

}  // namespace platform
