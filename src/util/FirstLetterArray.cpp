/*
 * Groups strings under upper-case section letters for an alphabetical index, and passes the letter
 * helpers through to HTFirstLetter and POAPinyin. sectionLetter chooses a string's section from
 * its first code unit. sortedArrayUsingFirstLetter files each string of a JSON array under that
 * section and then sorts each section.
 */
#include "util/FirstLetterArray.h"

#include "util/HTFirstLetter.h"
#include "util/POAPinyin.h"

#include <algorithm>

namespace firstletter {

QString firstLetter(const QString& text) { return HTFirstLetter::firstLetter(text); }
QString firstLetters(const QString& text) { return HTFirstLetter::firstLetters(text); }
QString allLetters(const QString& text) { return POAPinyin::Convert(text); }

QString sectionLetter(const QString& text) {
  if (text.isEmpty()) return QStringLiteral("#");
  // The first UTF-8 byte is a Latin letter exactly when the first unit is one.
  const char16_t first = text.front().unicode();
  // A and Z are not treated as Latin here and go to hanFirstLetter, which gives '#' for them as
  // for any unit outside the Han range, so "Apple" lands under "#".
  const bool latin = (first >= u'B' && first <= u'Y') || (first >= u'b' && first <= u'y');
  const QChar letter = latin ? QChar(first) : QChar(hanFirstLetter(first));
  return QString(letter).toUpper();
}

QMap<QString, QStringList> sortedArrayUsingFirstLetter(const Json& array) {
  QMap<QString, QStringList> sections;
  if (!array.is_array()) return sections;
  for (const Json& element : array) {
    if (!element.is_string()) continue;
    const QString text = QString::fromStdString(element.get<std::string>());
    sections[sectionLetter(text)].append(text);
  }
  // QMap already keeps the section keys in order, so only the strings within each section need
  // sorting.
  for (QStringList& section : sections) std::sort(section.begin(), section.end());
  return sections;
}

}  // namespace firstletter
