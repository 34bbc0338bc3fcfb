#pragma once
#include <string>

// The envelope's digests. Both read the text up to its first NUL.
class MD5Encryption {
 public:
  // 32 lower-case hexadecimal digits.
  static std::string md5by32(const std::string& text);
  // 32 upper-case hexadecimal digits.
  std::string md5(const std::string& text) const;
};
