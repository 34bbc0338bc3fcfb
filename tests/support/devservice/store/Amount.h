#pragma once
// Money as the service handles it: amounts arrive as decimal text in yuan
// ("12", "12.5", "12.00"), are kept as whole fen so that sums never drift,
// and go back as text with two decimals ("12.50").
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace devservice {

// The amount in fen of a positive decimal text of at most two decimals and
// nine whole digits; nullopt for anything else (zero, a sign, spaces,
// exponents, a third decimal).
std::optional<std::int64_t> parseAmount(std::string_view yuan);

// "12.50" for 1250.
std::string amountText(std::int64_t fen);

}  // namespace devservice
