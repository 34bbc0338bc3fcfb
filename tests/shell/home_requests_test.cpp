// The home screen's two background requests (banners once, unread counts on
// every appearance of a signed-in member) and its first-run introduction.
#include "HomeTestSupport.h"

#include "platform/BannerView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/Images.h"
#include "platform/NavigationItem.h"
#include "platform/NotificationCenter.h"
#include "platform/TapGestureRecognizer.h"
#include "shell/VLWebViewController.h"

#include <QImage>
#include <QMouseEvent>

using devservice::Reply;
using namespace hometest;

namespace {

// Two banner records in the shape the home screen reads: a picture address under imgUrl and the
// page a tap opens under web_url. Their web_url values differ, so a tap can be traced back to the
// record it came from.
const Json kBanners = Json::parse(R"([
  {"imgUrl": "http://127.0.0.1:1/static/banner-1.jpg", "web_url": "http://127.0.0.1:1/Frontweb/activity/newcomer.html"},
  {"imgUrl": "http://127.0.0.1:1/static/banner-2.jpg", "web_url": "http://127.0.0.1:1/Frontweb/activity/invite.html"}
])");

// Inherits open(), answer(), operations(), signIn() and the navigation stack helpers from
// HomeTest. Each test starts with nobody signed in unless it calls signIn().
class HomeRequests : public HomeTest {
 protected:
  // Brings the home screen back on top, as returning from another screen does.
  void reappear() {
    // Pushing the sign-in screen and popping back makes the home screen appear again. Each call is
    // one appearance, which is what the unread-count request is tied to.
    home()->loginClick();
    backToHome();
  }
};

TEST_F(HomeRequests, BannersAreAskedForOnceWithTheCodeAlone) {
  open();
  // A second appearance must not repeat the banner request, so the count below stays at one.
  reappear();
  ASSERT_EQ(operations("1010").size(), 1u);
  // The request body must be exactly the business code. Any extra field, such as a member id,
  // fails this equality.
  EXPECT_EQ(operations("1010")[0], (Json{{"businessType", "1010"}}));
}

TEST_F(HomeRequests, BannerPicturesComeFromTheRecordsInOrderAndATapOpensTheirPage) {
  open();
  answer("1010", Reply::success(kBanners));
  // imageURLStringsGroup keeps the records' order, and adArray holds the reply as it came.
  EXPECT_EQ(home()->cycScrollView()->imageURLStringsGroup(),
            QStringList({"http://127.0.0.1:1/static/banner-1.jpg", "http://127.0.0.1:1/static/banner-2.jpg"}));
  EXPECT_EQ(home()->adArray(), kBanners);

  // The tap lands on the first banner, so the pushed web screen must carry the first record's
  // web_url and not the second's.
  home()->cycScrollView()->tapGestureRecognizer()->simulateTap();
  auto* web = qobject_cast<VLWebViewController*>(top());
  ASSERT_NE(web, nullptr);
  EXPECT_EQ(web->webViewURLString(), "http://127.0.0.1:1/Frontweb/activity/newcomer.html");
  EXPECT_TRUE(web->titleString().isEmpty());
}

TEST_F(HomeRequests, BannerTapsDoNothingUntilBannersArrive) {
  open();
  // With no reply yet, adArray is empty, so tapping index 0 must push nothing and the stack keeps
  // only the home screen.
  home()->bannerTapped(0);
  EXPECT_EQ(stack()->viewControllers().size(), 1u);
}

class UnusableBannerReply : public HomeTest, public ::testing::WithParamInterface<Reply> {};

TEST_P(UnusableBannerReply, LeavesTheBannersAsTheyWere) {
  open();
  answer("1010", GetParam());
  EXPECT_FALSE(home()->adArray().has_value());
  EXPECT_TRUE(home()->cycScrollView()->imageURLStringsGroup().isEmpty());
  home()->bannerTapped(0);
  EXPECT_EQ(stack()->viewControllers().size(), 1u);
}

// The rejected replies are a single object rather than an array, a plain string, a success with no
// payload, and a failure.
INSTANTIATE_TEST_SUITE_P(Replies, UnusableBannerReply,
                         ::testing::Values(Reply::success(Json{{"imgUrl", "x"}}), Reply::success("text"),
                                           Reply::success(), Reply::failure("系统繁忙")));

