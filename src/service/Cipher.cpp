#include "service/Cipher.h"

// The envelope's single DES and MD5 go through OpenSSL's own block functions:
// through EVP, DES lives in OpenSSL 3's legacy provider, and loading the
// providers with their configuration costs about 15 ms, paid by the first
// request, which the home screen sends before its first frame. These
// functions are deprecated in OpenSSL 3 but kept, and need no provider.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/des.h>
#include <openssl/evp.h>
#include <openssl/md5.h>

#include <cstring>

namespace service::cipher {

std::string_view untilNul(std::string_view text) {
  auto p = text.find('\0');
  return p == std::string_view::npos ? text : text.substr(0, p);
}

std::string desCbc(std::string_view input, std::string_view key8, bool encrypt) {
  if (key8.size() < 8) return {};
  DES_cblock key;
  std::memcpy(key, key8.data(), 8);
  DES_key_schedule schedule;
  DES_set_key_unchecked(&key, &schedule);
  DES_cblock iv;
  std::memcpy(iv, key8.data(), 8);
  std::string out;
  if (encrypt) {
    // PKCS #7: one to eight bytes, each holding their count.
    const std::size_t pad = 8 - input.size() % 8;
    std::string padded(input);
    padded.append(pad, static_cast<char>(pad));
    out.resize(padded.size());
    DES_ncbc_encrypt(reinterpret_cast<const unsigned char*>(padded.data()),
                     reinterpret_cast<unsigned char*>(out.data()), static_cast<long>(padded.size()), &schedule, &iv,
                     DES_ENCRYPT);
    return out;
  }
  if (input.empty() || input.size() % 8 != 0) return {};
  out.resize(input.size());
  DES_ncbc_encrypt(reinterpret_cast<const unsigned char*>(input.data()), reinterpret_cast<unsigned char*>(out.data()),
                   static_cast<long>(input.size()), &schedule, &iv, DES_DECRYPT);
  const auto pad = static_cast<unsigned char>(out.back());
  if (pad < 1 || pad > 8) return {};
  for (std::size_t i = out.size() - pad; i < out.size(); ++i)
    if (static_cast<unsigned char>(out[i]) != pad) return {};
  out.resize(out.size() - pad);
  return out;
}

std::string base64Encode(std::string_view bytes) {
  std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
  int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(bytes.data()), static_cast<int>(bytes.size()));
  out.resize(static_cast<std::size_t>(n));
  return out;
}

std::optional<std::string> base64Decode(std::string_view text) {
  auto isAlphabet = [](char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/' ||
           c == '=';
  };
  auto isBlank = [](char c) { return c == '\r' || c == '\n' || c == ' ' || c == '\t'; };
  // Copy only when there are blanks to drop; the service sends one line.
  std::string cleaned;
  std::string_view clean = text;
  bool blanks = false;
  for (char c : text) {
    if (isBlank(c)) blanks = true;
    else if (!isAlphabet(c)) return std::nullopt;
  }
  if (blanks) {
    cleaned.reserve(text.size());
    for (char c : text)
      if (!isBlank(c)) cleaned.push_back(c);
    clean = cleaned;
  }
  if (clean.size() % 4 != 0) return std::nullopt;
  if (clean.empty()) return std::string();
  std::string out(clean.size() / 4 * 3, '\0');
  int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                          reinterpret_cast<const unsigned char*>(clean.data()), static_cast<int>(clean.size()));
  if (n < 0) return std::nullopt;
  // EVP_DecodeBlock counts the padding as zero bytes; drop them.
  std::size_t pad = 0;
  if (clean.back() == '=') ++pad;
  if (clean.size() > 1 && clean[clean.size() - 2] == '=') ++pad;
  out.resize(static_cast<std::size_t>(n) - pad);
  return out;
}

std::string md5Hex(std::string_view bytes, bool upperCase) {
  unsigned char digest[MD5_DIGEST_LENGTH];
  const unsigned int len = MD5_DIGEST_LENGTH;
  MD5(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(), digest);
  static const char* lower = "0123456789abcdef";
  static const char* upper = "0123456789ABCDEF";
  const char* digits = upperCase ? upper : lower;
  std::string out;
  out.reserve(len * 2);
  for (unsigned int i = 0; i < len; ++i) {
    out.push_back(digits[digest[i] >> 4]);
    out.push_back(digits[digest[i] & 0xF]);
  }
  return out;
}

}  // namespace service::cipher
