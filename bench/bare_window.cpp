// The yardstick for start-up: a bare Qt Widgets window of the same size with a
// title bar strip and one label, ended after its first frame by the same probe
// as the application.
#include "platform/FirstFrameProbe.h"

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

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
  platform::FirstFrameProbe firstFrame;
  app.installEventFilter(&firstFrame);
  window.show();
  return app.exec();
}
