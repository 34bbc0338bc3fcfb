// The referral levels: the last record of each letter fills its level, A and
// B always show (empty without one), C and D only with one; records with
// missing fields show empty texts; only an array reply presents the screen,
// over the window's root, and closing dismisses it.
#include "CommunityTestSupport.h"
#include "community/CommunityLinks.h"
#include "community/LevelViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "shell/ApplicationDelegate.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>

#include <array>

using namespace communitytest;

namespace {

// A record as the levels screen reads it. In the cases below the string "2" shows the member icon,
// while "1" and the number 1 do not.
Json person(const char* level, const char* name, Json isVL = "2") {
  return Json{{"RelationType", level}, {"RegeditDate", "2024-11-02"}, {"ImgUrl", ""}, {"MemberName", name}, {"IsVL", isVL}};
}

class LevelsTest : public CommunityScreenTest {
 protected:
  // Builds the screen and calls view() to load it. owned takes it, so each call frees the screen
  // from the call before.
  LevelViewController* levels(const Json& records) {
    auto* screen = static_cast<LevelViewController*>(links::referralLevels(records));
    screen->view();
    owned.reset(screen);
    return screen;
  }
  // Per level: name shown, or "-" when the level is hidden; then the icon.
  static std::string look(LevelViewController* s) {
    // Each level adds its name or "-" and then "+ " or " ". With an empty array, A and B show
    // empty without the icon and C and D are hidden: "  - - ".
    std::string out;
    for (int level = 0; level < LevelViewController::kLevels; ++level) {
      out += s->nickName(level)->isHidden() ? "-" : s->nickName(level)->text().toStdString();
      out += s->vipIconName(level) == QLatin1String(LevelViewController::kMemberIcon) ? "+ " : " ";
    }
    return out;
  }
  std::unique_ptr<LevelViewController> owned;
};

TEST_F(LevelsTest, EachLevelShowsTheLastRecordOfItsLetter) {
  struct Case {
    const char* what;
    Json records;
    const char* look;
  };
  const Case cases[] = {
      {"four levels", Json::array({person("A", "周杰"), person("B", "钱程", "1"), person("C", "韦明"), person("D", "尤达", 1)}),
       "周杰+ 钱程 韦明+ 尤达 "},
      {"the later A wins", Json::array({person("A", "周杰"), person("A", "李娜", "1")}), "李娜  - - "},
      {"A and C only", Json::array({person("C", "韦明"), person("A", "周杰")}), "周杰+  韦明+ - "},
      {"an empty array", Json::array(), "  - - "},
      {"unknown letters and stray values", Json::array({person("E", "x"), person("a", "y"), 7, "A", nullptr}), "  - - "},
      {"missing fields", Json::array({Json{{"RelationType", "A"}}, Json{{"RelationType", "D"}, {"IsVL", nullptr}}}),
       "  -  "},
  };
  // Each case's screen replaces the previous one through owned.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LevelViewController* screen = levels(c.records);
    EXPECT_EQ(look(screen), c.look);
  }
  // With only C, C takes the third mark while D stays hidden with its resting mark and the
  // non-member icon.
  LevelViewController* partial = levels(Json::array({person("C", "韦明")}));
  EXPECT_EQ(partial->markName(2), QString::fromLatin1(LevelViewController::kThirdMark));
  EXPECT_NE(partial->markName(3), QString::fromLatin1(LevelViewController::kFourthMark)) << "D keeps its resting mark";
  EXPECT_TRUE(partial->timeLabel(3)->isHidden() && partial->faceView(3)->isHidden());
  EXPECT_EQ(partial->vipIconName(3), QString::fromLatin1(LevelViewController::kNotMemberIcon));
  // B always shows, but empty without a record.
  EXPECT_EQ(partial->timeLabel(1)->text(), QString()) << "B shows empty";
  EXPECT_EQ(partial->timeLabel(2)->text(), QStringLiteral("2024-11-02"));
}

TEST_F(LevelsTest, OnlyAnArrayReplyPresentsTheLevelsOverTheRootAndCloseDismissesThem) {
  platform::ViewController* root = window.rootViewController();
  // Objects, strings, null and numbers are refused, and nothing is presented.
  for (const Json& notAnArray : {Json::object(), Json("A"), Json(nullptr), Json(3)}) {
    EXPECT_FALSE(links::presentReferralLevels(notAnArray)) << notAnArray.dump();
    EXPECT_EQ(root->presentedViewController(), nullptr);
  }
  EXPECT_TRUE(links::presentReferralLevels(Json::array({person("A", "周杰")})));
  auto* shown = qobject_cast<LevelViewController*>(root->presentedViewController());
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(shown->nickName(0)->text(), QStringLiteral("周杰"));
  shown->closeButton()->click();
  // Lets the dismissal finish.
  runPendingEvents();
  EXPECT_EQ(root->presentedViewController(), nullptr);
}

// White pixels (the status bar's signal, carrier, time and battery) in the
// top 20 points of a screen, in three parts: left, middle and right.
std::array<int, 3> statusMarks(QWidget* view) {
  // The view is drawn into an image, and its white pixels are counted per third.
  const QImage shot = view->grab().toImage();
  const qreal ratio = shot.devicePixelRatio();
  std::array<int, 3> marks{};
  // 20 points become 20 × ratio device rows.
  for (int y = 0; y < qRound(20 * ratio); ++y)
    for (int x = 0; x < shot.width(); ++x) {
      const QColor c = shot.pixelColor(x, y);
      // x * 3 / width picks the third. On a width of 300, x 0–99 goes to 0, 100–199 to 1 and
      // 200–299 to 2.
      if (c.red() > 200 && c.green() > 200 && c.blue() > 200) ++marks[static_cast<std::size_t>(std::min(2, x * 3 / shot.width()))];
    }
  return marks;
}

TEST_F(LevelsTest, TheLevelsShowTheStatusBarAsEveryScreenDoes) {
  ASSERT_TRUE(links::presentReferralLevels(Json::array({person("A", "周杰")})));
  auto* shown = qobject_cast<LevelViewController*>(window.rootViewController()->presentedViewController());
  ASSERT_NE(shown, nullptr);
  runPendingEvents();
  // The view's origin sits at the window's origin, so its top rows are where the status bar is
  // drawn.
  ASSERT_EQ(shown->view()->mapTo(shown->view()->window(), QPoint(0, 0)), QPoint(0, 0)) << "over the whole window";
  // Each third holds some white: signal and carrier left, time middle, battery right.
  for (int marks : statusMarks(shown->view())) EXPECT_GT(marks, 0);
}

}  // namespace
