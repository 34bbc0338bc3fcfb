/*
 * Wraps one service dictionary and joins its province, city, county and detail parts into display
 * text.
 */
#include "shipping/AddressRecord.h"

// A non-object value falls back to an empty object, so every reader finds its key missing rather
// than failing.
AddressRecord::AddressRecord(Json dic) : dic_(dic.is_object() ? std::move(dic) : Json::object()) {}

std::string AddressRecord::regionText() const { return province() + " " + municipal() + " " + county(); }

std::string AddressRecord::joinedAddress() const { return province() + municipal() + county() + detail(); }
