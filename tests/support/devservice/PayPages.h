#pragma once
// The pages that stand in for the payment apps, opened in the desktop's
// browser by the application's WeChat and Alipay stand-ins, and the WeChat
// token exchange:
//
//   GET /devpay/wechat?appid=&partnerid=&prepayid=&noncestr=&timestamp=&package=&sign=
//       the prepay (order, amount) and whether `sign` verified with the merchant's API key
//   GET /devpay/alipay?scheme=&orderString=
//       the order (order id, amount) and whether its RSA signature verified
//   GET /devpay/wechat/oauth?appid=&scope=&state=
//       an authorisation request of the application
//   GET /sns/oauth2/access_token?appid=&secret=&code=&grant_type=authorization_code
//       {"openid": ..} for a code the authorisation page issued; {"errcode", "errmsg"} otherwise
//   GET /devpay/share/signin?platform=wechat|qq&appid=&scheme=&state=
//       the sharing client's WeChat or QQ sign-in: a new account (not bound to
//       a mobile number yet) or the sample member's bound one
//
// Each page's buttons lead to its "/confirm" (the same items and choice=pay,
// cancel or allow), which answers a 302 to the address the real app would
// open: "<appid>://pay/?returnKey=&ret=0|-1|-2", "<scheme>://safepay/?resultStatus=
// 9000|4000|6001&result=..&memo=..", "<appid>://oauth?code=..&state=..", "<scheme>://signin?uid=..&nickname=..&state=.."
// (choice=new, member or cancel, which answers ret=-2). Paying
// there settles the order as the real service would learn it. An order that
// cannot be paid, or a signature that does not verify, gets no pay button.
//
// Thread-safe: the service's threads call it.
#include "support/devservice/DevService.h"
#include "support/devservice/PaySettings.h"

namespace devservice {

class Store;

class PayPages {
 public:
  PayPages(Store& store, PaySettings settings);

  std::optional<PageAnswer> answer(const PageRequest& request);
  PageHandler handler();  // the pages must outlive the service

  // The open id the development WeChat user has towards an application.
  static std::string openidFor(const std::string& appId);

 private:
  PageAnswer wechatPay(const PageRequest& request, bool confirm);
  PageAnswer alipay(const PageRequest& request, bool confirm);
  PageAnswer wechatAuth(const PageRequest& request, bool confirm);
  PageAnswer accessToken(const PageRequest& request);
  PageAnswer shareSignIn(const PageRequest& request, bool confirm);

  Store& store_;
  const PaySettings settings_;
};

// A page that answers no return address: what is wrong with the request.
PageAnswer refusedPage(const std::string& title, const std::string& why);

// Whether text can be a URL scheme to return to ("vlk", "wxdev0000000000pay").
bool isReturnScheme(const std::string& text);

}  // namespace devservice
