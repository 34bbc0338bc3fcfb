#include "util/Models.h"

namespace util {

GlobalData& GlobalData::sharedGlobalData() {
  // Made once, thread-safely, on first use.
  static GlobalData instance;
  return instance;
}

void GlobalData::restore() { *this = GlobalData(); }

void GlobalData::saveUserName(const std::string& userName, const std::string& password) {
  strUserName = userName;
  strUserPwd = password;
}

}  // namespace util
