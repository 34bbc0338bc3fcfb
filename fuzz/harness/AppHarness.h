#pragma once
// The harness entries whose readers live with the application's screens: push
// notifications as the delegate routes them, incoming addresses, the lines of
// the single-instance channel, the records the shipping and membership
// screens read, and the list screens' pages (PageHarness.cpp). Their programs
// link the screens, so the suite replays them with the ordinary build only
// (the sanitizer run in CI builds no screens).
#include "harness/Harness.h"

namespace fuzzharness {

// A notification's bytes as the push client receives them, read and routed.
void pushNotification(std::string_view input);
// An address the desktop hands the program (a second launch, a return from
// WeChat, Alipay or a sign-in page), sorted by the delegate.
void incomingAddress(std::string_view input);
// Bytes a second launch writes to the running program's channel.
void singleInstanceLines(std::string_view input);
// Any JSON value, read by the shipping records and the membership test.
void shippingRecords(std::string_view input);
// Any JSON value as a page reply of the bill list and of the payment codes,
// and as a bill's detail.
void billPages(std::string_view input);
// Any JSON value as a page of the partner list or of a message list, and as
// a partner's referral levels.
void communityPages(std::string_view input);
// Any JSON value as a page of the shipments list.
void shipmentPages(std::string_view input);

const std::vector<Target>& appTargets();
// A harness entry of either kind by name.
const Target* anyTarget(std::string_view name);

}  // namespace fuzzharness
