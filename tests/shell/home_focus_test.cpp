// The keyboard on a member's way from the home screen: what is typed in the
// search box stays there, and the next screen opens at rest, the way a phone
// opens it (no field editing, nothing scrolled), however the member left.
#include "HomeTestSupport.h"
#include "platform/ScrollView.h"
#include "shell/HomeEntryButton.h"
#include "shipping/WriteKuaiViewController.h"
#include "support/Focus.h"

#include <QLineEdit>
#include <QPlainTextEdit>

using namespace hometest;
using testsupport::focusedField;

namespace {

class HomeFocus : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    signIn(Json{{"memberId", "7"}, {"isVL", "2"}});
    open();
    ASSERT_TRUE(testsupport::activate(window));
  }
};

TEST_F(HomeFocus, WriteShipmentOpensAtRestAfterTypingInTheSearchBox) {
  EXPECT_EQ(focusedField(), nullptr) << "the home screen opens with no field editing";
  QLineEdit* search = home()->orderNumberTF();
  testsupport::tapField(search);
  testsupport::typeText(QStringLiteral("SF1234567"));
  ASSERT_EQ(search->text(), QStringLiteral("SF1234567"));

  home()->orderButton()->click();
  auto* write = qobject_cast<WriteKuaiViewController*>(top());
  ASSERT_NE(write, nullptr);
  shelltest::runPendingEvents();
  EXPECT_EQ(focusedField(), nullptr);
  EXPECT_EQ(write->textBackup()->toPlainText(), QString::fromUtf8(WriteKuaiViewController::kRemarkPlaceholder));
  EXPECT_EQ(write->scrollView()->contentOffset(), QPointF(0, 0));

  // A tap on the remark still edits it; going back leaves it.
  testsupport::tapField(write->textBackup());
  EXPECT_EQ(write->textBackup()->toPlainText(), QString());
  stack()->popViewController(true);
  shelltest::runPendingEvents();
  EXPECT_EQ(focusedField(), nullptr);
  EXPECT_EQ(search->text(), QStringLiteral("SF1234567"));
  EXPECT_FALSE(search->hasSelectedText()) << "coming back shows the text unselected";

  home()->orderButton()->click();
  write = qobject_cast<WriteKuaiViewController*>(top());
  ASSERT_NE(write, nullptr);
  EXPECT_EQ(focusedField(), nullptr);
  EXPECT_EQ(write->scrollView()->contentOffset(), QPointF(0, 0));
}

}  // namespace
