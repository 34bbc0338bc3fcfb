/*
 * Each call is recorded with its callback. A call made while userInfoAnswer or shareAnswer is set
 * is answered at once and marked answered. Other calls wait until answerUserInfo or answerShare
 * answers them, oldest first.
 */
#include "outside/FakeSharingClient.h"

#include <algorithm>

namespace outside {

namespace {
// Marks the oldest unanswered call as answered and hands back its callback
// (copied, since running it may add calls and move the vector).
template <typename Call>
auto takeOldestWaiting(std::vector<Call>& calls) -> std::optional<decltype(Call::callback)> {
  auto it = std::find_if(calls.begin(), calls.end(), [](const Call& c) { return !c.answered; });
  if (it == calls.end()) return std::nullopt;
  // Marked before the callback runs, so an answer given from inside that callback goes to the next
  // waiting call.
  it->answered = true;
  return it->callback;
}
}  // namespace

bool FakeSharingClient::answerUserInfo(const UserInfoAnswer& answer) {
  auto callback = takeOldestWaiting(userInfoCalls);
  if (!callback) return false;
  // A waiting call with an empty callback still counts as answered and returns true.
  if (*callback) (*callback)(answer.state, answer.user, answer.error);
  return true;
}

bool FakeSharingClient::answerShare(const ShareAnswer& answer) {
  auto callback = takeOldestWaiting(shareCalls);
  if (!callback) return false;
  if (*callback) (*callback)(answer.state, answer.error);
  return true;
}

void FakeSharingClient::doGetUserInfo(SharePlatform platform, UserInfoHandler callback) {
  userInfoCalls.push_back({platform, callback, userInfoAnswer.has_value()});
  if (userInfoAnswer && callback) callback(userInfoAnswer->state, userInfoAnswer->user, userInfoAnswer->error);
}

void FakeSharingClient::doShare(SharePlatform platform, const ShareParams& params, ShareStateHandler callback) {
  shareCalls.push_back({platform, params, callback, shareAnswer.has_value()});
  if (shareAnswer && callback) callback(shareAnswer->state, shareAnswer->error);
}

}  // namespace outside
