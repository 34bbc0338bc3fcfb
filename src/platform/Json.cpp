#include "platform/Json.h"

#include <simdjson.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>

namespace json {

std::string dump(const Json& value) {
  return value.dump(-1, ' ', false, nlohmann::detail::error_handler_t::replace);
}

namespace {

Json fromElement(simdjson::dom::element e) {
  using simdjson::dom::element_type;
  switch (e.type()) {
    case element_type::OBJECT: {
      Json o = Json::object();
      // A repeated key keeps its last value, as nlohmann's own parser does.
      for (auto field : simdjson::dom::object(e)) o[std::string(field.key)] = fromElement(field.value);
      return o;
    }
    case element_type::ARRAY: {
      Json a = Json::array();
      for (auto v : simdjson::dom::array(e)) a.push_back(fromElement(v));
      return a;
    }
    case element_type::STRING: return Json(std::string(std::string_view(e)));
    case element_type::INT64: return Json(std::int64_t(e));
    case element_type::UINT64: return Json(std::uint64_t(e));
    case element_type::DOUBLE: return Json(double(e));
    case element_type::BOOL: return Json(bool(e));
    case element_type::NULL_VALUE: return Json(nullptr);
  }
  return Json(nullptr);
}

// True when the text opens more than limit arrays and objects inside one
// another. Counted as the parser would count them (brackets inside strings do
// not count), so for any text that parses the answer is exact.
bool nestsDeeperThan(std::string_view text, int limit) {
  int depth = 0;
  bool inString = false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      if (++depth > limit) return true;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return false;
}

simdjson::dom::parser& fastParser() {
  thread_local simdjson::dom::parser parser;
  // Growing the buffers for a longer text keeps this depth.
  thread_local const bool bounded = parser.allocate(simdjson::dom::MINIMAL_DOCUMENT_CAPACITY, kMaxDepth) == simdjson::SUCCESS;
  (void)bounded;
  return parser;
}

}  // namespace

std::optional<Json> parse(std::string_view text) {
  // A NUL is never part of a JSON text, and nlohmann's reader would take it
  // for the end of the input and accept whatever came before it.
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  // Every reply is parsed twice over (the reply object, then its payload), and
  // nlohmann's own lexer is the slowest step of a request: simdjson reads the
  // text an order of magnitude faster and keeps the key order. Whatever it
  // refuses (integers beyond 64 bits, for one) goes to nlohmann, which has the
  // last word on what counts as JSON, but not on depth: it would read any.
  // (simdjson counts an object one level deeper than an array, so a text near
  // the bound may come here too.)
  auto doc = fastParser().parse(text.data(), text.size(), true);
  if (!doc.error()) return fromElement(doc.value_unsafe());
  if (nestsDeeperThan(text, kMaxDepth)) return std::nullopt;
  Json out = Json::parse(text.begin(), text.end(), nullptr, false);
  if (out.is_discarded()) return std::nullopt;
  return out;
}

const Json* find(const Json& object, std::string_view key) {
  if (!object.is_object()) return nullptr;
  auto it = object.find(key);
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

static std::string_view trim(std::string_view s) {
  const char* ws = " \t\r\n";
  auto b = s.find_first_not_of(ws);
  if (b == std::string_view::npos) return {};
  auto e = s.find_last_not_of(ws);
  return s.substr(b, e - b + 1);
}

bool isValidUtf8(std::string_view bytes) { return simdjson::validate_utf8(bytes.data(), bytes.size()); }

std::optional<long long> toInt(const Json& v) {
  if (v.is_number_unsigned()) {
    const auto n = v.get<std::uint64_t>();
    if (n > static_cast<std::uint64_t>(std::numeric_limits<long long>::max())) return std::nullopt;
    return static_cast<long long>(n);
  }
  if (v.is_number_integer()) return v.get<long long>();
  if (v.is_number_float()) {
    // Truncated toward zero, as a cast would; only values that fit, since a
    // cast of any other (1e300, NaN) is undefined. 2^63 is exact as a double.
    const double d = v.get<double>();
    constexpr double kLimit = 9223372036854775808.0;
    if (!(d >= -kLimit && d < kLimit)) return std::nullopt;
    return static_cast<long long>(d);
  }
  if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
  if (v.is_string()) {
    std::string_view s = trim(v.get_ref<const std::string&>());
    if (s.empty()) return std::nullopt;
    if (s.front() == '+') s.remove_prefix(1);
    long long n = 0;
    auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), n);
    if (ec == std::errc() && p != s.data()) return n;  // "12.5" reads 12, like a leading-digits read
    return std::nullopt;
  }
  return std::nullopt;
}

std::optional<long long> readInt(const Json& object, std::string_view key) {
  const Json* v = find(object, key);
  return v ? toInt(*v) : std::nullopt;
}

long long intValue(const Json& object, std::string_view key, long long fallback) {
  return readInt(object, key).value_or(fallback);
}

bool isZero(const Json& object, std::string_view key) {
  const Json* v = find(object, key);
  if (!v) return false;
  if (auto n = toInt(*v)) return *n == 0;
  return v->is_string() && !leadingDecimal(v->get_ref<const std::string&>());
}

std::optional<double> readNumber(const Json& object, std::string_view key) {
  const Json* v = find(object, key);
  if (!v) return std::nullopt;
  if (v->is_number()) return v->get<double>();
  if (v->is_string()) return leadingDecimal(v->get_ref<const std::string&>());
  return std::nullopt;
}

std::optional<double> leadingDecimal(std::string_view text) {
  std::string_view s = trim(text);
  // from_chars takes a minus but no plus, and never the locale's point.
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  double d = 0;
  const auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), d, std::chars_format::general);
  if (ec != std::errc() || p == s.data() || !std::isfinite(d)) return std::nullopt;
  return d;
}

std::optional<std::string> readString(const Json& object, std::string_view key) {
  const Json* v = find(object, key);
  if (!v) return std::nullopt;
  if (v->is_string()) return v->get<std::string>();
  if (v->is_number()) return v->dump();
  return std::nullopt;
}

std::string stringValue(const Json& object, std::string_view key, std::string_view fallback) {
  auto s = readString(object, key);
  return s ? *s : std::string(fallback);
}

bool isText(const Json& object, std::string_view key) {
  const Json* v = find(object, key);
  return v && v->is_string();
}

}  // namespace json
