#pragma once
// Random texts for the codes and ids the service hands out (prepay ids,
// nonces, check codes on the coupon card, authorisation codes), drawn from
// the system's random source.
#include <string>
#include <string_view>

namespace devservice {

inline constexpr std::string_view kDigits = "0123456789";
inline constexpr std::string_view kHexDigits = "0123456789abcdef";
inline constexpr std::string_view kLettersAndDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
// Codes a member reads and types back (the application upper-cases what is typed).
inline constexpr std::string_view kCapitalsAndDigits = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";

std::string randomText(int length, std::string_view alphabet);

}  // namespace devservice
