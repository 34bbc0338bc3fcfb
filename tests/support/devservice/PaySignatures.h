#pragma once
// The two signatures the payment side checks.
//
// WeChat Pay's app payment: the fields appid, noncestr, package, partnerid,
// prepayid and timestamp, sorted by name as name=value joined by "&", then
// "&key=" and the merchant's API key; the MD5 of that text in upper-case
// hexadecimal. Fields with an empty value are left out, as WeChat Pay does.
//
// Alipay's order string: RSA PKCS #1 v1.5 over the SHA-1 of the unsigned
// order string, checked with the public half of the merchant's key through
// OpenSSL's EVP interface.
#include <map>
#include <string>
#include <string_view>

namespace devservice {

std::string wechatPaySign(const std::map<std::string, std::string>& fields, const std::string& apiKey);

// Why a signature does not verify, "" when it does.
std::string rsaSha1Refusal(std::string_view message, std::string_view signatureBase64,
                           const std::string& publicKeyBase64);

}  // namespace devservice
