/*
 * Tests for BaseViewController, the base screen: which screens get a back button and what it does,
 * the shape of its title buttons, when mainNav finds the root container's stack, and how Return
 * and background taps end editing. Each test builds screens inside a NavigationController or a
 * Window and drives them with synthetic clicks, key presses and taps. It then reads back the bar
 * items, the focused widget and the stack depth. A FakeApplicationDelegate stands in as the shared
 * delegate wherever the root screen matters. It restores the previous delegate when the test ends.
 */
#include "ShellTestSupport.h"
#include "platform/Button.h"
#include "platform/Images.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/NavigationItem.h"
#include "platform/SyntheticTouch.h"
#include "shell/BaseViewController.h"
#include "shell/GuideViewController.h"
#include "shell/MainViewController.h"

#include <QKeyEvent>
#include <QLineEdit>

using namespace shelltest;

namespace {

// Exposes numberPage, which is protected, so the tests can read it.
class Screen : public BaseViewController {
 public:
  // After loading, a root screen reads 1 here.
  qint64 page() const { return numberPage; }
};

// A screen with its own way back.
class OwnBackRoute : public BaseViewController {
 public:
  // Overriding this takes the back button's click away from the default pop, so the stack keeps
  // its depth.
  void itemBackClick() override { ++backClicks; }
  int backClicks = 0;
};

// A screen with a text field that records the Return key.
class FormScreen : public BaseViewController {
 public:
  // The base's own loading runs first, then the field is added on top of the loaded view.
  void viewDidLoad() override {
    BaseViewController::viewDidLoad();
    field = new QLineEdit(view());
    field->setGeometry(20, 100, 200, 30);
  }
  // Records which field sent Return, then leaves the answer to the base, which is what drops the
  // focus.
  bool textFieldShouldReturn(QLineEdit* f) override {
    returned = f;
    return BaseViewController::textFieldShouldReturn(f);
  }
  QLineEdit* field = nullptr;
  QLineEdit* returned = nullptr;
};

// A screen of the platform's own kind, not a BaseViewController (the chat is
// one), whose field sends on Return and keeps the keyboard for the next line.
class SendOnReturnScreen : public platform::ViewController {
 public:
  // Without the base class, nothing here hides the keyboard on Return. Only the returnPressed
  // connection reacts to it.
  void viewDidLoad() override {
    field = new QLineEdit(view());
    field->setGeometry(20, 100, 200, 30);
    // The field is the connection's context, so the lambda is disconnected when the field is
    // destroyed.
    QObject::connect(field, &QLineEdit::returnPressed, field, [this] { ++sent; });
  }
  QLineEdit* field = nullptr;
  int sent = 0;
};

// Sends only a key press, synchronously, with no release.
void pressReturn(QWidget* w) {
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(w, &press);
}

class BaseViewControllerTest : public ShellTest {};

// Calling nav.view() loads the root screen, so its bar item and numberPage can be checked before
// anything is pushed.
TEST_F(BaseViewControllerTest, OnlyAPushedScreenGetsTheBackButtonAndTheBarGetsItsBackground) {
  auto* root = new Screen();
  platform::NavigationController nav(root);
  nav.view();
  EXPECT_EQ(root->navigationItem().leftBarButtonItem(), nullptr);
  EXPECT_EQ(root->page(), 1);

  auto* pushed = new Screen();
  nav.pushViewController(pushed, false);
  auto* item = pushed->navigationItem().leftBarButtonItem();
  ASSERT_NE(item, nullptr);
  auto* back = qobject_cast<platform::Button*>(item->customView());
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->size(), QSize(30, 30));
  EXPECT_EQ(back->image().cacheKey(), platform::images::named("icon_db_fanhui").cacheKey());
  EXPECT_EQ(nav.navigationBar()->backgroundImage().cacheKey(), platform::images::named("navbg").cacheKey());

  // The default back action pops to the root, leaving one screen.
  back->click();
  EXPECT_EQ(nav.viewControllers().size(), 1u);
}

