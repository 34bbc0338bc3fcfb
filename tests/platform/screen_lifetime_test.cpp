// A window that goes before the screens it showed: the application's window
// closing, or the window's root container replaced, while screens are still
// leaving (popped, dismissed or replaced, deleted on a later turn of the event
// loop, or still sliding out) or still in place. Screens keep plain pointers
// to the widgets of their views and use them on their way out (a web view they
// unhook, a field they read): whatever a screen keeps of its view is still
// there when the screen goes.
#include "UiTestSupport.h"
#include "platform/NavigationController.h"
#include "platform/Window.h"
#include "support/RealTimings.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include <functional>
#include <string>
#include <vector>

using namespace platform;
using testsupport::letTimePass;

namespace {

struct Ending {
  std::string screen;
  bool partThere;   // the screen's widget was still there when the screen went
  bool partHidden;  // what the screen read from it on the way out
};

class ScreenWithAPart : public ViewController {
 public:
  ScreenWithAPart(std::string name, std::vector<Ending>& endings) : name_(std::move(name)), endings_(endings) {}
  ~ScreenWithAPart() override {
    // Through the plain pointer, as a screen's destructor does.
    endings_.push_back({name_, !partGuard_.isNull(), part_ && part_->isHidden()});
  }
  void viewDidLoad() override {
    part_ = new QWidget(view());
    partGuard_ = part_;
  }

 private:
  std::string name_;
  std::vector<Ending>& endings_;
  QWidget* part_ = nullptr;
  QPointer<QWidget> partGuard_;  // the test's own look at it
};

// A stack shown as the window's root.
NavigationController* stackOn(Window& window, ViewController* root) {
  auto* nav = new NavigationController(root);
  window.setRootViewController(nav);
  return nav;
}

TEST(ScreenLifetime, AWindowGoingBeforeItsScreensLeavesEachItsViewUntilItGoes) {
  testsupport::RealTimings realTimings;
  using Make = std::function<ViewController*(const char*)>;
  struct Case {
    const char* what;
    // Builds the screens on the window (each made with `screen`) and leaves
    // them as the window goes; an animated leaving is still under way then.
    std::function<void(Window& window, const Make& screen, bool animated)> leave;
  };
  const Case cases[] = {
      {"popped",
       [](Window& window, const Make& screen, bool animated) {
         NavigationController* nav = stackOn(window, screen("home"));
         ViewController* page = screen("page");
         nav->pushViewController(page, false);
         nav->popViewController(animated);
         if (animated) {
           ASSERT_EQ(page->parent(), nav) << "off the stack, not yet let go";
         }
       }},
      {"dismissed",
       [](Window& window, const Make& screen, bool animated) {
         ViewController* root = screen("home");
         window.setRootViewController(root);
         ViewController* page = screen("page");
         root->presentViewController(page, false);
         root->dismissViewController(animated);
         if (animated) {
           ASSERT_EQ(root->presentedViewController(), page) << "not yet let go";
         }
       }},
      {"replaced as the window's root",
       [](Window& window, const Make& screen, bool) {
         window.setRootViewController(screen("guide"));
         window.setRootViewController(screen("home"));
       }},
      {"the root container replaced with a page popped from its stack",
       [](Window& window, const Make& screen, bool animated) {
         NavigationController* nav = stackOn(window, screen("home"));
         nav->pushViewController(screen("page"), false);
         nav->popViewController(animated);
         window.setRootViewController(screen("guide"));
       }},
      {"in place: a stack of two under a presented screen",
       [](Window& window, const Make& screen, bool animated) {
         NavigationController* nav = stackOn(window, screen("home"));
         nav->pushViewController(screen("page"), animated);
         nav->presentViewController(screen("sheet"), animated);
       }},
  };
  for (const Case& c : cases) {
    for (const bool animated : {false, true}) {
      SCOPED_TRACE(std::string(c.what) + (animated ? ", still moving" : ""));
      std::vector<Ending> endings;
      std::vector<std::string> made;
      auto* window = new Window();
      window->show();
      c.leave(*window, [&](const char* name) -> ViewController* {
        made.emplace_back(name);
        return new ScreenWithAPart(name, endings);
      }, animated);
      delete window;
      letTimePass(400);  // past every slide; the leaving screens are deleted
      ASSERT_EQ(endings.size(), made.size()) << "every screen went";
      for (const Ending& e : endings) EXPECT_TRUE(e.partThere) << e.screen << ": its widget went before it";
    }
  }
}

}  // namespace
