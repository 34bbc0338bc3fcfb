// Who gets share-to-earn and who the teaser, by the member record's "isVL";
// the teaser's three texts from the service, their places by screen size, and
// its call to action.
#include "CommunityTestSupport.h"
#include "community/CommunityLinks.h"
#include "community/NewShareViewController.h"
#include "community/ShareMoneyViewController.h"
#include "money/VIPStatusViewController.h"
#include "platform/Button.h"
#include "shell/Membership.h"

#include <QLabel>

using namespace communitytest;

namespace {

class TeaserTest : public CommunityScreenTest {};

// The cases hold isVL both as text and as a number, and only the value 2 in either form gives the
// paying result. The "20" case fails, so a check on the first character alone would not pass. The
// "missing" and "null" cases are kept apart.
TEST_F(TeaserTest, PayingMembersShareAndEveryoneElseSeesTheTeaser) {
  struct Case {
    const char* what;
    std::optional<Json> isVL;  // nullopt: no key
    bool paying;
  };
  for (const Case& c : {Case{"text 2", Json("2"), true}, Case{"number 2", Json(2), true},
                        Case{"text 1", Json("1"), false}, Case{"number 1", Json(1), false},
                        Case{"missing", std::nullopt, false}, Case{"null", Json(nullptr), false},
                        Case{"not a number", Json("VIP"), false}, Case{"text 20", Json("20"), false}}) {
    SCOPED_TRACE(c.what);
    Json record{{"memberId", "1001"}};
    // The key is left out for nullopt, so the "missing" case really lacks it rather than holding
    // null.
    if (c.isVL) record["isVL"] = *c.isVL;
    EXPECT_EQ(isPayingMember(&record), c.paying);
    // The unique_ptr holds the chosen controller, so each case frees it before the next one is
    // built.
    std::unique_ptr<platform::ViewController> shown(links::shareForMember(&record));
    // For each case, exactly one of the two controller types must match: share-to-earn for paying
    // members and the teaser for everyone else.
    EXPECT_EQ(qobject_cast<NewShareViewController*>(shown.get()) != nullptr, c.paying);
    EXPECT_EQ(qobject_cast<ShareMoneyViewController*>(shown.get()) != nullptr, !c.paying);
  }
  EXPECT_FALSE(isPayingMember(nullptr)) << "signed out";
}

TEST_F(TeaserTest, ShowsTheServicesTextsAndLeadsToTheMembership) {
  auto* teaser = static_cast<ShareMoneyViewController*>(open(links::shareTeaser()));
  // Opening the teaser posts the 1063 request at once, and its body carries only the businessType.
  EXPECT_EQ(json::dump(service.operations("1063").back()), R"({"businessType":"1063"})");
  EXPECT_TRUE(hudShowing(teaser));
  // The reply holds the first and third texts but not the second. The HUD stays up until an answer
  // arrives.
  service.answer("1063", Reply::success(Json{{"ShareMoneyOne", "一"}, {"ShareMoneyThree", "三"}}));
  EXPECT_FALSE(hudShowing(teaser));
  EXPECT_EQ(teaser->label1()->text(), QStringLiteral("一"));
  EXPECT_EQ(teaser->label2()->text(), QString()) << "a text the reply lacks stays empty";
  EXPECT_EQ(teaser->label3()->text(), QStringLiteral("三"));
  // This window is a 4.7-inch phone.
  EXPECT_EQ(teaser->label2()->geometry(), QRect(75, 309, 225, 80));

  // The second teaser gets a network failure instead of a reply. The HUD must still close, and its
  // call to action must still lead to the membership screen.
  auto* failed = static_cast<ShareMoneyViewController*>(open(links::shareTeaser()));
  service.failNetwork("1063");
  EXPECT_FALSE(hudShowing(failed));

  failed->makeMoneyBtn()->click();
  EXPECT_NE(qobject_cast<VIPStatusViewController*>(top()), nullptr);
}

// framesFor takes the bounds height in points and the screen mode in pixels. Both 667 cases show
// that the mode decides the layout: 750x1334 gets the 4.7-inch frames, while 1125x2001 gets the
// 5.5-inch ones. The 812 case gets no frames at all.
TEST_F(TeaserTest, TextsArePlacedByTheScreensSize) {
  struct Case {
    int boundsHeight;
    QSize mode;
    std::optional<QRect> label2;
  };
  for (const Case& c : {Case{480, QSize(320, 480), QRect(65, 263, 195, 70)},
                        Case{568, QSize(640, 1136), QRect(65, 263, 195, 70)},
                        Case{667, QSize(750, 1334), QRect(75, 309, 225, 80)},
                        Case{736, QSize(1242, 2208), QRect(83, 342, 250, 90)},
                        Case{667, QSize(1125, 2001), QRect(83, 342, 250, 90)},  // 5.5-inch, zoomed
                        Case{812, QSize(1125, 2436), std::nullopt}}) {
    SCOPED_TRACE(c.mode.height());
    const auto frames = ShareMoneyViewController::framesFor(c.boundsHeight, c.mode);
    // Asserting on has_value first ends the case before an absent set of frames would be
    // dereferenced.
    ASSERT_EQ(frames.has_value(), c.label2.has_value());
    if (frames) EXPECT_EQ((*frames)[1], *c.label2);
  }
}

}  // namespace
