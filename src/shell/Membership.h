#pragma once
// Whom the member record names a paying member: "isVL" with the integer
// value 2 (number or decimal text). Invitations and sharing open for them;
// everyone else is led to the membership.
#include "platform/Json.h"

// False for a signed-out member (null record).
bool isPayingMember(const Json* memberRecord);
