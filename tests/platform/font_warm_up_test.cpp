#include "platform/FontWarmUp.h"

#include <QFontDatabase>
#include <QStringList>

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

}  // namespace
