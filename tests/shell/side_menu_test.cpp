// The side menu: its header across sign-in, a membership purchase and
// sign-out, and where each row and button leads for a visitor, a member and a
// paying member.
#include "HomeTestSupport.h"
#include "money/MemberInfoView.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/NotificationCenter.h"
#include "platform/TableView.h"
#include "platform/TableViewCell.h"
#include "shell/LeftPageViewController.h"

#include <QLabel>

using namespace hometest;

namespace {

// The caption colour expected for a paying member (isVL "2"), and the colour expected otherwise.
const QColor kMemberCaption(250, 184, 115);
const QColor kPlainCaption(162, 162, 162);

class SideMenu : public HomeTest {
 protected:
  LeftPageViewController* menu() const { return container->leftPageVC(); }
  // The caption colour is read from the label's palette as the foreground (WindowText) role.
  QColor captionColour() const { return menu()->huiyuanLb()->palette().color(QPalette::WindowText); }
  void post(const char* name) { platform::NotificationCenter::defaultCenter().post(name); }
};

TEST_F(SideMenu, HeaderFollowsSignInPurchaseAndSignOut) {
  open();
  EXPECT_EQ(menu()->telLabel()->text(), "点击登录");
  EXPECT_EQ(captionColour(), kPlainCaption);

  signIn(Json{{"memberId", "10086"}, {"memberName", "张小明"}, {"isVL", "1"},
              {"imgUrl", "http://127.0.0.1:1/static/avatar.jpeg"}});
  // The menu's header is checked only after this notice is posted, following the sign-in.
  post("userloginApp");
  EXPECT_EQ(menu()->telLabel()->text(), "张小明");
  ASSERT_FALSE(pictureRequests.empty());
  EXPECT_EQ(pictureRequests.back().toString(), "http://127.0.0.1:1/static/avatar.jpeg");
  EXPECT_EQ(captionColour(), kPlainCaption);

  // The sign-in record is changed in place the way a purchase changes it. The posted notice then
  // turns the caption to the member colour.
  NetWork::getNetWork().userInfoValueChange("isVL", "2");  // as a membership purchase does
  post("userloginApp");
  EXPECT_EQ(captionColour(), kMemberCaption);
  // Going back to "1" leaves the member colour in place. Only the sign-out further on restores the
  // plain colour.
  NetWork::getNetWork().userInfoValueChange("isVL", "1");
  post("userloginApp");
  EXPECT_EQ(captionColour(), kMemberCaption) << "only a sign-out turns the badge back";

  NetWork::getNetWork().loginOutCleanData();
  post("userlogoutApp");
  // Work queued by the sign-out notice is run before the header is checked.
  shelltest::runPendingEvents();
  EXPECT_EQ(menu()->telLabel()->text(), "点击登录");
  EXPECT_EQ(captionColour(), kPlainCaption);
  // After sign-out, the table's header view is the menu's own head view once again.
  EXPECT_EQ(menu()->tableView()->tableHeaderView(), menu()->headView());
}

TEST_F(SideMenu, EveryRowAndButtonOpensItsScreenAndClosesTheMenu) {
  // A null record stands for a visitor: that case signs out instead of signing in.
  const Json visitor = nullptr;
  const Json member{{"memberId", "10086"}, {"memberName", "张小明"}, {"isVL", "1"}};
  // Here isVL is the number 2, not a string. The paying share case expects it to still count as
  // paying.
  const Json paying{{"memberId", "10086"}, {"memberName", "张小明"}, {"isVL", 2}};
  struct Case {
    const char* what;
    Json record;
    std::function<void(LeftPageViewController&)> tap;
    const char* opens;
  };
  const auto row = [](int r) {
    return [r](LeftPageViewController& m) { m.tableView()->tapRowAtIndexPath({0, r}); };
  };
  const auto header = [](LeftPageViewController& m) { m.headerButton()->click(); };
  const auto settings = [](LeftPageViewController& m) { m.settingButton()->click(); };
  const auto chat = [](LeftPageViewController& m) { m.callCenterButton()->click(); };
  const std::vector<Case> cases = {
      {"wallet, signed out", visitor, row(0), "LoginViewController"},
      {"partners, signed out", visitor, row(1), "LoginViewController"},
      {"membership, signed out", visitor, row(2), "LoginViewController"},
      {"addresses, signed out", visitor, row(3), "LoginViewController"},
      {"share, signed out", visitor, row(4), "LoginViewController"},
      {"about, signed out", visitor, row(5), "AboutVLViewController"},
      {"header, signed out", visitor, header, "LoginViewController"},
      {"settings, signed out", visitor, settings, "SysSettingViewController"},
      {"customer service, signed out", visitor, chat, "ChatViewController"},
      {"wallet", member, row(0), "PersonalCenterViewController"},
      {"partners", member, row(1), "FriendsViewController"},
      {"membership", member, row(2), "VIPStatusViewController"},
      {"addresses", member, row(3), "AddressMangerViewController"},
      {"share, not paying", member, row(4), "ShareMoneyViewController"},
      {"share, paying", paying, row(4), "NewShareViewController"},
      {"share, isVL missing", Json{{"memberId", "10086"}}, row(4), "ShareMoneyViewController"},
      {"about", member, row(5), "AboutVLViewController"},
      {"header", member, header, "UserInfoViewController"},
      {"settings", paying, settings, "SysSettingViewController"},
      {"customer service", member, chat, "ChatViewController"},
  };
  open();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (c.record.is_null()) NetWork::getNetWork().loginOutCleanData();
    else signIn(c.record);
    // The menu is opened again for each case, because every tap is expected to close it.
    container->showSideBarControllerWithDirection(MainViewController::kOpen);
    c.tap(*menu());
    // Two controllers means the home screen plus exactly the one screen the tap opened.
    EXPECT_EQ(stack()->viewControllers().size(), 2u);
    EXPECT_EQ(topName(), c.opens);
    EXPECT_FALSE(container->sideBarShowing());
    // The stack is returned to home so the next case starts from a single controller.
    backToHome();
  }
}

