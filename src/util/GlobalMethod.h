#pragma once
// Small helpers shared by the screens: colours from hexadecimal text, number
// tests, dates as "yyyy-MM-dd", and an upright copy of a camera image.
#include <QColor>
#include <QDate>
#include <QImage>
#include <QString>

#include <string>

class GlobalMethod {
 public:
  // "#RRGGBB" or "0XRRGGBB" (any case, surrounding blanks ignored); anything
  // else gives the clear colour.
  static QColor colorWithHexString(const std::string& text);
  // Exactly one integer (optional sign), blanks and line breaks around it allowed.
  static bool isPureInt(const std::string& text);
  // Exactly one decimal number, blanks and line breaks around it allowed.
  static bool isPureFloat(const std::string& text);
  // Digits with an optional two-place fraction; otherwise tells the member and answers false.
  static bool checkNum(const std::string& text);
  static std::string judgeString(const std::string* text);
  // How a camera stored its picture; the image is drawn upright from it.
  enum class Orientation { Up, Down, Left, Right, UpMirrored, DownMirrored, LeftMirrored, RightMirrored };
  static QImage fixOrientation(const QImage& image, Orientation orientation);
  static std::string getCurDate();
  static std::string NSDateToNSString(const QDate& date);
  static QDate NSStringDateToNSDate(const std::string& text);  // invalid date when it does not parse
  static std::string md5(const std::string& text);              // upper-case hexadecimal
};

// True when the pattern matches the whole text. A "$" in a pattern alone would
// also let a text with a line break after the match through.
bool wholeMatch(const char* pattern, const QString& text);
// True when the text is NOT a mainland mobile number (callers treat true as invalid).
bool isMobileNumber(const std::string& text);
// True when the whole text is one or more characters from U+4E00 to U+9FA5.
bool isChinese(const std::string& text);
