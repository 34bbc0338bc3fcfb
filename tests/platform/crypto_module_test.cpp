// libcrypto lives in a module of ours found at run time: what needs it before
// the first frame waits for that frame to be drawn before the module loads;
// without the module nothing is sealed, and nothing crashes.
#include "platform/Crypto.h"
#include "platform/CryptoModule.h"
#include "support/AbsentModule.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileInfo>
#include <QWidget>

using testsupport::waitUntil;

TEST(CryptoModule, ItLoadsOnlyOnceTheFirstFrameIsDrawnThenAtOnce) {
  const QString folder = QFileInfo(platform::CryptoModule::shared().locate()).path();
  ASSERT_FALSE(folder.isEmpty());
  platform::CryptoModule module({folder});
  QWidget window;
  window.show();
  bool ran = false;
  module.whenReady(&window, [&] { ran = true; });
  EXPECT_FALSE(ran);
  EXPECT_FALSE(module.tried()) << "libcrypto loaded before the first frame";
  ASSERT_TRUE(waitUntil([&] { return ran; }, 10000));
  ASSERT_NE(module.primitives(), nullptr);
  // Single DES, CBC, the key as IV, PKCS #7: eight bytes in, sixteen out, and back.
  const std::string sealed = module.primitives()->desCbc("12345678", "5E3A9C1F", true);
  EXPECT_EQ(sealed.size(), 16u);
  EXPECT_EQ(module.primitives()->desCbc(sealed, "5E3A9C1F", false), "12345678");
  EXPECT_EQ(module.primitives()->desCbc(sealed.substr(0, 15), "5E3A9C1F", false), "");

  bool again = false;
  module.whenReady(&window, [&] { again = true; });
  EXPECT_TRUE(again);
}

TEST(CryptoModule, WithoutItNothingIsSealedAndTheLogSaysWhy) {
  testsupport::AbsentModuleFolders absent(platform::CryptoModule::fileName());
  for (const auto& c : absent.cases()) {
    SCOPED_TRACE(c.what());
    platform::CryptoModule module({c.folder});
    bool ran = false;
    module.whenReady(qApp, [&] { ran = true; });
    ASSERT_TRUE(waitUntil([&] { return ran; }, 5000));
    EXPECT_EQ(module.primitives(), nullptr);
    EXPECT_TRUE(module.errorString().contains(c.missing ? c.folder : platform::CryptoModule::fileName()))
        << module.errorString().toStdString();
  }
}
