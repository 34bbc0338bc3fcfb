#pragma once
// Full pinyin syllables of a text.
#include <QString>

class POAPinyin {
 public:
  // For each UTF-16 code unit: a space, then the unit's syllable ("Ni",
  // "Hao") when it is a Han character of GB2312's Han rows that the syllable
  // table lists (the alphabetically first syllable that lists it), else the
  // unit itself. Empty for an empty text.
  static QString Convert(const QString& text);
};
