/*
 * Implements GlobalMethod's conversions and the free-standing text tests. Every pattern test goes
 * through wholeMatch, so each pattern must cover the whole text. isPureInt and isPureFloat trim
 * blanks and line breaks first. checkNum also shows a tip alert when it fails, and md5 hands the
 * work to MD5Encryption.
 */
#include "util/GlobalMethod.h"

#include "platform/AlertPresenter.h"
#include "service/MD5Encryption.h"

#include <QRegularExpression>
#include <QTransform>

bool wholeMatch(const char* pattern, const QString& text) {
  // Anchored to the whole text: a trailing line break must not slip through "$".
  const QRegularExpression re(QRegularExpression::anchoredPattern(QString::fromUtf8(pattern)));
  return re.match(text).hasMatch();
}

namespace {
QString trimmed(const std::string& text) { return QString::fromStdString(text).trimmed(); }
}  // namespace

QColor GlobalMethod::colorWithHexString(const std::string& text) {
  QString s = trimmed(text).toUpper();
  // A text shorter than six characters cannot hold six digits; longer texts are measured again
  // once a prefix is dropped.
  if (s.size() < 6) return QColor(Qt::transparent);
  if (s.startsWith("0X")) s = s.mid(2);
  if (s.startsWith("#")) s = s.mid(1);
  // After the prefix is dropped exactly six characters must remain, so "#FFF" or "#FF880011" gives
  // the clear colour.
  if (s.size() != 6) return QColor(Qt::transparent);
  bool okR = false, okG = false, okB = false;
  const int r = s.mid(0, 2).toInt(&okR, 16);
  const int g = s.mid(2, 2).toInt(&okG, 16);
  // Each pair is read in base 16: "#ff8800" is trimmed and upper-cased to "FF8800", giving 255,
  // 136 and 0 at full opacity.
  const int b = s.mid(4, 2).toInt(&okB, 16);
  // A pair that is not hexadecimal, such as "GG", gives the clear colour rather than a colour made
  // of the pairs that did parse.
  if (!okR || !okG || !okB) return QColor(Qt::transparent);
  return QColor(r, g, b, 255);
}

bool GlobalMethod::isPureInt(const std::string& text) { return wholeMatch("^[+-]?[0-9]+$", trimmed(text)); }

bool GlobalMethod::isPureFloat(const std::string& text) {
  return wholeMatch("^[+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?$", trimmed(text));
}

bool GlobalMethod::checkNum(const std::string& text) {
  // Unlike the other number tests, this text is not trimmed, so a leading blank fails and raises
  // the alert.
  if (wholeMatch("^[0-9]+(.[0-9]{2})?$", QString::fromStdString(text))) return true;
  platform::showTipAlert("价格只能输入数字");
  return false;
}

std::string GlobalMethod::judgeString(const std::string* text) { return text ? *text : std::string(); }

QImage GlobalMethod::fixOrientation(const QImage& image, Orientation o) {
  // An upright or null image is returned unchanged, with no transform applied.
  if (o == Orientation::Up || image.isNull()) return image;
  QTransform t;
  bool mirror = false;
  switch (o) {
    case Orientation::Down: t.rotate(180); break;
    case Orientation::Left: t.rotate(-90); break;
    case Orientation::Right: t.rotate(90); break;
    case Orientation::UpMirrored: mirror = true; break;
    case Orientation::DownMirrored: t.rotate(180); mirror = true; break;
    case Orientation::LeftMirrored: t.rotate(-90); mirror = true; break;
    case Orientation::RightMirrored: t.rotate(90); mirror = true; break;
    case Orientation::Up: break;
  }
  QImage out = image.transformed(t);
  // The rotation is applied first and the left-right flip second, so LeftMirrored rotates by -90
  // degrees and then mirrors the rotated image.
  if (mirror) out = out.mirrored(true, false);
  return out;
}

std::string GlobalMethod::getCurDate() { return NSDateToNSString(QDate::currentDate()); }

std::string GlobalMethod::NSDateToNSString(const QDate& date) {
  return date.toString("yyyy-MM-dd").toStdString();
}

QDate GlobalMethod::NSStringDateToNSDate(const std::string& text) {
  return QDate::fromString(QString::fromStdString(text), "yyyy-MM-dd");
}

std::string GlobalMethod::md5(const std::string& text) { return MD5Encryption().md5(text); }

bool isMobileNumber(const std::string& text) {
  return !wholeMatch("^(0|86|17951)?(13[0-9]|15[012356789]|17[0678]|18[0-9]|14[57])[0-9]{8}$",
                     QString::fromStdString(text));
}

bool isChinese(const std::string& text) {
  return wholeMatch("^[\\x{4E00}-\\x{9FA5}]+$", QString::fromStdString(text));
}
