/*
 * Turns a member's password into a salted PBKDF2-HMAC-SHA256 digest and checks a typed password
 * against one, through the single derivation helper below.
 */
#include "support/devservice/store/PasswordHash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

namespace devservice {

namespace {

// Enough to make a stolen file slow to guess from, few enough that every
// test's fresh sample world is seeded without a noticeable wait.
constexpr int kIterations = 100000;
constexpr int kSaltBytes = 16;
constexpr int kDigestBytes = 32;

// Both hashing and checking go through this helper, so a stored record can only match a digest
// made with its own salt, iteration count and length; any OpenSSL failure becomes an sql::Error.
sql::Blob derive(std::string_view password, const sql::Blob& salt, int iterations, std::size_t length) {
  sql::Blob digest(length);
  if (PKCS5_PBKDF2_HMAC(password.data(), static_cast<int>(password.size()), salt.data(), static_cast<int>(salt.size()),
                        iterations, EVP_sha256(), static_cast<int>(digest.size()), digest.data()) != 1)
    throw sql::Error("the password digest could not be made");
  return digest;
}

}  // namespace

PasswordHash hashPassword(std::string_view password) {
  PasswordHash h;
  h.salt.resize(kSaltBytes);
  if (RAND_bytes(h.salt.data(), kSaltBytes) != 1) throw sql::Error("no random bytes for a password salt");
  h.iterations = kIterations;
  h.digest = derive(password, h.salt, h.iterations, kDigestBytes);
  return h;
}

bool passwordMatches(std::string_view password, const PasswordHash& stored) {
  // A record with no salt, no digest or a non-positive count can never match, so it is refused
  // before any derivation.
  if (stored.iterations <= 0 || stored.digest.empty() || stored.salt.empty()) return false;
  // Uses the record's own iteration count and digest length rather than the constants, so a record
  // made with other settings still verifies.
  const sql::Blob digest = derive(password, stored.salt, stored.iterations, stored.digest.size());
  return CRYPTO_memcmp(digest.data(), stored.digest.data(), digest.size()) == 0;
}

}  // namespace devservice
