#include "money/RsaCrypto.h"

#include "platform/Log.h"
#include "service/Cipher.h"

#include <openssl/bio.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>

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
T refuse(T answer) {
  ERR_clear_error();
  return answer;
}

}  // namespace

std::optional<std::string> signSha1RsaWithKey(std::string_view message, std::string_view pemPrivateKey) {
  Owned<BIO> reader = memoryReader(pemPrivateKey);
  // An empty pass phrase: the key is not encrypted.
  Owned<EVP_PKEY> key(reader ? PEM_read_bio_PrivateKey(reader.get(), nullptr, nullptr, const_cast<char*>(""))
                             : nullptr);
  if (!key) {
    qCWarning(lcApp) << "rsa_private read error : private key is NULL";
    return refuse(std::optional<std::string>());
  }
  if (!EVP_PKEY_is_a(key.get(), "RSA")) {
    qCWarning(lcApp) << "rsa_private read error : the key is not an RSA key";
    return refuse(std::optional<std::string>());
  }
  Owned<EVP_PKEY_CTX> check(EVP_PKEY_CTX_new_from_pkey(nullptr, key.get(), nullptr));
  if (!check || EVP_PKEY_check(check.get()) != 1) {
    qCWarning(lcApp) << "rsa_private check error : the key failed its consistency check";
    return refuse(std::optional<std::string>());
  }

  std::string signature(static_cast<std::size_t>(EVP_PKEY_get_size(key.get())), '\0');
  std::size_t length = signature.size();
  Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  // RSA keys sign with PKCS #1 v1.5 padding unless told otherwise.
  if (!ctx || EVP_DigestSignInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key.get()) != 1 ||
      EVP_DigestSign(ctx.get(), reinterpret_cast<unsigned char*>(signature.data()), &length, bytes(message),
                     message.size()) != 1) {
    qCWarning(lcApp) << "rsa_sign error : the signature could not be made";
    return refuse(std::optional<std::string>());
  }
  signature.resize(length);
  return signature;
}

bool verifySha1RsaWithKey(std::string_view message, std::string_view signature, std::string_view pemPublicKey) {
  Owned<BIO> reader = memoryReader(pemPublicKey);
  Owned<EVP_PKEY> key(reader ? PEM_read_bio_PUBKEY(reader.get(), nullptr, nullptr, nullptr) : nullptr);
  if (!key) {
    qCWarning(lcApp) << "rsa_public read error : public key is NULL";
    return refuse(false);
  }
  Owned<EVP_MD_CTX> ctx(EVP_MD_CTX_new());
  const bool valid =
      ctx && EVP_DigestVerifyInit(ctx.get(), nullptr, EVP_sha1(), nullptr, key.get()) == 1 &&
      EVP_DigestVerify(ctx.get(), bytes(signature), signature.size(), bytes(message), message.size()) == 1;
  return valid ? true : refuse(false);
}

bool verifySignedStringWithKey(std::string_view text, std::string_view signatureBase64, std::string_view pemPublicKey) {
  const std::optional<std::string> signature = dataFromSignatureBase64(signatureBase64);
  return signature && verifySha1RsaWithKey(text, *signature, pemPublicKey);
}

std::string pemText(const std::string& header, const std::string& oneLineKey, int width, const std::string& footer) {
  std::string out = header + "\n";
  int copied = 0;
  for (char c : oneLineKey) {
    if (c == '\r' || c == '\n') continue;
    out += c;
    if (++copied % width == 0) out += '\n';
  }
  return out + "\n" + footer;
}

std::string base64StringFromData(std::string_view bytes) { return service::cipher::base64Encode(bytes); }

std::optional<std::string> dataFromSignatureBase64(std::string_view text) { return service::cipher::base64Decode(text); }
