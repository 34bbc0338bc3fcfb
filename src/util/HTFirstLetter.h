#pragma once
// First letters of Chinese text: the first letter of each character's
// Mandarin reading, for alphabetical indexes.
#include <QString>

#include <functional>

// The table's lower-case letter for U+4E00..U+9FA5; '#' for every other unit.
char hanFirstLetter(char16_t unit);

// Calls block for each UTF-16 code unit of text, in order, logging each unit
// first; the enumeration ends after the call in which block sets *stop.
void enumerateCharaterUsingBlock(const QString& text, const std::function<void(char16_t unit, bool* stop)>& block);

class HTFirstLetter {
 public:
  // The first letters of the text's code units joined by single spaces: a Han
  // character gives its table letter, a Latin letter B..Y (either case) stays
  // as it is, anything else (A and Z included) gives '#'. The separator is
  // not used: the letters are always joined by a space.
  static QString firstLetterUsingSeperate(const QString& seperate, const QString& chineseString);
  static QString firstLetters(const QString& text);
  // The first of firstLetters (empty for an empty text).
  static QString firstLetter(const QString& text);
};
