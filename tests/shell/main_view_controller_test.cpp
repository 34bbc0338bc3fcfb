/*
 * Drives MainViewController, the container that holds the home navigation stack over a side menu,
 * through its layout, menu button, pan gesture and swipe-back rules. The fixture builds a fresh
 * container, makes it the window's root, shows the window and points a fake application delegate
 * at both before any test step. Opening slides the content layer right while the menu layer moves
 * half as far, and a hidden cover view on the content takes taps while the menu is open. Pan
 * thresholds and swipe-back rules run as parameterised suites, each case named by its own name
 * string.
 */
#include "ShellTestSupport.h"
#include "platform/Button.h"
#include "platform/NavigationBar.h"
#include "platform/NavigationController.h"
#include "platform/PanGestureRecognizer.h"
#include "platform/ScreenEdgePanGestureRecognizer.h"
#include "platform/SyntheticTouch.h"
#include "platform/UserDefaults.h"
#include "platform/ViewProperties.h"
#include "community/NewShareViewController.h"
#include "money/BundleWXPhoneViewController.h"
#include "money/MyBillViewController.h"
#include "money/WeiChatMoneyViewController.h"
#include "shell/MainViewController.h"
#include "shipping/AddAddressViewController.h"

#include <optional>

// The container knows screens only by class name and by the properties they
// declare: a screen of another class name that is a kind of address form
// still counts as one.
class EditAddressViewController : public AddAddressViewController {
  Q_OBJECT
};

using namespace shelltest;
using platform::translation;

namespace {

// The window width. Open offsets are fractions of it: the content moves 0.8 × 375 = 300 and the
// menu 0.4 × 375 = 150.
constexpr double W = 375;

class MainViewControllerTest : public ShellTest {
 protected:
  void SetUp() override {
    // The home screen's first-run introduction would lie over the window.
    platform::UserDefaults::standard().setInteger(MainPageViewController::kGuideShowCountKey, 1);
    window.setRootViewController(container);
    window.show();
    delegate.root = container;
    delegate.win = &window;
  }
  // Positions are read as each layer's translation, which is separate from its geometry; the
  // geometry stays where it was built.
  double contentX() const { return translation(container->contentView()).x(); }
  double menuX() const { return translation(container->leftBackView()).x(); }
  platform::PanGestureRecognizer* pan() const { return container->panGestureRecognizer(); }

