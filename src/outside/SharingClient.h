#pragma once
// The social sharing and sign-in client. Registration names the platforms in
// use; the client then asks the application, through two callbacks, to
// connect each platform's own library and to give each platform's
// credentials. Afterwards it signs a member in through a platform (answering
// the platform user's uid) and shares content to a platform, reporting the
// outcome as a ResponseState.
#include "outside/Error.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QUrl;

namespace outside {

class WeChatDelegate;

enum class SharePlatform : int {
  SinaWeibo = 1,
  WeChatSession = 22,
  WeChatTimeline = 23,
  WeChat = 997,
  QQ = 998,
};

enum class ShareContentType : int { Auto = 0, Text = 1, Image = 2, WebPage = 3 };

enum class ResponseState { Begin, Success, Fail, Cancel };

// How a platform authorises: through its phone app, a web page, or either.
enum class AuthType { Sso, Web, Both };

// Error code of an answer given because the platform's app cannot be reached here.
inline constexpr int kSharingNotAvailable = -1001;

// One platform's credentials as the configuration callback gave them.
struct PlatformSettings {
  std::string appId;  // application id or key
  std::string appSecret;
  std::string redirectUri;
  AuthType authType = AuthType::Both;
};

// Handed to the configuration callback: the callback sets up the platform it
// was asked about.
class PlatformConfiguration {
 public:
  void setupSinaWeibo(const std::string& appKey, const std::string& appSecret, const std::string& redirectUri,
                      AuthType authType);
  void setupWeChat(const std::string& appId, const std::string& appSecret);
  void setupQQ(const std::string& appId, const std::string& appKey, AuthType authType);

  const std::map<SharePlatform, PlatformSettings>& settings() const { return settings_; }

 private:
  std::map<SharePlatform, PlatformSettings> settings_;
};

// Handed to the import callback: the callback connects the library of the
// platform it was asked about.
class PlatformConnector {
 public:
  void connectQQ() { qqConnected_ = true; }
  // receiver gets the WeChat responses of shares and sign-ins made through this client.
  void connectWeChat(WeChatDelegate* receiver) {
    weChatConnected_ = true;
    weChatReceiver_ = receiver;
  }

  bool qqConnected() const { return qqConnected_; }
  bool weChatConnected() const { return weChatConnected_; }
  WeChatDelegate* weChatReceiver() const { return weChatReceiver_; }

 private:
  bool qqConnected_ = false;
  bool weChatConnected_ = false;
  WeChatDelegate* weChatReceiver_ = nullptr;
};

// Everything a registration produced.
struct SharingRegistration {
  std::string appKey;
  std::vector<SharePlatform> platforms;
  PlatformConnector connector;
  PlatformConfiguration configuration;
};

struct SocialCredential {
  std::string uid;
  std::string token;  // an access token: never logged
};

struct SocialUser {
  std::string uid;
  std::string nickname;
  SocialCredential credential;
};

struct ShareParams {
  std::string text;
  std::vector<std::string> images;  // image addresses
  std::string url;
  std::string title;
  ShareContentType type = ShareContentType::Auto;
};

class SharingClient {
 public:
  using ImportHandler = std::function<void(SharePlatform, PlatformConnector&)>;
  using ConfigurationHandler = std::function<void(SharePlatform, PlatformConfiguration&)>;
  using UserInfoHandler = std::function<void(ResponseState, const SocialUser&, const std::optional<Error>&)>;
  using ShareStateHandler = std::function<void(ResponseState, const std::optional<Error>&)>;

  virtual ~SharingClient() = default;

  // Runs the import callback, then the configuration callback, for each
  // platform in order, and keeps the result; a later registration replaces it.
  void registerApp(const std::string& appKey, const std::vector<SharePlatform>& platforms, const ImportHandler& onImport,
                   const ConfigurationHandler& onConfiguration);
  // The platform's user after its sign-in; uid is filled on Success.
  void getUserInfo(SharePlatform platform, UserInfoHandler callback);
  void share(SharePlatform platform, const ShareParams& params, ShareStateHandler callback);
  // Reads a return address of a platform's sign-in page; true when it
  // answered the sign-in waiting for it. A return that does not carry the
  // state of the sign-in this run is waiting for is refused (false).
  bool handleOpenURL(const QUrl& url);

 protected:
  virtual void doRegisterApp(SharingRegistration registration) = 0;
  virtual void doGetUserInfo(SharePlatform platform, UserInfoHandler callback) = 0;
  virtual void doShare(SharePlatform platform, const ShareParams& params, ShareStateHandler callback) = 0;
  virtual bool doHandleOpenURL(const QUrl&) { return false; }
};

// No platform app can be reached from this desktop: registration is kept,
// sharing answers Fail (code kSharingNotAvailable) before returning. A WeChat
// or QQ sign-in opens the configured stand-in page ("sharing.signInPageUrl")
// in the desktop's browser with a fresh state and the platform's return
// scheme (the registered WeChat id, "tencent" and the QQ id); the page returns
//   <scheme>://signin?state=..&uid=..&nickname=..   or   ..?state=..&ret=-2 (cancelled)
// through handleOpenURL. Without a page, or for another platform, sign-in
// answers Fail (kSharingNotAvailable) as sharing does.
std::unique_ptr<SharingClient> makeDesktopSharingClient();

}  // namespace outside