TEST_F(BaseViewControllerTest, AnOverriddenBackRouteReplacesThePop) {
  platform::NavigationController nav(new Screen());
  nav.view();
  auto* own = new OwnBackRoute();
  nav.pushViewController(own, false);
  qobject_cast<platform::Button*>(own->navigationItem().leftBarButtonItem()->customView())->click();
  EXPECT_EQ(own->backClicks, 1);
  EXPECT_EQ(nav.viewControllers().size(), 2u);
}

TEST_F(BaseViewControllerTest, TitleButtonHasTheBarButtonShape) {
  Screen screen;
  int clicks = 0;
  // The test owns the returned button through unique_ptr and frees it at scope end.
  std::unique_ptr<platform::Button> button(screen.buttonWithTitle(QStringLiteral("完成"), [&] { ++clicks; }));
  EXPECT_EQ(button->geometry(), QRect(0, 0, 80, 30));
  EXPECT_EQ(button->title(), QStringLiteral("完成"));
  button->click();
  EXPECT_EQ(clicks, 1);
}

TEST_F(BaseViewControllerTest, MainNavIsTheRootContainersStackOnlyWhenTheContainerIsTheRoot) {
  FakeApplicationDelegate delegate;
  Screen lonely;
  lonely.view();
  // A new fake delegate names no root screen, so there is no stack to find.
  EXPECT_EQ(lonely.mainNav(), nullptr) << "no root screen yet";

  GuideViewController guide;
  delegate.root = &guide;
  Screen underGuide;
  underGuide.view();
  EXPECT_EQ(underGuide.mainNav(), nullptr) << "the guide is the root";

  MainViewController container;
  container.view();
  delegate.root = &container;
  Screen pushed;
  pushed.view();
  // A screen that is not inside the container still gets the container's stack once the container
  // is the root.
  EXPECT_EQ(pushed.mainNav(), container.mainNav());
}

TEST_F(BaseViewControllerTest, ReturnInAFieldReachesTheScreenAndHidesTheKeyboard) {
  platform::Window window;
  auto* form = new FormScreen();
  window.setRootViewController(form);
  window.show();
  form->field->setFocus();
  ASSERT_EQ(form->view()->focusWidget(), form->field);

  pressReturn(form->field);
  EXPECT_EQ(form->returned, form->field);
  EXPECT_EQ(form->view()->focusWidget(), nullptr);
}

// The root container is a screen too, and a Return no screen inside it took
// travels up to it: it must leave a field of another screen alone.
TEST_F(BaseViewControllerTest, ReturnInAScreenOnTheRootContainerIsLeftToThatScreen) {
  // The delegate must name both the container and the window, so that screens inside can find the
  // root stack.
  FakeApplicationDelegate delegate;
  platform::Window window;
  auto* container = new MainViewController();
  delegate.root = container;
  delegate.win = &window;
  window.setRootViewController(container);
  window.show();
  // Flushes posted events so the container finishes setting up its stack before a screen is pushed
  // onto it.
  runPendingEvents();

  auto* sender = new SendOnReturnScreen();
  container->mainNav()->pushViewController(sender, false);
  runPendingEvents();
  sender->field->setFocus();
  pressReturn(sender->field);
  EXPECT_EQ(sender->sent, 1);
  EXPECT_EQ(sender->view()->focusWidget(), sender->field) << "the keyboard stays for the next line";

  auto* form = new FormScreen();
  container->mainNav()->pushViewController(form, false);
  runPendingEvents();
  form->field->setFocus();
  pressReturn(form->field);
  EXPECT_EQ(form->returned, form->field) << "a BaseViewController still answers for its own field";
  EXPECT_EQ(form->view()->focusWidget(), nullptr);
}

TEST_F(BaseViewControllerTest, TapOnTheBackgroundHidesTheKeyboardButNotATapInTheField) {
  platform::Window window;
  auto* form = new FormScreen();
  window.setRootViewController(form);
  window.show();
  // The background tap only hides the keyboard once this has been called.
  form->addViewClickHidKeyBorad();
  form->field->setFocus();

  platform::touch::tap(form->field);
  EXPECT_EQ(form->view()->focusWidget(), form->field);
  // The field spans x 20 to 220 and y 100 to 130, so (300, 500) lands on the background.
  platform::touch::tap(form->view(), QPoint(300, 500));
  EXPECT_EQ(form->view()->focusWidget(), nullptr);
}

}  // namespace
