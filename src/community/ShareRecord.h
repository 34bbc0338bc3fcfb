#pragma once
// What a share carries, read from a share record: a share summary (1012) or
// a bill message that paid a reward. The member link invites people through
// the member; the reward link shows one rewarded bill. Both start at the
// service's share address, which is used only when it is an http or https
// address: anything else gives no link at all.
#include "platform/Json.h"

#include <QString>

#include <string>

namespace community {

// "%@?memberId=%@" with `shareWebUrl` and the member id; empty when the
// share address is not a web address.
QString memberLink(const Json& shareRecord, const std::string& memberId);
// "%@?orderType=%@&orderId=%@" with `shareWebUrl`, `orderType` and `orderId`
// of the record; empty when the share address is not a web address.
QString rewardLink(const Json& shareRecord);
// The record's text under key, "" when missing or null.
QString text(const Json& record, const char* key);

}  // namespace community
