// The page that plays the WeChat app authorising the application, and the
// token exchange that turns its code into the user's open id (PayPages.h).
#include "service/Cipher.h"
#include "support/devservice/PayPageHtml.h"
#include "support/devservice/PayPages.h"
#include "support/devservice/store/RandomText.h"
#include "support/devservice/store/Store.h"

namespace devservice {

namespace {

// A scope other than these two is shown exactly as it was sent.
std::string scopeText(const std::string& scope) {
  if (scope == "snsapi_userinfo") return "获得你的公开信息（昵称、头像等）";
  if (scope == "snsapi_base") return "获得你的微信身份（openid）";
  return scope;
}

// WeChat's error replies: {"errcode": .., "errmsg": ..}.
PageAnswer wechatError(int code, const char* message) {
  // Errors travel as an ordinary JSON page in WeChat's errcode/errmsg shape, not as an HTTP error.
  return jsonPage(json::dump(Json{{"errcode", code}, {"errmsg", message}}));
}

}  // namespace

// An md5 hex digest has 32 characters, so "o" plus its first 27 makes 28. The same appId always
// gives the same open id, so repeated sign-ins land on one user.
std::string PayPages::openidFor(const std::string& appId) {
  // Shaped like WeChat's: 28 characters, the same for one application every time.
  return "o" + service::cipher::md5Hex("velko-dev-wechat-user|" + appId).substr(0, 27);
}

// Without confirm it shows the consent page, whose links come back here with confirm set and a
// choice. With confirm, "allow" issues a code through the store and any other choice returns
// ret=-2. Both redirect to the appId's own scheme and pass state back unchanged.
PageAnswer PayPages::wechatAuth(const PageRequest& r, bool confirm) {
  const std::string appId = r.item("appid");
  // An empty appid is refused first, so an unset configured appId refuses every request.
  if (appId.empty() || appId != settings_.wechatLoginAppId)
    return refusedPage("微信授权", "未知的应用（appid：" + appId + "），无法返回");
  const std::string scope = r.item("scope"), state = r.item("state");
  if (confirm) {
    if (r.item("choice") != "allow")
      return redirectTo(appId + "://oauth?" + queryText({{"state", state}, {"ret", "-2"}}));
    const std::string code = store_.authCodes().issue(appId, openidFor(appId), scope);
    return redirectTo(appId + "://oauth?" + queryText({{"code", code}, {"state", state}}));
  }
  return htmlPage({"微信授权",
                   {{"应用", "Velko"}, {"appid", appId}, {"申请", scopeText(scope)}},
                   "Velko 申请使用你的微信账号登录",
                   true,
                   choiceLinks("/devpay/wechat/oauth/confirm", {{"appid", appId}, {"scope", scope}, {"state", state}},
                               {{"同意", "allow", true}, {"取消", "cancel", false}})});
}

// The checks run in a fixed order and the first failure decides the code: grant type, appid,
// secret, then the code. For example, a correct appid and secret with an already exchanged code
// give 40163, and any other failed exchange gives 40029.
PageAnswer PayPages::accessToken(const PageRequest& r) {
  if (r.item("grant_type") != "authorization_code") return wechatError(40002, "invalid grant_type");
  if (r.item("appid").empty() || r.item("appid") != settings_.wechatLoginAppId) return wechatError(40013, "invalid appid");
  // An unset secret refuses every exchange instead of matching an empty one.
  if (settings_.wechatLoginSecret.empty() || r.item("secret") != settings_.wechatLoginSecret)
    return wechatError(40125, "invalid appsecret");
  const AuthCodes::Exchanged exchanged = store_.authCodes().exchange(r.item("appid"), r.item("code"));
  if (exchanged.outcome == AuthCodes::Exchange::Used) return wechatError(40163, "code been used");
  if (exchanged.outcome != AuthCodes::Exchange::Done) return wechatError(40029, "invalid code");
  // The tokens are random on every exchange and are not kept anywhere.
  return jsonPage(json::dump(Json{{"access_token", randomText(64, kLettersAndDigits)},
                                  {"expires_in", 7200},
                                  {"refresh_token", randomText(64, kLettersAndDigits)},
                                  {"openid", exchanged.openid},
                                  {"scope", exchanged.scope}}));
}

}  // namespace devservice
