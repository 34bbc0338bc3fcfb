#include "platform/crypto/CryptoPlugin.h"

// The envelope's single DES goes through OpenSSL's own block functions:
// through EVP, DES lives in OpenSSL 3's legacy provider, and loading the
// providers with their configuration costs about 15 ms, paid by the first
// request. These functions are deprecated in OpenSSL 3 but kept, and need no
// provider.
#define OPENSSL_SUPPRESS_DEPRECATED
#include <openssl/bio.h>
#include <openssl/des.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <cstring>
#include <memory>

namespace platform {

namespace {

struct Free {
  void operator()(BIO* b) const { BIO_free(b); }
  void operator()(EVP_PKEY* k) const { EVP_PKEY_free(k); }
  void operator()(EVP_PKEY_CTX* c) const { EVP_PKEY_CTX_free(c); }
  void operator()(EVP_MD_CTX* c) const { EVP_MD_CTX_free(c); }
};
template <typename T>
using Owned = std::unique_ptr<T, Free>;

// A read-only memory reader over the PEM text; the text outlives it.
Owned<BIO> memoryReader(std::string_view pem) {
  return Owned<BIO>(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
}

const unsigned char* bytes(std::string_view s) { return reinterpret_cast<const unsigned char*>(s.data()); }

// A refusal leaves its reasons on OpenSSL's error queue of this thread; they
// must not be read later as the reasons of an unrelated call.
template <typename T>
T refuse(T answer, std::string& why, const char* reason) {
  ERR_clear_error();
  if (reason) why = reason;
  return answer;
}

}  // namespace

std::string CryptoPlugin::desCbc(std::string_view input, std::string_view key8, bool encrypt) {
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

std::optional<std::string> CryptoPlugin::signSha1Rsa(std::string_view message, std::string_view pemPrivateKey,
                                                     std::string& why) {
  Owned<BIO> reader = memoryReader(pemPrivateKey);
  // An empty pass phrase: the key is not encrypted.
  Owned<EVP_PKEY> key(reader ? PEM_read_bio_PrivateKey(reader.get(), nullptr, nullptr, const_cast<char*>(""))
                             : nullptr);
  if (!key) return refuse(std::optional<std::string>(), why, "rsa_private read error : private key is NULL");
  if (!EVP_PKEY_is_a(key.get(), "RSA"))
    return refuse(std::optional<std::string>(), why, "rsa_private read error : the key is not an RSA key");
  Owned<EVP_PKEY_CTX> check(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
  if (!check || EVP_PKEY_check(check.get()) != 1)
    return refuse(std::optional<std::string>(), why, "rsa_private check error : the key failed its consistency check");

  std::string signature(static_cast<std::size_t>(EVP_PKEY_get_size(key.get())), '\0');
  std::size_t length = signature.size();
  Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  // RSA keys sign with PKCS #1 v1.5 padding unless told otherwise.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes(message),
                     message.size()) != 1)
    return refuse(std::optional<std::string>(), why, "rsa_sign error : the signature could not be made");
  signature.resize(length);
  return signature;
}

bool CryptoPlugin::verifySha1Rsa(std::string_view message, std::string_view signature,
                                 std::string_view pemPublicKey, std::string& why) {
  Owned<BIO> reader = memoryReader(pemPublicKey);
  Owned<EVP_PKEY> key(reader ? PEM_read_bio_PUBKEY(reader.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!key) return refuse(false, why, "rsa_public read error : public key is NULL");
  Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  const bool valid =
      ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
      EVP_DigestVerify(ctx.get(), bytes(signature), signature.size(), bytes(message), message.size()) == 1;
  return valid ? true : refuse(false, why, nullptr);
}

}  // namespace platform
