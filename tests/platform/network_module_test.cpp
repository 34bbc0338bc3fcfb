// HTTP goes through a module of ours (Qt Network) found at run time: it is
// loaded by the first request once the first frame is drawn, never by the
// request itself; without it every request fails, later, as on a dead network.
#include "platform/NetworkModule.h"
#include "support/AbsentModule.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QFileInfo>
#include <QWidget>

#include <optional>

using testsupport::waitUntil;

namespace {

platform::NetRequest refusedRequest() {
  platform::NetRequest request;
  request.url = QUrl(QStringLiteral("http://127.0.0.1:9/"));  // discard: nothing listens
  return request;
}

}  // namespace

TEST(NetworkModule, WithoutItEveryRequestFailsLaterAsOnADeadNetwork) {
  testsupport::AbsentModuleFolders absent(platform::NetworkModule::fileName());
  for (const auto& c : absent.cases()) {
    SCOPED_TRACE(c.what());
    platform::NetworkModule module({c.folder});
    for (int i = 0; i < 2; ++i) {  // before and after the module was tried
      std::optional<platform::NetReply> got;
      module.send(nullptr, refusedRequest(), [&](const platform::NetReply& r) { got = r; });
      EXPECT_FALSE(got) << "answered before send returned";
      ASSERT_TRUE(waitUntil([&] { return got.has_value(); }, 5000));
      EXPECT_FALSE(got->ok);
      EXPECT_TRUE(got->error.contains(c.missing ? c.folder : platform::NetworkModule::fileName()))
          << got->error.toStdString();
    }
  }
}

TEST(NetworkModule, TheFirstRequestWaitsForTheFirstFrameToLoadIt) {
  const QString folder = QFileInfo(platform::NetworkModule::shared().locate()).path();
  ASSERT_FALSE(folder.isEmpty());
  platform::NetworkModule module({folder});
  QWidget window;
  window.show();
  std::optional<platform::NetReply> got;
  module.send(&window, refusedRequest(), [&](const platform::NetReply& r) { got = r; });
  EXPECT_FALSE(module.tried()) << "the request loaded Qt Network before the first frame";
  ASSERT_TRUE(waitUntil([&] { return got.has_value(); }, 10000));
  EXPECT_TRUE(module.tried());
  EXPECT_NE(module.access(), nullptr);
  EXPECT_FALSE(got->ok);
  EXPECT_NE(got->networkError, 0);  // refused by the network, not by a missing module
}

TEST(NetworkModule, AnAnswerForAContextThatIsGoneIsDropped) {
  const QString folder = QFileInfo(platform::NetworkModule::shared().locate()).path();
  platform::NetworkModule module({folder});
  ASSERT_NE(module.access(), nullptr);
  bool answered = false;
  {
    QObject context;
    module.send(&context, refusedRequest(), [&](const platform::NetReply&) { answered = true; });
  }
  // The same refusal asked for afterwards, by a context that lives: once it
  // has been answered, so would the first have been.
  QObject living;
  std::optional<platform::NetReply> later;
  module.send(&living, refusedRequest(), [&](const platform::NetReply& r) { later = r; });
  ASSERT_TRUE(waitUntil([&] { return later.has_value(); }, 10000));
  EXPECT_FALSE(later->ok);
  EXPECT_FALSE(answered);
}
