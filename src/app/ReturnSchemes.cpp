/*
 * Builds the return schemes from configuration, in lower case, and lists each once for
 * registration.
 */
#include "app/ReturnSchemes.h"

#include <QString>

#include <algorithm>

namespace {
std::string scheme(const std::string& text) { return QString::fromStdString(text).toLower().toStdString(); }
}  // namespace

ReturnSchemes ReturnSchemes::fromConfig(const platform::Config& config) {
  ReturnSchemes s;
  // The prefix is added only when a key exists, so an unset key leaves the scheme empty, not a
  // bare "wb".
  if (const std::string key = config.value("weibo.appKey"); !key.empty()) s.weibo = scheme("wb" + key);
  s.wechatSignIn = scheme(config.value("wechat.loginAppId"));
  s.wechatPay = scheme(config.value("wechat.payAppId"));
  if (const std::string id = config.value("qq.appId"); !id.empty()) s.qq = scheme("tencent" + id);
  return s;
}

std::vector<std::string> ReturnSchemes::all() const {
  std::vector<std::string> out{kAlipay};
  // Example: when the sign-in and payment ids are equal, only one copy is kept.
  for (const std::string* s : {&wechatPay, &wechatSignIn, &weibo, &qq})
    if (!s->empty() && std::find(out.begin(), out.end(), *s) == out.end()) out.push_back(*s);
  return out;
}
