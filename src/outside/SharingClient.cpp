#include "outside/SharingClient.h"

#include "outside/EventLog.h"
#include "outside/OutsideLog.h"
#include "outside/StandInPage.h"
#include "platform/Config.h"

#include <QUrl>
#include <QUrlQuery>

namespace outside {

void PlatformConfiguration::setupSinaWeibo(const std::string& appKey, const std::string& appSecret,
                                           const std::string& redirectUri, AuthType authType) {
  // Assigning by key means a second setup call for the same platform replaces the first.
  settings_[SharePlatform::SinaWeibo] = {appKey, appSecret, redirectUri, authType};
}

void PlatformConfiguration::setupWeChat(const std::string& appId, const std::string& appSecret) {
  // The aggregate leaves redirectUri empty and authType at its default, AuthType::Both.
  settings_[SharePlatform::WeChat] = {appId, appSecret, {}};
}

void PlatformConfiguration::setupQQ(const std::string& appId, const std::string& appKey, AuthType authType) {
  settings_[SharePlatform::QQ] = {appId, appKey, {}, authType};
}

namespace {
// Gives the enum's number, not a name: QQ gives "998", so its share event reads
// "sharing.share:998".
std::string code(SharePlatform platform) { return std::to_string(static_cast<int>(platform)); }
}  // namespace

void SharingClient::registerApp(const std::string& appKey, const std::vector<SharePlatform>& platforms,
                                const ImportHandler& onImport, const ConfigurationHandler& onConfiguration) {
  EventLog::shared().append("sharing.register");
  // One connector and one configuration collect every platform's callbacks; the two callbacks run
  // per platform in the list's order, and a null callback is skipped.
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

bool SharingClient::handleOpenURL(const QUrl& url) {
  // The address carries the platform user's id: only the event name is logged.
  EventLog::shared().append("sharing.handleOpenURL");
  return doHandleOpenURL(url);
}

namespace {

constexpr const char* kSignInPageKey = "sharing.signInPageUrl";

// Carries kSharingNotAvailable (-1001), so callers can tell this refusal apart from the sign-in
// page's own failure (-1).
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
    // A value means the page opened; only then is the callback kept for handleOpenURL instead of
    // being answered now.
    if (std::optional<std::string> state = openSignInPage(platform)) {
      // A newer sign-in replaces one still waiting: only the latest page's return counts.
      waiting_ = WaitingSignIn{platform, std::move(*state), std::move(callback)};
      return;
    }
    const Error error = notAvailable(platform);
    qCWarning(lcOutside) << "Sharing: sign-in refused:" << QString::fromStdString(error.description);
    // The callback may be empty; when present, the Fail answer is given before doGetUserInfo
    // returns.
    if (callback) callback(ResponseState::Fail, SocialUser{}, error);
  }

  void doShare(SharePlatform platform, const ShareParams&, ShareStateHandler callback) override {
    const Error error = notAvailable(platform);
    qCWarning(lcOutside) << "Sharing: share refused:" << QString::fromStdString(error.description);
    if (callback) callback(ResponseState::Fail, error);
  }

 private:
  bool doHandleOpenURL(const QUrl& url) override {
    // Only <scheme>://signin returns are read; platformReturningOn maps the scheme back to WeChat
    // or QQ through the registered ids.
    if (url.host() != QLatin1String("signin")) return false;
    const std::optional<SharePlatform> platform = platformReturningOn(url.scheme().toStdString());
    if (!platform) return false;
    const QUrlQuery query(url);
    auto item = [&query](const char* key) {
      return query.queryItemValue(QString::fromLatin1(key), QUrl::FullyDecoded).toStdString();
    };
    // A return is only as good as the proof that this run asked for it.
    if (!waiting_ || waiting_->platform != *platform || item("state") != waiting_->state) {
      qCWarning(lcOutside) << "Sharing: a sign-in return that no sign-in of this run is waiting for; refused";
      return false;
    }
    // The callback is moved out and the wait cleared before the callback runs, so a callback that
    // starts a new sign-in keeps its own wait.
    const UserInfoHandler callback = std::move(waiting_->callback);
    waiting_.reset();  // one answer per request: a replayed return is refused
    if (!callback) return true;
    // ret=-2 is the page's cancel; any other ret, or none, goes on to read the user.
    if (item("ret") == "-2") {
      callback(ResponseState::Cancel, SocialUser{}, std::nullopt);
      return true;
    }
    SocialUser user;
    user.uid = item("uid");
    user.nickname = item("nickname");
    // Only the uid is copied into the credential; its token stays empty because the page returns
    // none.
    user.credential.uid = user.uid;
    if (user.uid.empty()) {
      qCWarning(lcOutside) << "Sharing: the sign-in page returned no user";
      callback(ResponseState::Fail, SocialUser{}, Error{-1, "the sign-in page returned no user"});
      return true;
    }
    callback(ResponseState::Success, user, std::nullopt);
    return true;
  }

 private:
  struct WaitingSignIn {
    SharePlatform platform;
    std::string state;
    UserInfoHandler callback;
  };

  // The scheme the platform's answers return on: "" when the registration does not name it.
  std::string returnScheme(SharePlatform platform) const {
    const auto& settings = registration_.configuration.settings();
    const auto found = settings.find(platform);
    if (found == settings.end() || found->second.appId.empty()) return {};
    // Lower-cased: a WeChat id "WXABC" gives scheme "wxabc" and a QQ id "1234" gives
    // "tencent1234"; every other platform has no return scheme.
    const std::string id = QString::fromStdString(found->second.appId).toLower().toStdString();
    if (platform == SharePlatform::WeChat) return id;
    if (platform == SharePlatform::QQ) return "tencent" + id;
    return {};
  }

  std::optional<SharePlatform> platformReturningOn(const std::string& scheme) const {
    // Only WeChat and QQ are tried, so a return on any other platform's scheme is never claimed.
    for (SharePlatform platform : {SharePlatform::WeChat, SharePlatform::QQ}) {
      const std::string expected = returnScheme(platform);
      if (!expected.empty() && expected == scheme) return platform;
    }
    return std::nullopt;
  }

  // Opens the platform's sign-in page; the state its return must carry, or
  // nothing when no page is configured or it did not open.
  std::optional<std::string> openSignInPage(SharePlatform platform) const {
    const std::string scheme = returnScheme(platform);
    // Both a return scheme and the page address are needed; if either is missing, nullopt is
    // returned and the caller answers Fail.
    if (scheme.empty() || platform::Config::current().value(kSignInPageKey).empty()) return std::nullopt;
    const bool wechat = platform == SharePlatform::WeChat;
    std::string state = freshReturnState();
    // settings().at cannot throw here, because a non-empty scheme means returnScheme found this
    // platform's settings.
    if (!openStandInPage(kSignInPageKey,
                         {{"platform", wechat ? "wechat" : "qq"},
                          {"appid", registration_.configuration.settings().at(platform).appId},
                          {"scheme", scheme},
                          {"state", state}},
                         wechat ? "Sharing: WeChat sign-in" : "Sharing: QQ sign-in"))
      return std::nullopt;
    return state;
  }

  SharingRegistration registration_;
  // At most one sign-in waits; getUserInfo overwrites it and a matching return empties it.
  std::optional<WaitingSignIn> waiting_;
};

}  // namespace

std::unique_ptr<SharingClient> makeDesktopSharingClient() { return std::make_unique<DesktopSharingClient>(); }

}  // namespace outside
