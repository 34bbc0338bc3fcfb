#pragma once
// An express company as the service sends it (rows of 1016 and 1022, and the
// company the waybill lookup detects), and the lettered sections those two
// operations answer with.
#include "platform/Json.h"

#include <string>
#include <vector>

struct ProviderRecord {
  std::string providerId;
  std::string providerName;
  std::string providerLogo;  // picture address
  std::string providerTel;   // customer-service phone

  // Values read leniently (numbers as their text); a missing one is "".
  static ProviderRecord fromJson(const Json& row);

  // What a screen hands on by notification: exactly name, id, tel and image.
  Json carriedForm() const;
  // The carried form read back (the receiving screens' side).
  static ProviderRecord fromCarriedForm(const Json& userInfo);
};

struct ProviderSection {
  std::string letter;
  std::vector<ProviderRecord> list;
};

// The payload of 1016 and 1022: an array of {letter, list} in display order.
// A payload that is not an array gives no sections; a section that is not a
// dictionary is skipped; one without a letter is kept under "#" so its
// companies can still be chosen; rows that are not dictionaries are skipped.
std::vector<ProviderSection> providerSectionsFromPayload(const Json& payload);
