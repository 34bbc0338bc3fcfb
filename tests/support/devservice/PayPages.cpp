/*
 * Routes page requests to the payment, authorisation, token and sign-in pages by exact path. Each
 * plain path shows a page, and its "/confirm" twin acts on the choice. Any other path yields
 * nullopt so that another handler can answer it. The file also holds the shared refusal page and
 * the check on return schemes.
 */
#include "support/devservice/PayPages.h"

#include "support/devservice/PayPageHtml.h"

#include <regex>

namespace devservice {

PayPages::PayPages(Store& store, PaySettings settings) : store_(store), settings_(std::move(settings)) {}

std::optional<PageAnswer> PayPages::answer(const PageRequest& r) {
  if (r.path == "/devpay/wechat") return wechatPay(r, false);
  if (r.path == "/devpay/wechat/confirm") return wechatPay(r, true);
  if (r.path == "/devpay/alipay") return alipay(r, false);
  if (r.path == "/devpay/alipay/confirm") return alipay(r, true);
  if (r.path == "/devpay/wechat/oauth") return wechatAuth(r, false);
  if (r.path == "/devpay/wechat/oauth/confirm") return wechatAuth(r, true);
  if (r.path == "/sns/oauth2/access_token") return accessToken(r);
  if (r.path == "/devpay/share/signin") return shareSignIn(r, false);
  if (r.path == "/devpay/share/signin/confirm") return shareSignIn(r, true);
  return std::nullopt;
}

PageHandler PayPages::handler() {
  // The lambda captures this, so the PayPages object must outlive every copy of the handler.
  return [this](const PageRequest& request) { return answer(request); };
}

PageAnswer refusedPage(const std::string& title, const std::string& why) {
  // Status 400 with no rows and no buttons: only the title and the reason, in red.
  return htmlPage({title, {}, why, false, {}}, 400);
}

bool isReturnScheme(const std::string& text) {
  static const std::regex scheme("[A-Za-z][A-Za-z0-9+.-]{0,63}");
  return std::regex_match(text, scheme);
}

}  // namespace devservice
