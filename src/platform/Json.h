#pragma once
// Service dictionaries keep their insertion order: the request envelope is
// signed over the JSON text exactly as the keys were added.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <string_view>

using Json = nlohmann::ordered_json;

namespace json {

// Compact text with the escapes the service expects (\b \t \n \f \r, lower-case
// \u00xx for other control characters, UTF-8 written as itself, "/" as is).
// Invalid UTF-8 inside a string is replaced rather than thrown on.
std::string dump(const Json& value);

// Deepest nesting of arrays and objects that parse() accepts. Real replies
// nest a handful of levels; the bound keeps every recursive walk over what was
// read (copies, the log's redactor, the writer) far from the end of the stack.
inline constexpr int kMaxDepth = 512;

// Parses any JSON value; nullopt when the text is not JSON, holds a NUL byte
// anywhere, or nests deeper than kMaxDepth.
std::optional<Json> parse(std::string_view text);

// The service sends flags and counts as numbers or as decimal text, and may
// send null where a value is absent. These readers treat null like missing.
std::optional<long long> readInt(const Json& object, std::string_view key);
long long intValue(const Json& object, std::string_view key, long long fallback = 0);
std::optional<double> readNumber(const Json& object, std::string_view key);
// True when the key's integer value is 0, as the service's "not yet" of a read
// or new flag is tested: 0, "0", or a text that begins with no number ("abc",
// ""). Missing, null or any other number is not 0.
bool isZero(const Json& object, std::string_view key);

// The decimal number a text begins with ("12.5元" reads 12.5), read alike under
// every locale: the point is always ".", whatever the desktop's language.
// Leading white space and a sign are allowed; nullopt when the text begins
// with no number or the number is out of range.
std::optional<double> leadingDecimal(std::string_view text);

// A text value; numbers come back as their decimal text; null, missing,
// containers and booleans give nullopt.
std::optional<std::string> readString(const Json& object, std::string_view key);
std::string stringValue(const Json& object, std::string_view key, std::string_view fallback = "");

// True when the key holds a JSON string (not a number, not null).
bool isText(const Json& object, std::string_view key);

// Value of a key or nullptr, never throwing; null counts as missing.
const Json* find(const Json& object, std::string_view key);

// True when the bytes are well-formed UTF-8.
bool isValidUtf8(std::string_view bytes);

// Reads a value (not a key) leniently as an integer: number or decimal text.
// A number outside the 64-bit signed range is no integer (nullopt, like missing).
std::optional<long long> toInt(const Json& value);

}  // namespace json
