#pragma once
// Keeps every message logged while it lives, with the application's own
// categories switched on whatever QT_LOGGING_RULES says, so that a test can
// look for what must never reach a log.
#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

#include <cstring>

namespace testsupport {

class LogCapture {
 public:
  LogCapture() {
    current() = this;
    previousFilter() = QLoggingCategory::installFilter(&enableOwn);
    previousHandler_ = qInstallMessageHandler(&keep);
  }
  ~LogCapture() {
    qInstallMessageHandler(previousHandler_);
    QLoggingCategory::installFilter(previousFilter());
    current() = nullptr;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  QStringList lines;
  bool contains(const QString& text) const {
    for (const auto& line : lines)
      if (line.contains(text)) return true;
    return false;
  }

 private:
  static LogCapture*& current() {
    static LogCapture* capture = nullptr;
    return capture;
  }
  static QLoggingCategory::CategoryFilter& previousFilter() {
    static QLoggingCategory::CategoryFilter filter = nullptr;
    return filter;
  }
  static void enableOwn(QLoggingCategory* category) {
    if (previousFilter()) previousFilter()(category);
    if (std::strncmp(category->categoryName(), "velko.", 6) == 0) category->setEnabled(QtInfoMsg, true);
  }
  static void keep(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (LogCapture* capture = current())
      capture->lines << QString::fromLatin1(context.category ? context.category : "") + ": " + message;
  }

  QtMessageHandler previousHandler_ = nullptr;
};

}  // namespace testsupport
