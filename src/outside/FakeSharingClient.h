#pragma once
// Scriptable sharing client for tests. Registration runs the application's
// callbacks as the real client does and keeps what they produced. Sign-ins and
// shares are answered at once when the test scripted an answer, otherwise they
// wait until the test answers them.
#include "outside/SharingClient.h"

#include <vector>

namespace outside {

class FakeSharingClient final : public SharingClient {
 public:
  struct UserInfoAnswer {
    ResponseState state = ResponseState::Success;
    SocialUser user;
    std::optional<Error> error;
  };
  struct ShareAnswer {
    ResponseState state = ResponseState::Success;
    std::optional<Error> error;
  };
  struct UserInfoCall {
    SharePlatform platform;
    UserInfoHandler callback;
    bool answered = false;
  };
  struct ShareCall {
    SharePlatform platform;
    ShareParams params;
    ShareStateHandler callback;
    bool answered = false;
  };

  // Answers given at the call; unset leaves calls waiting.
  std::optional<UserInfoAnswer> userInfoAnswer;
  std::optional<ShareAnswer> shareAnswer;

  // Answers the oldest waiting call; false when none waits.
  bool answerUserInfo(const UserInfoAnswer& answer);
  bool answerShare(const ShareAnswer& answer);

  // The latest registration, or null before any.
  const SharingRegistration* registration() const { return registrations.empty() ? nullptr : &registrations.back(); }

  std::vector<SharingRegistration> registrations;
  std::vector<UserInfoCall> userInfoCalls;
  std::vector<ShareCall> shareCalls;

 protected:
  void doRegisterApp(SharingRegistration registration) override { registrations.push_back(std::move(registration)); }
  void doGetUserInfo(SharePlatform platform, UserInfoHandler callback) override;
  void doShare(SharePlatform platform, const ShareParams& params, ShareStateHandler callback) override;
};

}  // namespace outside
