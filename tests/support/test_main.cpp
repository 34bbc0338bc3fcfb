/*
 * Runs the Google Test suite under a QApplication with a fresh home. It uses the offscreen
 * platform unless QT_QPA_PLATFORM is already set, and prepares the web engine first.
 */
#include "platform/Paths.h"
#include "platform/WebEngineModule.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
  // Must be set before the QApplication is built, which reads the platform.
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  ::testing::InitGoogleTest(&argc, argv);
  // Runs before the QApplication is constructed.
  platform::WebEngineModule::prepareApplication();
  QApplication app(argc, argv);
  testsupport::resetHome();
  return RUN_ALL_TESTS();
}
