#include "service/Cipher.h"

#include <openssl/evp.h>
#include <openssl/provider.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

namespace service::cipher {

namespace {

// Single DES lives in OpenSSL 3's legacy provider; the default one must stay
// loaded beside it for MD5 and Base64. Done once; a machine without the legacy
// provider cannot speak the envelope at all, so say so and stop.
const EVP_CIPHER* desCipher() {
  static const EVP_CIPHER* cipher = [] {
    OSSL_PROVIDER* legacy = OSSL_PROVIDER_load(nullptr, "legacy");
    OSSL_PROVIDER* deflt = OSSL_PROVIDER_load(nullptr, "default");
    EVP_CIPHER* c = EVP_CIPHER_fetch(nullptr, "DES-CBC", nullptr);
    if (!legacy || !deflt || !c) {
      std::fprintf(stderr,
                   "fatal: OpenSSL cannot provide DES-CBC (is the legacy provider, ossl-modules/legacy.so, "
                   "installed?)\n");
      std::abort();
    }
    return c;
  }();
  return cipher;
}

struct CtxDeleter {
  void operator()(EVP_CIPHER_CTX* c) const { EVP_CIPHER_CTX_free(c); }
};

}  // namespace

std::string_view untilNul(std::string_view text) {
  auto p = text.find('\0');
  return p == std::string_view::npos ? text : text.substr(0, p);
}

std::string desCbc(std::string_view input, std::string_view key8, bool encrypt) {
  if (key8.size() < 8) return {};
  unsigned char key[8];
  for (int i = 0; i < 8; ++i) key[i] = static_cast<unsigned char>(key8[i]);
  // One context per thread, re-initialised for each use: creating one costs
  // about as much as enciphering a short request.
  thread_local std::unique_ptr<EVP_CIPHER_CTX, CtxDeleter> ctx(EVP_CIPHER_CTX_new());
  if (!ctx || EVP_CipherInit_ex2(ctx.get(), desCipher(), key, key, encrypt ? 1 : 0, nullptr) != 1) return {};
  std::string out(input.size() + 8, '\0');
  int n1 = 0, n2 = 0;
  auto* o = reinterpret_cast<unsigned char*>(out.data());
  if (EVP_CipherUpdate(ctx.get(), o, &n1, reinterpret_cast<const unsigned char*>(input.data()),
                       static_cast<int>(input.size())) != 1)
    return {};
  if (EVP_CipherFinal_ex(ctx.get(), o + n1, &n2) != 1) return {};
  out.resize(static_cast<std::size_t>(n1 + n2));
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
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int len = 0;
  EVP_Digest(bytes.data(), bytes.size(), digest, &len, EVP_md5(), nullptr);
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
