/*
 * Fills a fresh PaySettings by copying each payment setting from the configuration under its
 * dotted key, taking whatever config.value returns for it as is.
 */
#include "support/devservice/PaySettings.h"

namespace devservice {

PaySettings PaySettings::from(const platform::Config& config) {
  PaySettings s;
  s.checkCode = config.value("devservice.checkCode");
  s.wechatPayAppId = config.value("wechat.payAppId");
  s.wechatPartnerId = config.value("devservice.wechatPartnerId");
  s.wechatPayApiKey = config.value("devservice.wechatPayApiKey");
  s.wechatLoginAppId = config.value("wechat.loginAppId");
  s.wechatLoginSecret = config.value("wechat.loginSecret");
  s.alipayPartner = config.value("alipay.partner");
  s.alipayPublicKey = config.value("devservice.alipayPublicKey");
  return s;
}

}  // namespace devservice
