#pragma once
// One stored address as the service sends it (rows of 1024; the default
// sender of 1056 has the same keys). The dictionary is kept whole, since it
// is handed on as it came (to the write screen, to the form for editing);
// the readers take every value leniently.
#include "platform/Json.h"

#include <string>

class AddressRecord {
 public:
  // A value that is not a dictionary gives an empty record.
  explicit AddressRecord(Json dic = Json::object());

  const Json& dic() const { return dic_; }

  std::string id() const { return json::stringValue(dic_, "id"); }
  std::string name() const { return json::stringValue(dic_, "name"); }
  std::string mobileNo() const { return json::stringValue(dic_, "mobileNo"); }
  std::string province() const { return json::stringValue(dic_, "province"); }
  std::string municipal() const { return json::stringValue(dic_, "municipal"); }
  std::string county() const { return json::stringValue(dic_, "county"); }
  std::string detail() const { return json::stringValue(dic_, "detail"); }
  // The list's default mark: IsDefault (capital I) read as an integer is 1.
  bool isDefault() const { return json::intValue(dic_, "IsDefault") == 1; }

  // Province, city and county with one space between (the list and the form).
  std::string regionText() const;
  // The four parts of the address run together (the write screen's labels).
  std::string joinedAddress() const;

 private:
  Json dic_;
};