TEST_F(HomeRequests, UnreadCountsAreAskedForOnEveryAppearanceOfAMemberWithAnId) {
  open();
  reappear();
  EXPECT_TRUE(operations("1018").empty()) << "signed out";
  signIn(Json{{"hx_userId", "vlk7"}});
  reappear();
  // A signed-in record without memberId is treated as signed out for this request.
  EXPECT_TRUE(operations("1018").empty()) << "a record without memberId";
  signIn(Json{{"memberId", "7"}});
  reappear();
  // Two appearances after signing in must give exactly two requests, so the earlier appearances
  // added none.
  reappear();
  const auto sent = operations("1018");
  ASSERT_EQ(sent.size(), 2u);
  // Compared as serialized text, so both the set of keys and memberId being a string matter.
  EXPECT_EQ(sent[0].dump(), R"({"businessType":"1018","memberId":"7"})");
}

TEST_F(HomeRequests, MessageIconShowsWhetherAnyCountIsAboveZero) {
  struct Case {
    const char* counts;
    const char* icon;
  };
  // Counts may be strings or numbers. A non-numeric string, null, or an array payload all count as
  // zero, so only the second and third cases show the marked icon.
  const Case cases[] = {
      {R"({"orderMsgtotal":"0","systemMsgtotal":"0","transctionMsgtotal":"0"})", "icon_sy_xxzx"},
      {R"({"orderMsgtotal":"3","systemMsgtotal":"0"})", "icon_sy_xxzx_yxx"},
      {R"({"transctionMsgtotal":1})", "icon_sy_xxzx_yxx"},
      {R"({"systemMsgtotal":"abc","orderMsgtotal":null})", "icon_sy_xxzx"},
      {R"(["3"])", "icon_sy_xxzx"},
  };
  signIn(Json{{"memberId", "7"}});
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.counts);
    // One request is answered per appearance, so each case needs its own appearance before its
    // reply.
    reappear();
    answer("1018", Reply::success(Json::parse(c.counts)));
    EXPECT_EQ(home()->messageIconName(), c.icon);
    auto* button = qobject_cast<platform::Button*>(home()->navigationItem().rightBarButtonItem()->customView());
    // The bar button must hold the same shared pixmap as the named icon, so the stored name and
    // the drawn picture cannot disagree.
    EXPECT_EQ(button->image().cacheKey(), platform::images::named(c.icon).cacheKey());
  }
}

TEST_F(HomeRequests, MessageIconKeepsItsLastStateOnFailuresAndLosesTheMarkOnSignOut) {
  signIn(Json{{"memberId", "7"}});
  open();
  answer("1018", Reply::success(Json{{"orderMsgtotal", "2"}}));
  reappear();
  // A failed reply leaves the marked icon from the earlier success in place.
  answer("1018", Reply::failure("系统繁忙"));
  EXPECT_EQ(home()->messageIconName(), MainPageViewController::kUnreadMessageIcon);

  // Signing out, as the settings and profile screens do: the mark was the member's.
  reappear();  // its counts are still on the way
  // The stored member is cleared first and the notification posted after, in that order. The icon
  // drops its mark on the notification.
  NetWork::getNetWork().loginOutCleanData();
  platform::NotificationCenter::defaultCenter().post("userlogoutApp");
  EXPECT_EQ(home()->messageIconName(), MainPageViewController::kMessageIcon);
  // This reply answers the request sent before sign-out. It arrives late and must not mark the
  // icon again.
  answer("1018", Reply::success(Json{{"orderMsgtotal", "5"}}));
  EXPECT_EQ(home()->messageIconName(), MainPageViewController::kMessageIcon) << "counts of the member who left";
  reappear();
  EXPECT_EQ(home()->messageIconName(), MainPageViewController::kMessageIcon);
}

// Sets up each introduction test as a first run and offers a helper to check which picture a view
// shows.
class HomeIntroduction : public HomeTest {
 protected:
  void SetUp() override {
    HomeTest::SetUp();
    // Cleared after the base SetUp so the stored guide count is absent and open() shows the
    // introduction.
    platform::UserDefaults::standard().removeObject(MainPageViewController::kGuideShowCountKey);
  }
  // Compares QPixmap cache keys, so the view must hold the same shared pixmap that images::named
  // returns.
  static bool shows(platform::ImageView* view, const char* picture) {
    return view->image().cacheKey() == platform::images::named(picture).cacheKey();
  }
};

