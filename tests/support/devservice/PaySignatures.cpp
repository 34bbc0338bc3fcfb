/*
 * Computes the WeChat Pay app-payment sign and checks an Alipay RSA-SHA1 signature with OpenSSL.
 * wechatPaySign builds the sorted name=value text and hashes it through the application's cipher
 * helpers. rsaSha1Refusal decodes the configured public key and then the signature before
 * verifying, and answers as text the first reason it stops.
 */
#include "support/devservice/PaySignatures.h"

#include "service/Cipher.h"

#include <openssl/evp.h>
#include <openssl/x509.h>

#include <memory>

namespace devservice {

std::string wechatPaySign(const std::map<std::string, std::string>& fields, const std::string& apiKey) {
  std::string text;
  // Empty values are skipped: {appid:"a", noncestr:"", package:"p"} gives "appid=a&package=p"
  // before "&key=" and the API key are appended.
  for (const auto& [name, value] : fields)  // a std::map is already sorted by name
    if (!value.empty()) text += (text.empty() ? "" : "&") + name + "=" + value;
  return service::cipher::md5Hex(text + "&key=" + apiKey, true);
}

std::string rsaSha1Refusal(std::string_view message, std::string_view signatureBase64,
                           const std::string& publicKeyBase64) {
  const std::optional<std::string> der = service::cipher::base64Decode(publicKeyBase64);
  // An empty key is refused explicitly, as is one that does not decode.
  if (publicKeyBase64.empty() || !der) return "开发服务没有配置支付宝公钥";
  const auto* bytes = reinterpret_cast<const unsigned char*>(der->data());
  // d2i_PUBKEY reads a DER SubjectPublicKeyInfo and advances bytes; the unique_ptr frees the key
  // on every return path.
  std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)> key(d2i_PUBKEY(nullptr, &bytes, static_cast<long>(der->size())),
                                                          EVP_PKEY_free);
  if (!key || !EVP_PKEY_is_a(key.get(), "RSA")) return "开发服务的支付宝公钥无法读取";
  const std::optional<std::string> signature = service::cipher::base64Decode(signatureBase64);
  if (signatureBase64.empty() || !signature) return "签名不是Base64";
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  // RSA keys verify with PKCS #1 v1.5 padding unless told otherwise.
  const bool valid =
      ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
      EVP_DigestVerify(ctx.get(), reinterpret_cast<const unsigned char*>(signature->data()), signature->size(),
                       reinterpret_cast<const unsigned char*>(message.data()), message.size()) == 1;
  // Only a verify call returning 1 counts as valid; an error and a failed check both give the
  // mismatch text.
  return valid ? "" : "签名验证失败：订单内容与签名不符，或不是用商户的私钥签的";
}

}  // namespace devservice
