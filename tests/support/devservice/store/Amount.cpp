/*
 * Converts between yuan text and whole fen: parseAmount checks the digits and decimals before
 * building the integer, and amountText formats fen back with two decimals.
 */
#include "support/devservice/store/Amount.h"

namespace devservice {

std::optional<std::int64_t> parseAmount(std::string_view yuan) {
  const std::size_t point = yuan.find('.');
  const std::string_view whole = yuan.substr(0, point);
  const std::string_view cents = point == std::string_view::npos ? std::string_view() : yuan.substr(point + 1);
  const auto digits = [](std::string_view s) { return s.find_first_not_of("0123456789") == std::string_view::npos; };
  if (whole.empty() || whole.size() > 9 || !digits(whole)) return std::nullopt;
  // A point needs one or two digits after it, so "12." and "12.345" are refused.
  if (point != std::string_view::npos && (cents.empty() || cents.size() > 2 || !digits(cents))) return std::nullopt;
  std::int64_t fen = 0;
  for (char c : whole) fen = fen * 10 + (c - '0');
  fen *= 100;
  // One decimal counts as tenths: "12.5" gives 1200 + 50 = 1250 fen, and "0.05" gives 5.
  if (!cents.empty()) fen += (cents[0] - '0') * 10 + (cents.size() > 1 ? cents[1] - '0' : 0);
  if (fen <= 0) return std::nullopt;
  return fen;
}

std::string amountText(std::int64_t fen) {
  const std::string cents = std::to_string(fen % 100);
  // The remainder is padded to two digits: 1205 gives "12" + "." + "05".
  return std::to_string(fen / 100) + "." + (cents.size() < 2 ? "0" : "") + cents;
}

}  // namespace devservice
