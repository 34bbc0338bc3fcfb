// Text fields show a text the program puts in from its start; the member's
// own typing keeps its cursor.
#include "platform/TextField.h"
#include "support/Focus.h"

#include <gtest/gtest.h>

namespace {

const QString kLong = QStringLiteral("广东省深圳市南山区科技园南区高新南七道数字技术园B3栋7楼");

TEST(TextField, ATextPutInByTheProgramShowsFromItsStart) {
  platform::TextField made(kLong);
  EXPECT_EQ(made.cursorPosition(), 0) << "made with a text";
  platform::TextField field;
  field.resize(120, 30);
  field.setText(kLong);
  EXPECT_EQ(field.cursorPosition(), 0);
  field.setText(kLong + kLong);
  EXPECT_EQ(field.cursorPosition(), 0) << "every later text too";
}

TEST(TextField, OnceEditedTheCursorIsTheMembers) {
  platform::TextField field;
  field.setText(QStringLiteral("王芳"));
  EXPECT_EQ(field.cursorPosition(), 0);
  field.end(false);
  field.insert(QStringLiteral("13800"));
  field.insert(QStringLiteral("138000"));
  EXPECT_EQ(field.text(), QStringLiteral("王芳13800138000"));
  EXPECT_EQ(field.cursorPosition(), 13);
  field.setText(QStringLiteral("13800138000"));  // a form cutting what was typed to its length
  EXPECT_EQ(field.cursorPosition(), 11);
  field.backspace();
  EXPECT_EQ(field.text(), QStringLiteral("1380013800"));
}

TEST(TextField, TheMembersTypingKeepsItsCursor) {
  QWidget window;
  auto* field = new platform::TextField(&window);
  field->resize(120, 30);
  ASSERT_TRUE(testsupport::activate(window));
  testsupport::tapField(field);
  ASSERT_TRUE(field->hasFocus());
  testsupport::typeText(QStringLiteral("abc"));
  EXPECT_EQ(field->text(), QStringLiteral("abc"));
  EXPECT_EQ(field->cursorPosition(), 3);
  field->setText(kLong);  // while the member is in the field
  EXPECT_EQ(field->cursorPosition(), kLong.size());
}

}  // namespace
