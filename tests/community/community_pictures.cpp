// Saves pictures of share-to-earn, its share panel, the teaser, the partners
// and the referral levels, filled from the development service's sample
// world, for people to look at.
#include "CommunityTestSupport.h"
#include "community/CommunityLinks.h"
#include "community/FriendsViewController.h"
#include "community/NewShareViewController.h"
#include "community/NewShareWayView.h"
#include "support/devservice/SampleShare.h"
#include "support/devservice/TemporaryStore.h"
#include "support/devservice/store/SampleWorld.h"

using namespace communitytest;

namespace {

// Signs in a sample member and answers the screens' requests from a temporary sample world, so the
// saved pictures show sample data.
class CommunityPictures : public liststest::ListPicturesTest {
 protected:
  void SetUp() override {
    ListPicturesTest::SetUp();
    // If the base setup skipped the test, nothing else is set up.
    if (IsSkipped()) return;
    NetWork::getNetWork().setUserInfoDic(
        Json{{"memberId", devservice::sample::kMemberId}, {"isVL", "2"}, {"shareNo", "VK8A3D"}});
  }
  // The sample world's answer, its addresses pointing at a local service.
  Reply sample(Json op) {
    // Every request asks as the sample member.
    op["memberId"] = devservice::sample::kMemberId;
    // An operation the sample world doesn't answer becomes a failure reply.
    Reply reply = share.answer(op).value_or(Reply::failure("no answer"));
    // The data goes through text so that the placeholder is replaced in every string. Text that
    // won't parse leaves an empty Json.
    if (reply.data) reply.data = json::parse(replaceBase(json::dump(*reply.data))).value_or(Json());
    return reply;
  }
  static std::string replaceBase(std::string text) {
    // 9 is the length of "{baseUrl}". The loop replaces each occurrence until none is left.
    for (std::size_t at; (at = text.find("{baseUrl}")) != std::string::npos;) text.replace(at, 9, "http://127.0.0.1:8080");
    return text;
  }
  outside::ScopedFakeClients clients;
  // Declared before share, because share is built from world.store() and members are initialized
  // in declaration order.
  devservice::TemporaryStore world;
  devservice::SampleShare share{world.store()};
};

TEST_F(CommunityPictures, ShareToEarnPanelTeaserPartnersAndLevels) {
  auto* screen = static_cast<NewShareViewController*>(open(links::shareToEarn(false)));
  // Answered after open(), so the screen's pending request receives this reply.
  service.answer("1012", sample(Json{{"businessType", "1012"}}));
  save(QStringLiteral("share-to-earn.png"));
  screen->shareBtn()->click();
  save(QStringLiteral("share-panel.png"));
  // The share panel is dismissed before the next screen opens.
  screen->view()->findChild<NewShareWayView*>()->disMissSelf();

  open(links::shareTeaser());
  service.answer("1063", sample(Json{{"businessType", "1063"}}));
  save(QStringLiteral("share-teaser.png"));

  auto* partners = static_cast<FriendsViewController*>(open(links::partners()));
  service.answer("1038", sample(Json{{"businessType", "1038"}, {"pageIndex", "1"}}));
  save(QStringLiteral("partners.png"));
  // A pull-down followed by an empty page gives the empty-state picture.
  partners->pullDownEvent();
  service.answer("1038", Reply::success(Json{{"pageIndex", "1"}, {"pageTotal", "0"}, {"list", Json::array()}}));
  save(QStringLiteral("partners-empty.png"));

  const Reply chain = sample(Json{{"businessType", "1043"}, {"partnerId", "20301"}});
  ASSERT_TRUE(links::presentReferralLevels(chain.data.value_or(Json())));
  save(QStringLiteral("referral-levels.png"));
  // The first levels screen is dismissed before the second is presented.
  window.rootViewController()->dismissViewController(false);
  const Reply shortChain = sample(Json{{"businessType", "1043"}, {"partnerId", "20001"}});
  ASSERT_TRUE(links::presentReferralLevels(shortChain.data.value_or(Json())));
  save(QStringLiteral("referral-levels-one.png"));
}

}  // namespace