TEST_F(SideMenu, TheEditIconLiesUnderTheHeaderButton) {
  open();
  container->showSideBarControllerWithDirection(MainViewController::kOpen);
  QWidget* header = menu()->headView();
  // The centre of the edit icon is taken in its parent's coordinates and then looked up in the
  // header. childAt gives the topmost child at that point, so the header button must cover the
  // icon.
  const QPoint onIcon = menu()->editButton()->geometry().center();
  EXPECT_EQ(header->childAt(onIcon), menu()->headerButton());
}

TEST_F(SideMenu, SixRowsAndTheLastHasNoLine) {
  open();
  platform::TableView* table = menu()->tableView();
  ASSERT_EQ(table->numberOfRowsInSection(0), 6);
  for (int r = 0; r < 6; ++r) {
    SCOPED_TRACE(r);
    platform::TableViewCell* cell = table->cellForRowAtIndexPath({0, r});
    // When the table gives no cell for the row, the test asks the data source to build one.
    if (!cell) cell = table->dataSource()->cellForRowAtIndexPath(*table, {0, r});
    ASSERT_NE(cell, nullptr);
    // Each row's label, found by object name, shows the entry of dataArray with the same index.
    EXPECT_EQ(cell->findChild<QLabel*>(QStringLiteral("10011"))->text(), menu()->dataArray().at(r));
    // The part named "10012" is hidden only in row 5, the last of the six rows.
    EXPECT_EQ(cell->findChild<QWidget*>(QStringLiteral("10012"))->isHidden(), r == 5);
  }
}

}  // namespace

namespace {

TEST_F(SideMenu, NoticeBuyButtonOpensTheMembershipForASignedInMember) {
  open();
  // The same notice is tried signed in and then signed out, going back home after each try.
  for (const bool signedIn : {true, false}) {
    SCOPED_TRACE(signedIn);
    if (signedIn) signIn(Json{{"memberId", "10086"}, {"isVL", "1"}});
    else NetWork::getNetWork().loginOutCleanData();
    MemberInfoView* notice = MemberInfoView::showOnWindow(home(), QStringLiteral("1"));
    ASSERT_NE(notice, nullptr);
    notice->buyButton()->click();
    shelltest::runPendingEvents();
    // Tapping buy removes the notice from the window in both cases.
    EXPECT_EQ(window.findChild<MemberInfoView*>(), nullptr);
    // Only a signed-in member gets a screen pushed, and that screen is the membership status. A
    // visitor stays on the home screen.
    EXPECT_EQ(stack()->viewControllers().size(), signedIn ? 2u : 1u);
    if (signedIn) EXPECT_EQ(topName(), "VIPStatusViewController");
    backToHome();
  }
}

}  // namespace
