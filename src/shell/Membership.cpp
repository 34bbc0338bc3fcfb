/*
 * Decides paying membership from a record's isVL field equalling 2.
 */
#include "shell/Membership.h"

bool isPayingMember(const Json* memberRecord) {
  return memberRecord && json::intValue(*memberRecord, "isVL") == 2;
}