TEST_F(HomeIntroduction, ShowsOnceOverTheWholeWindowAndRaisesTheCount) {
  open();
  QWidget* overlay = home()->GuideView();
  ASSERT_NE(overlay, nullptr);
  EXPECT_TRUE(window.overlays().contains(overlay));
  EXPECT_EQ(overlay->geometry(), QRect(0, 0, 375, 667));
  // Showing the introduction raises the stored count from absent to 1. That count is what keeps
  // the second appearance below from showing it again.
  EXPECT_EQ(platform::UserDefaults::standard().integerForKey(MainPageViewController::kGuideShowCountKey), 1);
  home()->loginClick();
  backToHome();
  EXPECT_EQ(window.overlays().count(overlay), 1) << "no second introduction";
  EXPECT_EQ(home()->GuideView(), overlay);
}

TEST_F(HomeIntroduction, ThreeTapsOnItsButtonWalkThroughTheStepsAndRemoveIt) {
  struct Step {
    const char* picture;
    QRect pictureFrame;
    QRect buttonFrame;
  };
  // The first two steps share a size and button frame and differ only in the picture's x. The
  // third picture is larger and moves the button down to y 465.
  const Step steps[] = {
      {"pernalcenter", QRect(14, 20, 288, 132), QRect(106, 192, 163, 40)},
      {"mail", QRect(73, 20, 288, 132), QRect(106, 192, 163, 40)},
      {"轻松下单", QRect(10, 120, 354, 305), QRect(106, 465, 163, 40)},
  };
  open();
  QPointer<QWidget> overlay = home()->GuideView();
  for (const Step& s : steps) {
    SCOPED_TRACE(s.picture);
    EXPECT_TRUE(shows(home()->imageFirst(), s.picture));
    EXPECT_EQ(home()->imageFirst()->geometry(), s.pictureFrame);
    EXPECT_EQ(home()->guideButton()->geometry(), s.buttonFrame);
    home()->guideButton()->click();
  }
  // Events are run before checking, so a deferred removal of the overlay has taken effect before
  // the QPointer is read.
  shelltest::runPendingEvents();
  // GuideCount counts button clicks: three after the three steps.
  EXPECT_EQ(home()->GuideCount(), 3);
  EXPECT_TRUE(overlay.isNull());
}

// Checks the picture files themselves: inside each hint's text area every pixel must be opaque
// enough to hide the banner beneath.
TEST_F(HomeIntroduction, EachHintsTextLiesOnABackingOverTheBanner) {
  struct Hint {
    const char* picture;
    QSize size;
    QRect text;  // where the hint's lines lie in its picture
  };
  // The rectangles are in points of the shown size. The last picture has two separate text areas.
  const Hint hints[] = {
      {"pernalcenter", QSize(288, 132), QRect(100, 64, 170, 50)},
      {"mail", QSize(288, 132), QRect(19, 64, 169, 50)},
      {"轻松下单", QSize(354, 305), QRect(79, 14, 196, 62)},
      {"轻松下单", QSize(354, 305), QRect(86, 276, 182, 18)},
  };
  for (const Hint& h : hints) {
    SCOPED_TRACE(h.picture);
    const QImage picture = platform::images::named(h.picture).toImage();
    ASSERT_FALSE(picture.isNull());
    // Files may hold more pixels than their shown size. For example, a 576-pixel-wide file shown
    // at 288 gives a scale of 2, turning (100, 64, 170, 50) into (200, 128, 340, 100).
    const double scale = picture.width() / double(h.size.width());
    const QRect scaled(qRound(h.text.x() * scale), qRound(h.text.y() * scale), qRound(h.text.width() * scale),
                       qRound(h.text.height() * scale));
    int bare = 0;  // pixels through which the banner shows as it is, past the overlay's dimming
    for (int y = scaled.top(); y <= scaled.bottom(); ++y)
      for (int x = scaled.left(); x <= scaled.right(); ++x)
        if (picture.pixelColor(x, y).alpha() < 128) ++bare;
    EXPECT_EQ(bare, 0);
  }
}

TEST_F(HomeIntroduction, TapsBesideTheButtonDoNothing) {
  open();
  QWidget* overlay = home()->GuideView();
  // (20, 600) lies outside the first step's picture and button frames. The events are sent
  // straight to the overlay, so no other widget can take them.
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(20, 600), overlay->mapToGlobal(QPointF(20, 600)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
  QMouseEvent release(QEvent::MouseButtonRelease, QPointF(20, 600), overlay->mapToGlobal(QPointF(20, 600)),
                      Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(overlay, &press);
  QCoreApplication::sendEvent(overlay, &release);
  // Nothing advanced: the count stays 0 and the first step's picture is still shown.
  EXPECT_EQ(home()->GuideCount(), 0);
  EXPECT_TRUE(shows(home()->imageFirst(), "pernalcenter"));
}

}  // namespace
