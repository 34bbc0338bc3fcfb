/*
 * Maps code units to first letters through a pinyin table that covers U+4E00..U+9FA5, and builds
 * letter strings joined by spaces. firstLetter takes the first word of firstLetters, so it follows
 * the same rules.
 */
#include "util/HTFirstLetter.h"

#include "platform/Log.h"
#include "util/PinyinTables.h"

namespace {

// B..Y keep their own letter in the first-letter texts: A and Z do not.
bool isKeptLatinLetter(char16_t unit) { return (unit >= u'B' && unit <= u'Y') || (unit >= u'b' && unit <= u'y'); }

}  // namespace

char hanFirstLetter(char16_t unit) {
  if (unit < pinyin::kFirstHan || unit > pinyin::kLastHan) return '#';
  // The table is indexed from the first Han unit, so U+4E00 reads entry 0.
  return pinyin::kFirstLetters[unit - pinyin::kFirstHan];
}

void enumerateCharaterUsingBlock(const QString& text, const std::function<void(char16_t unit, bool* stop)>& block) {
  bool stop = false;
  for (QChar unit : text) {
    qCInfo(lcApp, "letter1:%c", static_cast<char>(unit.unicode()));
    block(unit.unicode(), &stop);
    if (stop) break;
  }
}

QString HTFirstLetter::firstLetterUsingSeperate(const QString&, const QString& chineseString) {
  QString letters;
  for (QChar unit : chineseString) {
    // The space goes only between letters, so the result has no leading or trailing blank.
    if (!letters.isEmpty()) letters += u' ';
    const char16_t u = unit.unicode();
    letters += isKeptLatinLetter(u) ? unit : QChar(hanFirstLetter(u));
  }
  return letters;
}

QString HTFirstLetter::firstLetters(const QString& text) { return firstLetterUsingSeperate(QStringLiteral(" "), text); }

// Only the part before the first space is kept, so a text that gives "x y" from firstLetters
// returns "x".
QString HTFirstLetter::firstLetter(const QString& text) { return firstLetters(text).section(u' ', 0, 0); }
