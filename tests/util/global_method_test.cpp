/*
 * Tests GlobalMethod's helpers by their results: hex colour parsing, mobile-number and numeric
 * checks, price checking with its alert, date conversion, MD5, null-tolerant string reading,
 * Han-text detection and image orientation. checkNum's alert is caught by swapping in a recording
 * presenter for that test's scope.
 */
#include "util/GlobalMethod.h"

#include "platform/AlertPresenter.h"

#include <gtest/gtest.h>

TEST(GlobalMethod, ColourFromHexText) {
  const QColor blue(0x1E, 0x88, 0xE5);
  // Accepted forms: an optional "#" or "0x"/"0X" prefix, either letter case, and surrounding
  // whitespace, which is trimmed.
  for (const char* same : {"#1E88E5", "0X1E88E5", "0x1e88e5", "  #1e88e5\n", "1E88E5"}) {
    SCOPED_TRACE(same);
    EXPECT_EQ(GlobalMethod::colorWithHexString(same), blue);
  }
  // Each rejected form yields a colour with alpha 0: three digits, five digits, empty text, eight
  // digits and non-hex digits.
  for (const char* clear : {"#1E8", "12345", "", "#1E88E5FF", "#GGGGGG"}) {
    SCOPED_TRACE(clear);
    EXPECT_EQ(GlobalMethod::colorWithHexString(clear).alpha(), 0);
  }
}

TEST(GlobalMethod, MobileNumberTestAnswersTrueForInvalid) {
  struct Case {
    const char* text;
    bool invalid;
  };
  // isMobileNumber returns true for invalid text. An "86" prefix is accepted, 147 passes while 148
  // and 128 fail, and a trailing newline is not trimmed.
  for (const Case& c : {Case{"13812345678", false}, Case{"8613812345678", false}, Case{"17951 ", true},
                        Case{"12812345678", true}, Case{"1381234567", true}, Case{"", true},
                        Case{"14712345678", false}, Case{"14812345678", true}, Case{"13812345678\n", true}}) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(isMobileNumber(c.text), c.invalid);
  }
}

TEST(GlobalMethod, NumberTests) {
  // isPureInt accepts a sign and surrounding whitespace but no fraction. isPureFloat accepts a
  // plain integer and rejects trailing letters and a lone dot.
  EXPECT_TRUE(GlobalMethod::isPureInt(" 42\n"));
  EXPECT_TRUE(GlobalMethod::isPureInt("-7"));
  EXPECT_FALSE(GlobalMethod::isPureInt("4.2"));
  EXPECT_FALSE(GlobalMethod::isPureInt(""));
  EXPECT_TRUE(GlobalMethod::isPureFloat("4.25"));
  EXPECT_TRUE(GlobalMethod::isPureFloat("0"));
  EXPECT_FALSE(GlobalMethod::isPureFloat("4.2abc"));
  EXPECT_FALSE(GlobalMethod::isPureFloat("."));
}

TEST(GlobalMethod, CheckNumTellsTheMemberOnce) {
  platform::RecordingAlertPresenter alerts;
  // While scope lives, alerts go to the recording presenter, so the count below sees only
  // checkNum's alerts.
  platform::ScopedAlertPresenter scope(alerts);
  EXPECT_TRUE(GlobalMethod::checkNum("12.50"));
  EXPECT_TRUE(GlobalMethod::checkNum("12"));
  // Two decimals or none pass, and one decimal fails. Only the failing call shows an alert, hence
  // the single entry.
  EXPECT_FALSE(GlobalMethod::checkNum("12.5"));
  ASSERT_EQ(alerts.shown.size(), 1u);
  EXPECT_EQ(alerts.shown[0].message, "价格只能输入数字");
}

TEST(GlobalMethod, DatesAndDigests) {
  // Dates use zero-padded year-month-day. Any other layout gives an invalid QDate.
  EXPECT_EQ(GlobalMethod::NSDateToNSString(QDate(2026, 3, 9)), "2026-03-09");
  EXPECT_EQ(GlobalMethod::NSStringDateToNSDate("2026-03-09"), QDate(2026, 3, 9));
  EXPECT_FALSE(GlobalMethod::NSStringDateToNSDate("09/03/2026").isValid());
  // The digest is upper-case hex.
  EXPECT_EQ(GlobalMethod::md5("abc"), "900150983CD24FB0D6963F7D28E17F72");
  std::string s = "x";
  EXPECT_EQ(GlobalMethod::judgeString(nullptr), "");
  EXPECT_EQ(GlobalMethod::judgeString(&s), "x");
}

TEST(GlobalMethod, ChineseTextTest) {
  // Only text made entirely of Han characters passes. A Latin letter, empty text or full-width
  // punctuation fails.
  EXPECT_TRUE(isChinese("快递"));
  EXPECT_FALSE(isChinese("快递a"));
  EXPECT_FALSE(isChinese(""));
  EXPECT_FALSE(isChinese("，"));
}

TEST(GlobalMethod, FixOrientationTurnsImageUpright) {
  // The red marker at (0,0) of a 4×2 image shows each move. Right swaps width and height, Down
  // turns it 180° to (3,1), and UpMirrored flips it horizontally to (3,0).
  QImage img(4, 2, QImage::Format_RGB32);
  img.fill(Qt::white);
  img.setPixel(0, 0, qRgb(255, 0, 0));
  EXPECT_EQ(GlobalMethod::fixOrientation(img, GlobalMethod::Orientation::Up), img);
  const QImage right = GlobalMethod::fixOrientation(img, GlobalMethod::Orientation::Right);
  EXPECT_EQ(right.size(), QSize(2, 4));
  const QImage down = GlobalMethod::fixOrientation(img, GlobalMethod::Orientation::Down);
  EXPECT_EQ(down.pixel(3, 1), qRgb(255, 0, 0));
  const QImage mirrored = GlobalMethod::fixOrientation(img, GlobalMethod::Orientation::UpMirrored);
  EXPECT_EQ(mirrored.pixel(3, 0), qRgb(255, 0, 0));
}
