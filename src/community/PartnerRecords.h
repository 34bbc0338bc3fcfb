#pragma once
// The member's partners as the service sends them: a page of the partner
// list (1038) and a partner's referral chain (1043), as the partner and
// level screens show them.
#include "platform/Json.h"

#include <QString>

#include <array>

namespace community {

// One partner of the list, or one person of a referral level.
struct PartnerRow {
  QString faceUrl;     // ImgUrl
  QString name;        // MemberName
  long long partners = 0;  // RuddyTotal, the partner's own partners
  QString date;        // RegeditDate
  // Only a flag that is there and reads 1 marks a partner who does not pay.
  bool notMember = false;
  // Only IsVL reading 2 marks a person of a level as a paying member.
  bool levelMember = false;

  static PartnerRow fromJson(const Json& record);
};

// The reply as a page of the partner list: a reply whose list is no array is
// no page (null), which changes no rows.
const Json& partnersPage(const Json& payload);

// The referral chain's levels A to D.
constexpr int kReferralLevels = 4;
// The person on each level: the last dictionary of the records whose
// RelationType is that level's letter; null where there is none (and for
// every level when the records are no array).
std::array<const Json*, kReferralLevels> referralLevels(const Json& records);

}  // namespace community
