/*
 * Turns service records into what the partner screens read: PartnerRow copies named fields out of
 * one record, partnersPage passes the payload through only when its list is an array, and
 * referralLevels picks one record for each letter A to D.
 */
#include "community/PartnerRecords.h"

#include "community/ShareRecord.h"

namespace community {

PartnerRow PartnerRow::fromJson(const Json& record) {
  PartnerRow row;
  row.faceUrl = text(record, "ImgUrl");
  row.name = text(record, "MemberName");
  row.partners = json::intValue(record, "RuddyTotal");
  row.date = text(record, "RegeditDate");
  row.notMember = json::readInt(record, "IsVL") == 1;
  row.levelMember = json::intValue(record, "IsVL") == 2;
  return row;
}

const Json& partnersPage(const Json& payload) {
  static const Json none;
  const Json* list = json::find(payload, "list");
  return list && list->is_array() ? payload : none;
}

std::array<const Json*, kReferralLevels> referralLevels(const Json& records) {
  static constexpr const char* kLetters[kReferralLevels] = {"A", "B", "C", "D"};
  std::array<const Json*, kReferralLevels> levels{};
  if (!records.is_array()) return levels;
  for (const Json& record : records) {
    if (!record.is_object()) continue;
    const std::string type = json::stringValue(record, "RelationType");
    for (int level = 0; level < kReferralLevels; ++level)
      if (type == kLetters[level]) levels[level] = &record;
  }
  return levels;
}

}  // namespace community
