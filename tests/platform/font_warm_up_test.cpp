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

// The wait for fontconfig before the first font returns whether the warm-up
// thread is setting it up at that moment, has done it, or has ended, and the
// thread never sets it up a second time after the wait did.
TEST(FontWarmUp, FontconfigReadyWhateverTheThreadDid) {
  platform::FontWarmUp racing;
  platform::FontWarmUp::fontconfigReady();
  racing.applicationReady();
  racing.finish();
  platform::FontWarmUp late;
  late.finish();
  platform::FontWarmUp::fontconfigReady();
  EXPECT_NE(FcConfigGetCurrent(), nullptr);
}

}  // namespace
