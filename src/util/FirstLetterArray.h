#pragma once
// Strings grouped by first letter, as an alphabetical index needs, and the
// NSString(FirstLetter) helpers.
#include "platform/Json.h"

#include <QMap>
#include <QString>
#include <QStringList>

namespace firstletter {

QString firstLetter(const QString& text);   // HTFirstLetter::firstLetter
QString firstLetters(const QString& text);  // HTFirstLetter::firstLetters
QString allLetters(const QString& text);    // POAPinyin::Convert

// The section a string goes under: its first byte when that is a Latin
// letter B..Y (either case), else hanFirstLetter of its first code unit, in
// upper case ("#" for A, Z, digits, other scripts and the empty string).
QString sectionLetter(const QString& text);

// The strings of array (anything else skipped) by sectionLetter, each
// section sorted in code-unit order.
QMap<QString, QStringList> sortedArrayUsingFirstLetter(const Json& array);

}  // namespace firstletter
