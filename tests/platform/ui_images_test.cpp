#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Images.h"

#include <gtest/gtest.h>

using namespace platform;

namespace {

TEST(Images, KnownNamesLoadWithOrWithoutExtensionAndUnknownOnesAreEmpty) {
  struct Case {
    const char* name;
    QSize size;
  };
  for (const Case& c : {Case{"navbg", {375, 64}}, Case{"icon_db_fanhui.png", {30, 30}},
                        Case{"icon_sy_grzx_mrtx@2x.png", {108, 108}}, Case{"guide4", {375, 667}}}) {
    const QPixmap pm = images::named(c.name);
    EXPECT_FALSE(pm.isNull()) << c.name;
    EXPECT_EQ(pm.deviceIndependentSize().toSize(), c.size) << c.name;
  }
  for (const char* missing : {"no_such_picture", "", "../../etc/passwd", ".png"}) {
    EXPECT_TRUE(images::named(missing).isNull()) << missing;
    EXPECT_TRUE(images::icon(missing).isNull()) << missing;
  }
  ImageView view("no_such_picture");  // a screen naming a missing picture still builds
  EXPECT_EQ(view.sizeHint(), QSize(0, 0));
  Button* b = Button::withImage("no_such_picture", nullptr);
  EXPECT_EQ(b->size(), QSize(30, 30));
  delete b;
}

}  // namespace
