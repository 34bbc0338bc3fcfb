/*
 * Converts text to pinyin syllables. Each code unit is encoded to GB18030 through iconv. Only
 * units whose bytes fall in GB2312's Han rows are looked up in the syllable table, by a linear
 * search. Every other unit passes through unchanged.
 */
#include "util/POAPinyin.h"

#include "util/PinyinTables.h"

#include <iconv.h>

#include <memory>
#include <string_view>

namespace {

// The unit's GB18030 bytes; empty when it has none (a lone surrogate half).
std::string gb18030(char16_t unit) {
  using Converter = std::unique_ptr<void, int (*)(iconv_t)>;
  // There is one converter per thread, since an iconv descriptor carries conversion state. A
  // failed open stays stored as -1, so every unit then gives empty bytes and none is turned into a
  // syllable.
  static thread_local Converter converter(iconv_open("GB18030", "UTF-16LE"), iconv_close);
  if (converter.get() == reinterpret_cast<iconv_t>(-1)) return {};
  char in[2] = {static_cast<char>(unit & 0xFF), static_cast<char>(unit >> 8)};
  char out[8];
  char* inPtr = in;
  char* outPtr = out;
  size_t inLeft = sizeof in, outLeft = sizeof out;
  iconv(converter.get(), nullptr, nullptr, nullptr, nullptr);  // a fresh state for each unit
  if (iconv(converter.get(), &inPtr, &inLeft, &outPtr, &outLeft) == static_cast<size_t>(-1)) return {};
  return std::string(out, outPtr);
}

// GB2312's Han rows: lead bytes 0xB0..0xF7.
bool inHanRows(const std::string& bytes) {
  // Single-byte results, such as ASCII, are never in the Han rows.
  if (bytes.size() < 2) return false;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  return lead >= 0xB0 && lead <= 0xF7;
}

const char* syllableOf(char16_t unit) {
  // The table is scanned in order and the first entry that lists the unit wins.
  for (std::size_t i = 0; i < pinyin::kSyllableCount; ++i)
    if (std::u16string_view(pinyin::kSyllables[i].characters).find(unit) != std::u16string_view::npos)
      return pinyin::kSyllables[i].name;
  return nullptr;
}

}  // namespace

QString POAPinyin::Convert(const QString& text) {
  QString result;
  for (QChar unit : text) {
    // A space comes before every unit, so any non-empty result starts with a space.
    result += u' ';
    const char* syllable = inHanRows(gb18030(unit.unicode())) ? syllableOf(unit.unicode()) : nullptr;
    if (syllable)
      result += QLatin1String(syllable);
    else
      result += unit;
  }
  return result;
}
