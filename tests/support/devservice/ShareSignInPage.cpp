// The page that plays the WeChat or QQ app signing a member in for the
// sharing client (PayPages.h). Its user is either a new account, not bound to
// a mobile number yet, or the account bound to the sample member.
#include "support/devservice/PayPageHtml.h"
#include "support/devservice/PayPages.h"
#include "support/devservice/SampleAccounts.h"
#include "support/devservice/store/RandomText.h"

namespace devservice {

PageAnswer PayPages::shareSignIn(const PageRequest& r, bool confirm) {
  const std::string platform = r.item("platform"), appId = r.item("appid"), scheme = r.item("scheme"),
                    state = r.item("state");
  const std::string name = platform == "wechat" ? "微信" : platform == "qq" ? "QQ" : "";
  if (name.empty()) return refusedPage("第三方登录", "未知的平台（" + platform + "），无法返回");
  if (!isReturnScheme(scheme)) return refusedPage(name + "登录", "没有可返回的应用（scheme：" + scheme + "）");
  if (confirm) {
    const std::string back = scheme + "://signin?";
    const std::string choice = r.item("choice");
    if (choice == "new")
      return redirectTo(back + queryText({{"uid", "dev-" + platform + "-" + randomText(12, kLettersAndDigits)},
                                          {"nickname", name + "新用户"},
                                          {"state", state}}));
    if (choice == "member")
      return redirectTo(
          back + queryText({{"uid", SampleAccounts::kBoundOpenId}, {"nickname", "示例会员"}, {"state", state}}));
    return redirectTo(back + queryText({{"state", state}, {"ret", "-2"}}));
  }
  return htmlPage({name + "登录",
                   {{"应用", "Velko"}, {"appid", appId}},
                   "Velko 申请使用你的" + name + "账号登录",
                   true,
                   choiceLinks("/devpay/share/signin/confirm",
                               {{"platform", platform}, {"appid", appId}, {"scheme", scheme}, {"state", state}},
                               {{"新账号登录（未绑定手机号）", "new", true},
                                {"示例会员的账号登录（已绑定）", "member", false},
                                {"取消", "cancel", false}})});
}

}  // namespace devservice
