/*
 * Both digests cut the text at its first NUL, then differ only in hex case.
 */
#include "service/MD5Encryption.h"

#include "service/Cipher.h"

std::string MD5Encryption::md5by32(const std::string& text) {
  return service::cipher::md5Hex(service::cipher::untilNul(text));
}

std::string MD5Encryption::md5(const std::string& text) const {
  return service::cipher::md5Hex(service::cipher::untilNul(text), true);
}
