// The yardstick for start-up: a bare Qt Widgets window of the same size with a
// title bar strip and one label, ended after its first paint.
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

namespace {
class QuitOnPaint : public QObject {
 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() == QEvent::Paint && !done_) {
      done_ = true;
      QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
    }
    return QObject::eventFilter(o, e);
  }
  bool done_ = false;
};
}  // namespace

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QWidget window;
  window.resize(375, 667);
  auto* layout = new QVBoxLayout(&window);
  auto* bar = new QLabel("快递助手");
  bar->setStyleSheet("background:#1E88E5;color:white;font-size:17px;");
  bar->setFixedHeight(64);
  layout->addWidget(bar);
  layout->addStretch();
  QuitOnPaint quit;
  window.installEventFilter(&quit);
  window.show();
  return app.exec();
}
