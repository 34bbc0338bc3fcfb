#pragma once
// The primitives of the request envelope: single DES in CBC mode with PKCS #7
// padding (the key doubles as the IV; OpenSSL's, from the cryptography module,
// and empty without it), one-line Base64, MD5 text.
#include <optional>
#include <string>
#include <string_view>

namespace service::cipher {

// Enciphers or deciphers bytes with the 8-byte key (and the same 8 bytes as
// IV). Answers the bytes the cipher wrote: empty when deciphering fails (bad
// length or padding), as the envelope expects.
std::string desCbc(std::string_view input, std::string_view key8, bool encrypt);

// Standard alphabet, "=" padding, one line.
std::string base64Encode(std::string_view bytes);
// nullopt when the text is not Base64 (line breaks and surrounding spaces are tolerated).
std::optional<std::string> base64Decode(std::string_view text);

// MD5 as 32 hexadecimal digits.
std::string md5Hex(std::string_view bytes, bool upperCase = false);

// Cuts a text at its first NUL character, as the envelope's digests and cipher do.
std::string_view untilNul(std::string_view text);

}  // namespace service::cipher
