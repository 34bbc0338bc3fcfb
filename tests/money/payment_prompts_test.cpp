// The prompts and the coupon card over the order detail: the confirmation,
// the payment-choice sheet and its two ways on, and the card filled from the
// order, slid in to its place and out to the top right.
#include "MoneyTestSupport.h"
#include "money/ChooseZhifumaViewController.h"
#include "money/PayListViewController.h"
#include "money/PayOnlineViewController.h"
#include "money/SuccessQuanViewController.h"
#include "money/TipPayViewController.h"
#include "platform/Button.h"
#include "platform/ImageView.h"
#include "platform/ModalLayer.h"
#include "platform/NotificationCenter.h"
#include "platform/UserDefaults.h"
#include "support/Focus.h"
#include "shipping/DetailOrderViewController.h"
#include "support/RealTimings.h"
#include "support/WaitUntil.h"

#include <QLabel>

using namespace moneytest;

namespace {

Json order(const std::string& status, const std::string& isUse) {
  return Json{{"orderId", "VL0042"}, {"providerId", "9"},  {"providerName", "顺丰速运"}, {"status", status},
              {"amount", "12.00"},   {"checkCode", "628431"}, {"payCode", "Q20241201883"}, {"isUse", isUse},
              {"list", Json::array()}};
}

class PaymentPromptsTest : public MoneyScreenTest {
 protected:
  DetailOrderViewController* openDetail(const Json& record) {
    auto* detail = new DetailOrderViewController();
    detail->setOrderId(QStringLiteral("VL0042"));
    detail->setIsList(QStringLiteral("1"));
    open(detail);
    service.answer("1030", Reply::success(record));
    return detail;
  }
};

TEST_F(PaymentPromptsTest, TheConfirmationCancelsQuietlyOrLeadsToPayment) {
  DetailOrderViewController* detail = openDetail(order("0", "1"));
  TipPayViewController* tip = detail->tipPay();
  EXPECT_TRUE(tip->view()->isHidden());
  EXPECT_EQ(tip->view()->geometry(), detail->view()->rect());
  detail->clickPay();
  EXPECT_FALSE(tip->view()->isHidden());
  const std::size_t sent = service.operations().size();
  tip->cancelButton()->click();
  EXPECT_TRUE(tip->view()->isHidden());
  EXPECT_EQ(service.operations().size(), sent);
  EXPECT_EQ(top(), detail);

  detail->clickPay();
  tip->yesButton()->click();
  EXPECT_TRUE(tip->view()->isHidden());
  auto* payment = dynamic_cast<PayOnlineViewController*>(top());
  ASSERT_NE(payment, nullptr);
  EXPECT_EQ(payment->orderId(), QStringLiteral("VL0042"));
  EXPECT_EQ(payment->dicData()["providerId"], "9");
}

TEST_F(PaymentPromptsTest, TheChoiceSheetStaysWhileItsChoicesOpenTheirScreens) {
  DetailOrderViewController* detail = openDetail(order("0", "1"));
  PayListViewController* sheet = detail->payView();
  EXPECT_TRUE(sheet->view()->isHidden());  // nothing on the detail shows it
  sheet->view()->show();
  sheet->zhifumaButton()->click();
  auto* codes = dynamic_cast<ChooseZhifumaViewController*>(top());
  ASSERT_NE(codes, nullptr);
  EXPECT_NE(codes->isWitch(), QStringLiteral("1"));  // paying mode
  runPendingEvents();
  EXPECT_TRUE(sheet->view()->isHidden());  // the detail hides it when it goes off screen
  nav->popViewController(false);
  runPendingEvents();

  sheet->view()->show();
  sheet->payOnlineButton()->click();
  EXPECT_NE(dynamic_cast<PayOnlineViewController*>(top()), nullptr);
  nav->popViewController(false);
  runPendingEvents();
  sheet->view()->show();
  sheet->hideButton()->click();
  EXPECT_TRUE(sheet->view()->isHidden());

  // Without a delegate the choices do nothing.
  PayListViewController alone;
  alone.view();
  const std::size_t depth = nav->viewControllers().size();
  alone.clickPayOnline();
  alone.clickZhifuma();
  EXPECT_EQ(nav->viewControllers().size(), depth);
}

TEST_F(PaymentPromptsTest, TheCouponCardTakesTheOrdersCodesAndBackground) {
  struct Case {
    std::vector<std::string> isUse;  // successive orders shown
    const char* background;
  };
  for (const Case& c : {Case{{"1"}, "yhq_bg"}, Case{{"2"}, "yhq_yzf"}, Case{{"3"}, "yhq_ytk"},
                        Case{{"2", "1"}, "yhq_yzf"}, Case{{"3", ""}, "yhq_ytk"}}) {
    SCOPED_TRACE(c.background);
    DetailOrderViewController* detail = openDetail(order("2", c.isUse[0]));
    for (std::size_t i = 1; i < c.isUse.size(); ++i) {
      nav->pushViewController(new BaseViewController(), false);
      nav->popViewController(false);
      runPendingEvents();
      service.answer("1030", Reply::success(order("2", c.isUse[i])));
    }
    SuccessQuanViewController* card = detail->quanSuccess();
    EXPECT_EQ(card->backgroundName(), QString::fromLatin1(c.background));
    EXPECT_EQ(card->labMoney()->text(), QStringLiteral("12.00"));
    EXPECT_EQ(card->labZhifuma()->text(), QStringLiteral("628431"));
    EXPECT_EQ(card->labQuanhao()->text(), QStringLiteral("Q20241201883"));
  }
}

TEST_F(PaymentPromptsTest, TheCardSlidesInToItsPlaceAndOutToTheTopRight) {
  DetailOrderViewController* detail = openDetail(order("2", "2"));
  SuccessQuanViewController* card = detail->quanSuccess();
  EXPECT_TRUE(card->view()->isHidden());
  const int w = detail->view()->width();
  detail->gotoSuccess();
  EXPECT_FALSE(card->view()->isHidden());
  EXPECT_EQ(card->card()->geometry(), QRect((w - 280) / 2, 107, 280, 296));
  EXPECT_EQ(card->doneButton()->geometry(), QRect(70, 244, 140, 34));

  card->doneButton()->click();
  EXPECT_TRUE(card->view()->isHidden());
  EXPECT_EQ(card->viewX(), w);
  EXPECT_EQ(card->viewY(), -280);
  EXPECT_EQ(card->card()->geometry().topLeft(), QPoint((w - 280) / 2 + w, -280));

  // Slid in again from where the detail puts it, not from where it went out.
  detail->gotoSuccess();
  EXPECT_EQ(card->card()->geometry(), QRect((w - 280) / 2, 107, 280, 296));
}

TEST_F(PaymentPromptsTest, TheCardGrowsFromTheTopRightCornerOverHalfASecond) {
  testsupport::RealTimings realTimings;
  DetailOrderViewController* detail = openDetail(order("2", "2"));
  SuccessQuanViewController* card = detail->quanSuccess();
  const int w = detail->view()->width();
  detail->gotoSuccess();
  // Before the animation has run a frame, the card sits at the top right, empty.
  EXPECT_EQ(card->card()->geometry(), QRect(w / 2 + w, -296, 0, 0));
  EXPECT_TRUE(testsupport::waitUntil([&] { return card->card()->geometry() == QRect((w - 280) / 2, 107, 280, 296); }, 5000));
}

TEST_F(PaymentPromptsTest, BackWhileTheCardGrowsInOrSlidesOutLeavesQuietly) {
  testsupport::RealTimings realTimings;
  for (bool slidingOut : {false, true}) {
    SCOPED_TRACE(slidingOut ? "sliding out" : "growing in");
    DetailOrderViewController* detail = openDetail(order("2", "2"));
    if (slidingOut) {
      {
        platform::ScopedInstantAnimations cardInPlace;
        detail->gotoSuccess();
      }
      detail->quanSuccess()->doneButton()->click();
    } else {
      detail->gotoSuccess();
    }
    testsupport::letTimePass(100);
    QPointer<DetailOrderViewController> gone = detail;
    detail->itemBackClick();
    // The screen slides away at its own pace, which a busy machine stretches.
    EXPECT_TRUE(testsupport::waitUntil([&] { return !gone; }, 5000));
    EXPECT_EQ(top(), opener);
  }
}

// A payment that returns brings the payment-code card up over the order
// detail as the payment screen leaves, and the reload that follows is due
// the done-order guide, whose "我知道了" would lie over the card's. The card
// comes first, alone to see, to tap and to hear the keys; the guide waits,
// uncounted, and shows once the card has gone.
TEST_F(PaymentPromptsTest, AfterAPaymentReturnsTheCardShowsAloneAndTheGuideComesAfterIt) {
  testsupport::RealTimings realTimings;
  ASSERT_TRUE(testsupport::activate(window));
  auto& counts = platform::UserDefaults::standard();
  counts.setInteger(DetailOrderViewController::kGuideCountKey, 3);
  counts.setInteger(DetailOrderViewController::kDoneGuideCountKey, 0);
  DetailOrderViewController* detail = openDetail(order("0", "1"));
  detail->clickPay();
  detail->tipPay()->yesButton()->click();
  ASSERT_TRUE(testsupport::waitUntil([&] { return dynamic_cast<PayOnlineViewController*>(top()) && !detail->isVisible(); }));

  // The service confirmed the payment: as the payment screen does then.
  const std::size_t loads = service.operations("1030").size();
  platform::NotificationCenter::defaultCenter().post("payState");
  nav->popViewController(true);
  ASSERT_EQ(service.operations("1030").size(), loads + 1);
  service.answer("1030", Reply::success(order("1", "2")));
  SuccessQuanViewController* card = detail->quanSuccess();
  QPointer<QWidget> guide = detail->GuideView();
  ASSERT_FALSE(guide.isNull()) << "the done-order guide is due";
  auto* guideButton = guide->findChild<platform::Button*>();
  ASSERT_NE(guideButton, nullptr);
  for (int ms : {0, 100, 600}) {  // as the detail slides back in, and after
    testsupport::letTimePass(ms);
    SCOPED_TRACE(ms);
    EXPECT_TRUE(card->view()->isVisible());
    EXPECT_FALSE(guide->isVisible());
    EXPECT_EQ(platform::topModalLayer(&window), card->view());
  }
  EXPECT_EQ(window.childAt(card->doneButton()->mapTo(&window, card->doneButton()->rect().center())),
            card->doneButton());
  EXPECT_EQ(counts.integerForKey(DetailOrderViewController::kDoneGuideCountKey), 0) << "not seen yet";

  testsupport::pressKey(window, Qt::Key_Return);  // the card's 我知道了
  ASSERT_TRUE(testsupport::waitUntil([&] { return guide && guide->isVisible(); }, 5000));
  EXPECT_TRUE(card->view()->isHidden());
  EXPECT_EQ(counts.integerForKey(DetailOrderViewController::kDoneGuideCountKey), 1);
  EXPECT_EQ(platform::topModalLayer(&window), guide.data());
  tapOnScreen(guideButton);  // the guide's 我知道了
  testsupport::letTimePass(50);
  EXPECT_TRUE(guide.isNull());
}

}  // namespace
