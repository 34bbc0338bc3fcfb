#pragma once
// Members' passwords as the store keeps them: never the text itself, only a
// PBKDF2-HMAC-SHA256 digest over a random salt of each password's own.
#include "support/devservice/store/Database.h"

#include <string_view>

namespace devservice {

struct PasswordHash {
  sql::Blob salt;
  sql::Blob digest;
  int iterations = 0;
};

// A fresh salt and the digest of password over it.
PasswordHash hashPassword(std::string_view password);
// Whether password gives stored's digest (compared in constant time).
bool passwordMatches(std::string_view password, const PasswordHash& stored);

}  // namespace devservice
