#pragma once
// Keeps everything the application logs under "velko.*" while it lives (the
// information lines too, whatever QT_LOGGING_RULES says), so a test can check
// that a secret never reaches a log line.
#include <QByteArray>
#include <QLoggingCategory>
#include <QString>
#include <QStringList>

namespace testsupport {

class LogCapture {
 public:
  LogCapture() {
    instance_ = this;
    previousHandler_ = qInstallMessageHandler(&handle);
    previousFilter_ = QLoggingCategory::installFilter(&filter);
  }
  ~LogCapture() {
    QLoggingCategory::installFilter(previousFilter_);
    qInstallMessageHandler(previousHandler_);
    instance_ = nullptr;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  QString text() const { return lines.join(QLatin1Char('\n')); }
  QStringList lines;

 private:
  static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
    if (instance_ && QByteArray(context.category ? context.category : "").startsWith("velko."))
      instance_->lines << message;
  }
  static void filter(QLoggingCategory* category) {
    if (previousFilter_) previousFilter_(category);
    if (QByteArray(category->categoryName()).startsWith("velko.")) {
      category->setEnabled(QtDebugMsg, true);
      category->setEnabled(QtInfoMsg, true);
    }
  }

  static inline LogCapture* instance_ = nullptr;
  static inline QtMessageHandler previousHandler_ = nullptr;
  static inline QLoggingCategory::CategoryFilter previousFilter_ = nullptr;
};

}  // namespace testsupport