  FakeApplicationDelegate delegate;
  platform::Window window;
  MainViewController* container = new MainViewController();
};

TEST_F(MainViewControllerTest, BuildsTheLayersWithTheHomeScreenAtTheRootOfTheStack) {
  EXPECT_EQ(container->mainNav()->viewControllers(), std::vector<platform::ViewController*>{container->mainPageVC()});
  EXPECT_FALSE(container->mainNav()->navigationBar()->isTranslucent());
  EXPECT_EQ(container->contentView()->geometry(), QRect(0, 0, 375, 667));
  // The menu is built at x -150, that is -0.4 × W, so its 150-point translation on opening brings
  // it to x 0.
  EXPECT_EQ(container->leftBackView()->geometry(), QRect(-150, 0, 375, 667));
  EXPECT_EQ(container->leftPageVC()->view()->geometry(), QRect(0, 0, 375, 667));
  EXPECT_TRUE(container->hidView()->isHidden());
  // Menu below content; hidView the lowest child of the content layer.
  const auto layers = container->view()->children();
  EXPECT_LT(layers.indexOf(container->leftBackView()), layers.indexOf(container->contentView()));
  EXPECT_EQ(container->contentView()->children().first(), container->hidView());
  EXPECT_EQ(container->mainPageVC()->mainNav(), nullptr) << "built while the container was being built";
}

TEST_F(MainViewControllerTest, HomeMenuButtonOpensAndTapOnTheContentClosesWithoutReachingTheHomeScreen) {
  // On the home screen the menu button is the navigation bar's left view.
  auto* menuButton = qobject_cast<platform::Button*>(container->mainNav()->navigationBar()->leftView());
  ASSERT_NE(menuButton, nullptr);
  menuButton->click();
  EXPECT_TRUE(container->sideBarShowing());
  // Opening moves the content by 0.8 × W = 300 and the menu by half that, 150.
  EXPECT_EQ(contentX(), 0.8 * W);
  EXPECT_EQ(menuX(), 0.4 * W);
  EXPECT_EQ(container->currentTranslate(), 0.8 * W);
  EXPECT_NE(container->tapGestureRecognizer(), nullptr);
  EXPECT_FALSE(container->hidView()->isHidden());

  // The menu button itself now lies under hidView.
  const QPoint onButton = menuButton->mapTo(&window, menuButton->rect().center());
  // Hit-testing at the button's window position must find hidView, so a real touch there closes
  // the menu instead of pressing the button.
  QWidget* hit = window.childAt(onButton);
  EXPECT_EQ(hit, container->hidView());
  platform::touch::tap(hit, hit->mapFrom(&window, onButton));
  // Pending events are run so the closing finishes before the checks.
  runPendingEvents();
  EXPECT_FALSE(container->sideBarShowing()) << "the tap closed the menu instead of pressing the button again";
  EXPECT_EQ(contentX(), 0.0);
  EXPECT_EQ(menuX(), 0.0);
  EXPECT_EQ(container->tapGestureRecognizer(), nullptr);
  EXPECT_TRUE(container->hidView()->isHidden());
}

enum class Finish { End, Cancel };

// One drag. It records whether the menu starts open, the successive x offsets, the content offset
// expected after them, how the drag finishes, and the state and offset after that.
struct PanCase {
  const char* name;
  bool startOpen;
  std::vector<double> changes;
  double contentAfterChanges;
  Finish finish;
  bool openAfter;
  double contentAfter;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const PanCase& c, std::ostream* os) { *os << c.name; }

class MainViewControllerPan : public MainViewControllerTest, public ::testing::WithParamInterface<PanCase> {};

TEST_P(MainViewControllerPan, FollowsTheDragAndSettlesByThreshold) {
  const PanCase c = GetParam();
  if (c.startOpen) container->showSideBarControllerWithDirection(MainViewController::kOpen);
  const double start = contentX();
  const double menuStart = menuX();
  // Begins inside the content. simulateBegin reports whether the gesture was allowed to start.
  ASSERT_TRUE(pan()->simulateBegin(QPointF(200, 300)));
  // Each change is the total x offset from the start point, not a step. For example, an open menu
  // dragged to -60 puts the content at 300 - 60 = 240.
  for (double t : c.changes) pan()->simulateChange(QPointF(t, 0));
  EXPECT_EQ(contentX(), c.contentAfterChanges);
  // The menu moves by half of the content's movement. For example, when closed, content going 0 to
  // 59 moves the menu 0 to 29.5.
  EXPECT_EQ(menuX(), menuStart + (contentX() - start) / 2) << "the menu moves at half speed";
  // End settles by the last offset. Cancel leaves both layers where the drag left them.
  if (c.finish == Finish::End) pan()->simulateEnd(QPointF(c.changes.back(), 0));
  else pan()->simulateCancel();
  EXPECT_EQ(container->sideBarShowing(), c.openAfter);
  EXPECT_EQ(contentX(), c.contentAfter);
}

// When closed, a release at 60 opens fully to 300, while 59 springs back. When open, a release 60
// to the left stays open, while 61 closes. A change that would take the content outside 0 to 300
// is skipped, so the content keeps its previous place (200 in both overshoot cases), yet the
// release still settles by its own offset. Cancelling keeps the open state unchanged.
INSTANTIATE_TEST_SUITE_P(
    Thresholds, MainViewControllerPan,
    ::testing::Values(PanCase{"ClosedLeftwardIgnored", false, {-30, -80}, 0, Finish::End, false, 0},
                      PanCase{"ClosedReleasedAt59SpringsBack", false, {30, 59}, 59, Finish::End, false, 0},
                      PanCase{"ClosedReleasedAt60Opens", false, {30, 60}, 60, Finish::End, true, 300},
                      PanCase{"BeyondOpenDistanceKeepsLastPosition", false, {200, 320, 400}, 200, Finish::End, true, 300},
                      PanCase{"OpenRightwardIgnored", true, {20, 50}, 300, Finish::End, true, 300},
                      PanCase{"OpenReleased60LeftStaysOpen", true, {-30, -60}, 240, Finish::End, true, 300},
                      PanCase{"OpenReleased61LeftCloses", true, {-30, -61}, 239, Finish::End, false, 0},
                      PanCase{"OpenBeyondFullWidthLeftIgnored", true, {-100, -301}, 200, Finish::End, false, 0},
                      PanCase{"CancelledStaysWhereLeftClosed", false, {120}, 120, Finish::Cancel, false, 120},
                      PanCase{"CancelledStaysWhereLeftOpen", true, {-90}, 210, Finish::Cancel, true, 210}),
    [](const ::testing::TestParamInfo<PanCase>& info) { return std::string(info.param.name); });

TEST_F(MainViewControllerTest, NoDragOnTheContentWhileAScreenIsPushed) {
  container->mainNav()->pushViewController(new BaseViewController(), false);
  // While a screen is pushed over home the drag cannot begin, and the content stays put.
  EXPECT_FALSE(pan()->simulateBegin(QPointF(200, 300)));
  EXPECT_EQ(contentX(), 0.0);

  container->mainNav()->popViewController(false);
  EXPECT_TRUE(pan()->simulateBegin(QPointF(200, 300)));
}

TEST_F(MainViewControllerTest, ARealDragOpensTheMenu) {
  QWidget* home = container->mainPageVC()->view();
  // Uses real touch events rather than the recognizer's simulate calls. A 100-point rightward drag
  // passes the 60-point threshold and opens the menu.
  platform::touch::drag(home, QPoint(100, 300), QPoint(200, 300));
  EXPECT_TRUE(container->sideBarShowing());
  EXPECT_EQ(contentX(), 0.8 * W);
}

struct SwipeCase {
  const char* name;
  // A factory rather than an instance, so each run builds a fresh screen to push.
  std::function<platform::ViewController*()> make;
  bool allowed;
};

void PrintTo(const SwipeCase& c, std::ostream* os) { *os << c.name; }

class MainViewControllerSwipeBack : public MainViewControllerTest, public ::testing::WithParamInterface<SwipeCase> {};

TEST_P(MainViewControllerSwipeBack, FollowsTheShownScreen) {
  const SwipeCase c = GetParam();
  platform::ViewController* screen = c.make();
  EXPECT_EQ(MainViewController::allowsSwipeBack(screen), c.allowed);
  container->mainNav()->pushViewController(screen, false);
  // The static rule and the stack's pop gesture must agree once the screen is on top.
  EXPECT_EQ(container->mainNav()->interactivePopGestureRecognizer()->isEnabled(), c.allowed);
  container->mainNav()->popViewController(false);
  EXPECT_FALSE(container->mainNav()->interactivePopGestureRecognizer()->isEnabled()) << "never on the home screen";
}

template <typename T>
std::function<platform::ViewController*()> make(std::function<void(T&)> setUp = {}) {
  return [setUp] {
    auto* vc = new T();
    if (setUp) setUp(*vc);
    return static_cast<platform::ViewController*>(vc);
  };
}

// Address forms, subclasses included, block swipe-back. Share and bill screens block it only when
// their flag is set. Withdrawal blocks it only when its centre is a BundleWXPhoneViewController.
INSTANTIATE_TEST_SUITE_P(
    Rules, MainViewControllerSwipeBack,
    ::testing::Values(
        SwipeCase{"AnyOtherScreen", make<BaseViewController>(), true},
        SwipeCase{"AddressForm", make<AddAddressViewController>(), false},
        SwipeCase{"KindOfAddressForm", make<EditAddressViewController>(), false},
        SwipeCase{"ShareAfterPurchase", make<NewShareViewController>([](auto& s) { s.setNotPush(true); }), false},
        SwipeCase{"ShareOtherwise", make<NewShareViewController>(), true},
        SwipeCase{"WithdrawalFromBinding",
                  make<WeiChatMoneyViewController>([](auto& s) {
                    auto* binding = new BundleWXPhoneViewController();
                    // Parenting to the screen means Qt deletes the centre along with it.
                    binding->setParent(&s);
                    s.setCenter(binding);
                  }),
                  false},
        SwipeCase{"WithdrawalFromElsewhere",
                  make<WeiChatMoneyViewController>([](auto& s) {
                    auto* elsewhere = new BaseViewController();
                    elsewhere->setParent(&s);
                    s.setCenter(elsewhere);
                  }),
                  true},
        SwipeCase{"WithdrawalWithoutCentre", make<WeiChatMoneyViewController>(), true},
        SwipeCase{"BillsAfterWithdrawal", make<MyBillViewController>([](auto& s) { s.setIsPushTo(true); }), false},
        SwipeCase{"BillsOtherwise", make<MyBillViewController>(), true}),
    [](const ::testing::TestParamInfo<SwipeCase>& info) { return std::string(info.param.name); });

TEST_F(MainViewControllerTest, HomeScreenNeverAllowsSwipeBack) {
  EXPECT_FALSE(MainViewController::allowsSwipeBack(container->mainPageVC()));
}

}  // namespace

#include "main_view_controller_test.moc"
