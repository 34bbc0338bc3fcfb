// Keyboard focus across screen changes: a field has the keyboard only when
// tapped or asked for by its screen. Pushing, popping, presenting, dismissing,
// replacing the root or hiding a panel leaves the focus with the window, never
// in a field of the screen that comes in or lies underneath.
#include "UiTestSupport.h"
#include "platform/Animator.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "support/Focus.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPointer>

#include <functional>

using namespace platform;
using testsupport::focusedField;

namespace {

// A screen with one line edit, which counts the times it got the focus.
class FocusFieldScreen : public ViewController {
 public:
  explicit FocusFieldScreen(bool asksForKeyboard = false) : asksForKeyboard_(asksForKeyboard) {}
  void viewDidLoad() override {
    field = new QLineEdit(view());
    field->setGeometry(20, 100, 300, 40);
    panel = new QWidget(view());
    panel->setGeometry(20, 200, 300, 100);
    panelField = new QLineEdit(panel);
    panelField->setGeometry(0, 0, 300, 40);
    field->installEventFilter(this);
    panelField->installEventFilter(this);
  }
  void viewDidAppear(bool) override {
    if (asksForKeyboard_) field->setFocus(Qt::OtherFocusReason);
  }
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::FocusIn) ++focusIns;
    return ViewController::eventFilter(watched, event);
  }
  // A tap on the field, then the text typed.
  void type(const QString& text) {
    testsupport::tapField(field);
    testsupport::typeText(text);
  }

  QPointer<QLineEdit> field;
  QWidget* panel = nullptr;
  QLineEdit* panelField = nullptr;
  int focusIns = 0;

 private:
  bool asksForKeyboard_;
};

class FocusTest : public ::testing::Test {
 protected:
  void SetUp() override {
    root = new FocusFieldScreen();
    nav = new NavigationController(root);
    window.setRootViewController(nav);
    ASSERT_TRUE(testsupport::activate(window));
  }
  void TearDown() override { uitest::runPendingEvents(); }

  // Focus rests with the window and no field has seen it since `before`.
  void expectAtRest(const FocusFieldScreen* coming, int before = 0) const {
    EXPECT_EQ(focusedField(), nullptr);
    EXPECT_EQ(QApplication::focusWidget(), &window);
    if (coming) EXPECT_EQ(coming->focusIns, before);
  }

  Window window;
  FocusFieldScreen* root = nullptr;
  NavigationController* nav = nullptr;
};

TEST_F(FocusTest, AFreshWindowFocusesNoField) { expectAtRest(root); }

TEST_F(FocusTest, PushingAndPoppingLeaveNoFieldFocused) {
  ScopedInstantAnimations instant;
  root->type(QStringLiteral("SF123"));
  ASSERT_EQ(focusedField(), root->field);
  const int rootFocusIns = root->focusIns;

  auto* next = new FocusFieldScreen();
  nav->pushViewController(next, true);
  expectAtRest(next);

  next->type(QStringLiteral("x"));
  nav->popViewController(true);
  expectAtRest(root, rootFocusIns);
  // Coming back shows what was typed, unselected.
  EXPECT_EQ(root->field->text(), QStringLiteral("SF123"));
  EXPECT_FALSE(root->field->hasSelectedText());
}

TEST_F(FocusTest, TheKeyboardGoesAsTheSlideBegins) {
  root->type(QStringLiteral("a"));
  auto* next = new FocusFieldScreen();
  nav->pushViewController(next, true);
  EXPECT_EQ(focusedField(), nullptr) << "typing during the slide reaches no field";
  ASSERT_TRUE(testsupport::waitUntil([&] { return next->isVisible() && !root->view()->isVisible(); }, 5000));
  expectAtRest(next);
}

TEST_F(FocusTest, ScreensThatAskForTheKeyboardKeepIt) {
  ScopedInstantAnimations instant;
  root->type(QStringLiteral("a"));
  auto* asking = new FocusFieldScreen(true);
  nav->pushViewController(asking, true);
  EXPECT_EQ(focusedField(), asking->field);
}

TEST_F(FocusTest, PresentingDismissingAndReplacingTheRootLeaveNoFieldFocused) {
  ScopedInstantAnimations instant;
  root->type(QStringLiteral("a"));
  auto* sheet = new FocusFieldScreen();
  nav->presentViewController(sheet, true);
  expectAtRest(sheet);  // keys no longer reach the covered field

  sheet->type(QStringLiteral("b"));
  const int before = root->focusIns;
  nav->dismissViewController(true);
  expectAtRest(root, before);

  root->type(QStringLiteral("c"));
  auto* fresh = new FocusFieldScreen();
  window.setRootViewController(fresh);
  expectAtRest(fresh);
}

TEST_F(FocusTest, AHiddenPanelHandsTheFocusToNoOtherField) {
  testsupport::tapField(root->panelField);
  ASSERT_EQ(focusedField(), root->panelField);
  const int before = root->focusIns;
  root->panel->hide();
  expectAtRest(root, before);

  root->panel->show();
  testsupport::tapField(root->panelField);
  root->panel->setEnabled(false);
  EXPECT_EQ(focusedField(), nullptr);
}

TEST_F(FocusTest, ComingBackToTheWindowFocusesNoField) {
  root->type(QStringLiteral("a"));
  root->field->clearFocus();  // the Return key of a search field does so
  Window other;
  ASSERT_TRUE(testsupport::activate(other));
  ASSERT_TRUE(testsupport::activate(window));
  expectAtRest(root, 1);

  // A field that had the keyboard when the window went to the back keeps it.
  root->type(QStringLiteral("b"));
  ASSERT_TRUE(testsupport::activate(other));
  ASSERT_TRUE(testsupport::activate(window));
  EXPECT_EQ(focusedField(), root->field);
}

TEST_F(FocusTest, TabStillMovesBetweenVisibleFields) {
  testsupport::tapField(root->field);
  QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
  QCoreApplication::sendEvent(root->field, &tab);
  EXPECT_EQ(focusedField(), root->panelField);
}

}  // namespace
