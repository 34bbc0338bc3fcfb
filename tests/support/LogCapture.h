#pragma once
// Everything logged while a capture lives, with the application's own
// categories ("velko.*") on at every level whatever QT_LOGGING_RULES says, so
// that a test can look for a value that must never reach a log. One capture at
// a time; messages from other threads are kept too.
#include <QByteArrayView>
#include <QLoggingCategory>
#include <QMutex>
#include <QString>

namespace testsupport {

class LogCapture {
 public:
  LogCapture() {
    QMutexLocker lock(&mutex());
    current() = this;
    previousHandler_ = qInstallMessageHandler(&LogCapture::handle);
    previousFilter() = QLoggingCategory::installFilter(&LogCapture::filter);
  }
  ~LogCapture() {
    QLoggingCategory::installFilter(previousFilter());
    qInstallMessageHandler(previousHandler_);
    QMutexLocker lock(&mutex());
    current() = nullptr;
  }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  QString text() const {
    QMutexLocker lock(&mutex());
    return text_;
  }
  bool contains(const QString& part) const { return text().contains(part, Qt::CaseInsensitive); }

 private:
  static void handle(QtMsgType, const QMessageLogContext& context, const QString& message) {
    QMutexLocker lock(&mutex());
    if (LogCapture* c = current())
      c->text_ += QString::fromUtf8(context.category ? context.category : "") + QStringLiteral(": ") + message + '\n';
  }
  static void filter(QLoggingCategory* category) {
    if (auto previous = previousFilter()) previous(category);
    if (!QByteArrayView(category->categoryName()).startsWith("velko.")) return;
    for (QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg}) category->setEnabled(type, true);
  }
  static LogCapture*& current() {
    static LogCapture* capture = nullptr;
    return capture;
  }
  static QLoggingCategory::CategoryFilter& previousFilter() {
    static QLoggingCategory::CategoryFilter filter = nullptr;
    return filter;
  }
  static QMutex& mutex() {
    static QMutex m;
    return m;
  }

  QtMessageHandler previousHandler_ = nullptr;
  QString text_;
};

}  // namespace testsupport
