// The share panel: its QR code decodes to the member link (from share-to-earn
// and from the reward pop-up alike), the buttons hand the sharing client the
// member or the reward link with each platform's content type and text, each
// result is told (a failure as "分享失败" whatever the reason, which goes to
// the log), a share address that is not http or https is neither drawn nor
// shared, and closing takes away the panel or the pop-up holding it.
#include "CommunityTestSupport.h"
#include "community/CommunityLinks.h"
#include "community/NewShareWayView.h"
#include "platform/BarcodeDecoder.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "support/LogCapture.h"

using namespace communitytest;
using outside::ResponseState;
using outside::ShareContentType;
using outside::SharePlatform;

namespace {

class SharePanelTest : public CommunityScreenTest {
 protected:
  // Returns the text only when exactly one symbol decodes, so an empty or unreadable image gives
  // an empty string.
  static QString decoded(const platform::ImageView* qr) {
    platform::BarcodeDecoder decoder;
    const std::vector<platform::BarcodeSymbol> symbols = decoder.decodeImage(qr->image().toImage());
    return symbols.size() == 1 ? symbols.front().text : QString();
  }
  // A bill message that paid a reward, as the reward pop-up holds it.
  static Json rewardRow() {
    // Starts from the summary record and adds the reward fields. orderType 4 and orderId 77
    // reappear in the link the reward panel shares.
    Json row = summary();
    row["expensesName"] = "邀请奖励";
    row["amount"] = "5";
    row["orderType"] = "4";
    row["orderId"] = "77";
    return row;
  }
  // Panels in these tests are shown over the opener screen's view.
  QWidget* screenView() { return opener->view(); }
};

TEST_F(SharePanelTest, TheQrCodeIsAlwaysTheMemberLinkAndTheButtonsShareTheOpenersLink) {
  const QString memberLink = QStringLiteral("http://127.0.0.1:8080/Frontweb/shareInvite?memberId=1001");
  // A panel shown from the summary both draws and shares the member link.
  NewShareWayView* own = NewShareWayView::showOver(screenView(), summary());
  EXPECT_EQ(decoded(own->qrCodeIV()), memberLink);
  EXPECT_EQ(own->sharedLink(), memberLink);

  // A plain child widget that covers the screen holds the reward panel, as the reward pop-up does.
  auto* popup = new QWidget(screenView());
  popup->setGeometry(screenView()->rect());
  // The reward panel fills its parent, takes the tag and adds no dimming of its own, yet its QR
  // code still encodes the member link.
  auto* reward = static_cast<NewShareWayView*>(links::rewardSharePanel(rewardRow(), QStringLiteral("1"), popup));
  EXPECT_EQ(reward->strTag(), QStringLiteral("1"));
  EXPECT_EQ(reward->geometry(), popup->rect());
  EXPECT_EQ(reward->dimming(), nullptr) << "the pop-up dims the screen once";
  EXPECT_EQ(decoded(reward->qrCodeIV()), memberLink);

  struct Case {
    int tag;
    SharePlatform platform;
    ShareContentType type;
    const char* text;
  };
  // Both panels share with the same title, image, content type and text for each platform. Only
  // the link differs: the reward panel's is built from the row's orderType and orderId.
  for (NewShareWayView* panel : {own, reward}) {
    const std::string link = panel == own ? memberLink.toStdString()
                                          : "http://127.0.0.1:8080/Frontweb/shareInvite?orderType=4&orderId=77";
    // Weibo gets an image post whose text carries a url placeholder, while WeChat and QQ get a web
    // page with plain text.
    for (const Case& c : {Case{NewShareWayView::SinaWeibo, SharePlatform::SinaWeibo, ShareContentType::Image,
                               "上门取件还便宜 @value(url)"},
                          Case{NewShareWayView::WeChatSession, SharePlatform::WeChatSession, ShareContentType::WebPage,
                               "上门取件还便宜"},
                          Case{NewShareWayView::WeChatTimeline, SharePlatform::WeChatTimeline,
                               ShareContentType::WebPage, "上门取件还便宜"},
                          Case{NewShareWayView::QQ, SharePlatform::QQ, ShareContentType::WebPage, "上门取件还便宜"}}) {
      SCOPED_TRACE(c.tag);
      panel->shareButton(c.tag)->click();
      ASSERT_FALSE(clients.sharing.shareCalls.empty());
      const auto& call = clients.sharing.shareCalls.back();
      EXPECT_EQ(call.platform, c.platform);
      EXPECT_EQ(call.params.type, c.type);
      EXPECT_EQ(call.params.text, c.text);
      EXPECT_EQ(call.params.url, link);
      EXPECT_EQ(call.params.title, "Velko寄快递");
      EXPECT_EQ(call.params.images, std::vector<std::string>{"http://127.0.0.1:8080/static/avatar-small.jpeg"});
    }
  }
  EXPECT_TRUE(!own->isHidden() && !reward->isHidden()) << "sharing leaves the panel open";
}

TEST_F(SharePanelTest, EachResultIsToldAndTheDesktopLogsThatThePlatformIsOutOfReach) {
  NewShareWayView* panel = NewShareWayView::showOver(screenView(), summary());
  struct Case {
    ResponseState state;
    std::optional<outside::Error> error;
    const char* told;  // nullptr: nothing
  };
  // Success, cancel and every failure each raise one alert, and every failure reason gives the
  // same text. Begin raises none.
  for (const Case& c : {Case{ResponseState::Success, std::nullopt, "分享成功"},
                        Case{ResponseState::Fail, outside::Error{-1, "denied"}, "分享失败"},
                        Case{ResponseState::Cancel, std::nullopt, "分享已取消"},
                        Case{ResponseState::Begin, std::nullopt, nullptr},
                        Case{ResponseState::Fail, outside::Error{outside::kSharingNotAvailable, "no app"},
                             "分享失败"}}) {
    // Alerts are cleared every round so each case sees only its own alert.
    alerts.shown.clear();
    panel->shareBtnClick(NewShareWayView::QQ);
    clients.sharing.answerShare({c.state, c.error});
    EXPECT_EQ(alerts.messages(), c.told ? std::vector<std::string>{c.told} : std::vector<std::string>{});
  }

  // The desktop's own client: never a silent success.
  std::unique_ptr<outside::SharingClient> desktop = outside::makeDesktopSharingClient();
  // The desktop client replaces the fake for this block, and the last line of the test puts the
  // fake back.
  outside::Clients::setSharing(desktop.get());
  alerts.shown.clear();
  {
    // The capture is scoped to this block, so it records only this one share.
    testsupport::LogCapture log;
    panel->shareBtnClick(NewShareWayView::WeChatSession);
    EXPECT_EQ(alerts.messages(), std::vector<std::string>{"分享失败"}) << "the alert says only that it failed";
    EXPECT_TRUE(log.contains(QStringLiteral("微信 cannot be used on this device"))) << "why goes to the log";
  }
  outside::Clients::setSharing(&clients.sharing);
}

TEST_F(SharePanelTest, OnlyWebShareAddressesAreDrawnAndShared) {
  struct Case {
    const char* address;
    bool used;
  };
  for (const Case& c : {Case{"https://velko.example/s", true}, Case{"HTTP://127.0.0.1:8080/s", true},
                        Case{"file:///etc/passwd", false}, Case{"javascript:alert(1)", false},
                        Case{"ftp://velko.example/s", false}, Case{"", false}, Case{"http://", false}}) {
    SCOPED_TRACE(c.address);
    Json record = summary(c.address);
    // The empty case removes the address key altogether instead of sending an empty value.
    if (!*c.address) record.erase("shareWebUrl");
    NewShareWayView* panel = NewShareWayView::showOver(screenView(), record);
    // An address that is not used leaves the QR image null.
    EXPECT_EQ(panel->qrCodeIV()->image().isNull(), !c.used);
    alerts.shown.clear();
    const std::size_t calls = clients.sharing.shareCalls.size();
    panel->shareBtnClick(NewShareWayView::WeChatTimeline);
    // An address that is not used makes no sharing call and raises the usual failure alert.
    EXPECT_EQ(clients.sharing.shareCalls.size(), calls + (c.used ? 1 : 0));
    if (!c.used) EXPECT_EQ(alerts.messages(), std::vector<std::string>{"分享失败"});
    // Each panel is dismissed before the next case shows its own over the same view.
    panel->disMissSelf();
  }
}

TEST_F(SharePanelTest, ClosingTakesAwayThePanelOrThePopUpHoldingIt) {
  // The QPointer becomes null once the panel is deleted, which the event pass after the close
  // click lets happen.
  QPointer<NewShareWayView> own = NewShareWayView::showOver(screenView(), summary());
  own->closeButton()->click();
  runPendingEvents();
  EXPECT_TRUE(own.isNull());
  EXPECT_TRUE(screenView()->isVisible());

  // Closing a reward panel deletes the widget that holds it, and the panel goes with it.
  QPointer<QWidget> popup = new QWidget(screenView());
  QPointer<QWidget> reward = links::rewardSharePanel(rewardRow(), QStringLiteral("1"), popup);
  static_cast<NewShareWayView*>(reward.data())->closeButton()->click();
  runPendingEvents();
  EXPECT_TRUE(popup.isNull());
  EXPECT_TRUE(reward.isNull());
}

}  // namespace
