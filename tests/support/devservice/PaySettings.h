#pragma once
// What the development service needs to play the payment side, read from
// the same configuration file as the application (config/velko.dev.json):
// the application's WeChat and Alipay ids it answers to, and under
// "devservice" what only this service knows: its development check code, its
// WeChat Pay merchant number and API key (the prepay `sign`), and the public
// half of the development Alipay key (scripts/make-alipay-dev-key). A setting
// left out turns its feature off with a plain message, never a default key.
#include "platform/Config.h"

#include <string>

namespace devservice {

struct PaySettings {
  std::string checkCode;          // devservice.checkCode: the code every 1013 "sends"
  std::string wechatPayAppId;     // wechat.payAppId
  std::string wechatPartnerId;    // devservice.wechatPartnerId
  std::string wechatPayApiKey;    // devservice.wechatPayApiKey
  std::string wechatLoginAppId;   // wechat.loginAppId
  std::string wechatLoginSecret;  // wechat.loginSecret
  std::string alipayPartner;      // alipay.partner
  std::string alipayPublicKey;    // devservice.alipayPublicKey: Base64 of the DER public key, one line

  static PaySettings from(const platform::Config& config);
};

}  // namespace devservice
