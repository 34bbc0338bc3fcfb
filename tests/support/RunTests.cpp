#include "support/RunTests.h"

#include "platform/CryptoModule.h"
#include "platform/WebEngineModule.h"
#include "support/TestHome.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QThread>

#include <algorithm>

namespace testsupport {

int runAllTests(int argc, char** argv) {
  qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
  ::testing::InitGoogleTest(&argc, argv);
  platform::WebEngineModule::prepareApplication();
  QApplication app(argc, argv);
  testsupport::resetHome();
  // The application loads the cryptography module once its first frame is
  // drawn and seals the requests made before it then; tests load it up front,
  // so that a request is sealed and sent when it is made (the wait has its own test).
  platform::CryptoModule::shared().primitives();
  const int failed = RUN_ALL_TESTS();
  // Screens the last test popped or closed still wait for the event loop to
  // delete them (a queued call, then a deferred delete): let them go before
  // the program ends, as the next test would have.
  QCoreApplication::sendPostedEvents();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Qt's network thread quits with the application without handling what
  // was posted to it: a request the last test abandoned must reach it first,
  // or its transfer is never released. Any module that loaded Qt Network
  // counts, not only the shared one (a test may load its own): its manager
  // is a child of the application.
  const bool networkUsed = std::ranges::any_of(QCoreApplication::instance()->children(), [](const QObject* child) {
    return child->inherits("QNetworkAccessManager");
  });
  if (networkUsed) QThread::msleep(300);
  return failed;
}

}  // namespace testsupport
