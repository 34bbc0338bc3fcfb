// How far a form moves up for an on-screen keyboard: only as far as the
// field needs, never past the view's top, and not at all without a keyboard.
#include "platform/Keyboard.h"

#include <gtest/gtest.h>

#include <QWidget>

namespace {

TEST(KeyboardLift, MovesOnlyAsFarAsTheFieldNeeds) {
  const QRect street(96, 171, 250, 52);  // bottom at 222
  struct Case {
    const char* name;
    int covered;
    int lift;
  };
  for (const Case& c : {Case{"no keyboard (the desktop)", 0, 0}, Case{"a keyboard below the field", 258, 0},
                        Case{"a keyboard over the field", 450, 70}, Case{"a keyboard taller than the room", 600, 171}}) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(platform::keyboard::liftToClear(street, 603, c.covered), c.lift);
  }
}

TEST(KeyboardLift, TheDesktopHasNoKeyboardToClear) {
  QWidget view;
  view.resize(375, 603);
  view.show();
  EXPECT_EQ(platform::keyboard::coveredHeight(&view), 0);
  EXPECT_EQ(platform::keyboard::coveredHeight(nullptr), 0);
}

}  // namespace
