#pragma once
// The URL schemes on which Weibo, WeChat, QQ and Alipay return to this
// application. The desktop registers them for the application (the run
// command asks `velko --url-schemes`), and incoming addresses are sorted by
// them.
#include "platform/Config.h"

#include <string>
#include <vector>

struct ReturnSchemes {
  // Alipay returns on the application's own scheme, which the payment names.
  static constexpr const char* kAlipay = "vlk";

  std::string weibo;         // "wb" and the Weibo application key
  std::string wechatSignIn;  // the WeChat sign-in application id
  std::string wechatPay;     // the WeChat payment application id
  std::string qq;            // "tencent" and the QQ application id

  // Empty where the configuration names no id or key. Schemes are written in
  // lower case, as URLs carry them.
  static ReturnSchemes fromConfig(const platform::Config& config);
  // Every scheme to register, Alipay's first, each once.
  std::vector<std::string> all() const;
};
