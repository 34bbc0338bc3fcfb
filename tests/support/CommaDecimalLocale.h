#pragma once
// A desktop whose language writes decimals with a comma (German, French...):
// the C library's number reading (strtod, strtof, printf) follows it once
// LC_NUMERIC is set, as the program's start does from the environment.
//
// An installed German locale is used when there is one; otherwise a locale
// that defines only the comma decimal point is made with localedef in a
// temporary folder (many build machines have only C and C.UTF-8).
#include <QTemporaryDir>

#include <clocale>
#include <cstdlib>
#include <optional>
#include <string>

namespace testsupport {

class CommaDecimalLocale {
 public:
  CommaDecimalLocale() {
    const char* current = std::setlocale(LC_NUMERIC, nullptr);
    if (current) previous_ = current;
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"})
      if (take(name)) return;
    if (made_.isValid() && makeCommaLocale()) {
      const char* oldPath = std::getenv("LOCPATH");
      if (oldPath) oldLocPath_ = oldPath;
      setenv("LOCPATH", made_.path().toLocal8Bit().constData(), 1);
      if (take("xx_COMMA.UTF-8")) return;
    }
  }
  ~CommaDecimalLocale() {
    std::setlocale(LC_NUMERIC, previous_.c_str());
    if (oldLocPath_) setenv("LOCPATH", oldLocPath_->c_str(), 1);
    else unsetenv("LOCPATH");
  }
  CommaDecimalLocale(const CommaDecimalLocale&) = delete;
  CommaDecimalLocale& operator=(const CommaDecimalLocale&) = delete;

  // False when no comma locale could be had: the caller skips.
  bool active() const { return active_; }

 private:
  bool take(const char* name) {
    if (!std::setlocale(LC_NUMERIC, name)) return false;
    active_ = std::string(std::localeconv()->decimal_point) == ",";
    if (!active_) std::setlocale(LC_NUMERIC, previous_.c_str());
    return active_;
  }
  bool makeCommaLocale() {
    const QString def = made_.filePath("comma.def");
    FILE* f = std::fopen(def.toLocal8Bit().constData(), "w");
    if (!f) return false;
    std::fputs("LC_NUMERIC\ndecimal_point \",\"\nthousands_sep \".\"\ngrouping 3;3\nEND LC_NUMERIC\n", f);
    std::fclose(f);
    // -c: the other categories are left undefined on purpose (it warns and
    // answers 1, yet writes the locale).
    const std::string command = "localedef -c -i '" + def.toStdString() + "' -f UTF-8 '" +
                                made_.filePath("xx_COMMA.UTF-8").toStdString() + "' >/dev/null 2>&1";
    std::system(command.c_str());
    return true;
  }

  std::string previous_ = "C";
  std::optional<std::string> oldLocPath_;
  QTemporaryDir made_;
  bool active_ = false;
};

}  // namespace testsupport
