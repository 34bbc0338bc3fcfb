#include "platform/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

#include <fontconfig/fontconfig.h>

#include <gtest/gtest.h>

namespace {

// Every way out of the program finishes the warm-up, also those before the
// application object was announced: it must not wait for that forever.
TEST(FontWarmUp, FinishesWithOrWithoutTheApplicationAnnounced) {
  { platform::FontWarmUp unannounced; }
  platform::FontWarmUp early;
  early.finish();
  early.finish();
  platform::FontWarmUp fonts;
  fonts.applicationReady();
  fonts.finish();
  EXPECT_FALSE(QFontDatabase::families().isEmpty());
}

// The main thread's wait for fontconfig returns whether the thread is setting
// it up at that moment, has done it, or has already ended; fontconfig is ready
// after it.
TEST(FontWarmUp, FontconfigReadyWhateverTheThreadDid) {
  for (int i = 0; i < 20; ++i) {
    platform::FontWarmUp racing;
    racing.fontconfigReady();
    EXPECT_NE(FcConfigGetCurrent(), nullptr);
  }
  platform::FontWarmUp ended;
  ended.finish();
  ended.fontconfigReady();
  ended.fontconfigReady();
  EXPECT_NE(FcConfigGetCurrent(), nullptr);
}

}  // namespace
