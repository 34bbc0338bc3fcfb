#pragma once
// The screens the shipping lists open but that are built elsewhere, each made
// in one place from what the opener hands over.
#include "platform/Json.h"

#include <string>

namespace platform {
class ViewController;
}

namespace links {

// A new WriteKuaiViewController with `expressId` and `expressName` set: a
// new shipment with that company.
platform::ViewController* writeShipment(const std::string& expressId, const std::string& expressName);
// AddAddressViewController with `type` (1 own, 2 recipient); for an edit
// `isEdit` and the record as `dataDic`.
platform::ViewController* addressForm(int type, bool isEdit = false, const Json& dataDic = Json());

}  // namespace links
