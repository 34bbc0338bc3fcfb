#include "outside/SharingClient.h"

#include "outside/EventLog.h"
#include "outside/OutsideLog.h"

namespace outside {

void PlatformConfiguration::setupSinaWeibo(const std::string& appKey, const std::string& appSecret,
                                           const std::string& redirectUri, AuthType authType) {
  settings_[SharePlatform::SinaWeibo] = {appKey, appSecret, redirectUri, authType};
}

void PlatformConfiguration::setupWeChat(const std::string& appId, const std::string& appSecret) {
  settings_[SharePlatform::WeChat] = {appId, appSecret, {}};
}

void PlatformConfiguration::setupQQ(const std::string& appId, const std::string& appKey, AuthType authType) {
  settings_[SharePlatform::QQ] = {appId, appKey, {}, authType};
}

namespace {
std::string code(SharePlatform platform) { return std::to_string(static_cast<int>(platform)); }
}  // namespace

void SharingClient::registerApp(const std::string& appKey, const std::vector<SharePlatform>& platforms,
                                const ImportHandler& onImport, const ConfigurationHandler& onConfiguration) {
  EventLog::shared().append("sharing.register");
  SharingRegistration registration{appKey, platforms, {}, {}};
  for (SharePlatform platform : platforms) {
    if (onImport) onImport(platform, registration.connector);
    if (onConfiguration) onConfiguration(platform, registration.configuration);
  }
  doRegisterApp(std::move(registration));
}

void SharingClient::getUserInfo(SharePlatform platform, UserInfoHandler callback) {
  EventLog::shared().append("sharing.getUserInfo:" + code(platform));
  doGetUserInfo(platform, std::move(callback));
}

void SharingClient::share(SharePlatform platform, const ShareParams& params, ShareStateHandler callback) {
  EventLog::shared().append("sharing.share:" + code(platform));
  doShare(platform, params, std::move(callback));
}

namespace {

Error notAvailable(SharePlatform platform) {
  return {kSharingNotAvailable, "the app of platform " + code(platform) + " is not available on this desktop"};
}

class DesktopSharingClient final : public SharingClient {
 protected:
  void doRegisterApp(SharingRegistration registration) override {
    if (registration.appKey.empty())
      qCWarning(lcOutside) << "Sharing: registered without an application key; check the configuration";
    qCInfo(lcOutside) << "Sharing: registered" << registration.platforms.size() << "platforms";
    registration_ = std::move(registration);
  }

  void doGetUserInfo(SharePlatform platform, UserInfoHandler callback) override {
    const Error error = notAvailable(platform);
    qCWarning(lcOutside) << "Sharing: sign-in refused:" << QString::fromStdString(error.description);
    if (callback) callback(ResponseState::Fail, SocialUser{}, error);
  }

  void doShare(SharePlatform platform, const ShareParams&, ShareStateHandler callback) override {
    const Error error = notAvailable(platform);
    qCWarning(lcOutside) << "Sharing: share refused:" << QString::fromStdString(error.description);
    if (callback) callback(ResponseState::Fail, error);
  }

 private:
  SharingRegistration registration_;
};

}  // namespace

std::unique_ptr<SharingClient> makeDesktopSharingClient() { return std::make_unique<DesktopSharingClient>(); }

}  // namespace outside
