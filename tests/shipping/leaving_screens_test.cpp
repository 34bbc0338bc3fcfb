// Leaving shipping screens the way a person does, at real animation timings:
// back while a list still settles after a drag, and back before a screen's
// requests are answered (the replies then arrive for a screen that is gone).
#include "ListScreenTest.h"
#include "platform/PanGestureRecognizer.h"
#include "shell/PullToRefreshTableView.h"
#include "shipping/AddressMangerViewController.h"
#include "shipping/DetailOrderViewController.h"
#include "shipping/TrackViewController.h"
#include "shipping/kuaidiListViewController.h"
#include "support/RealTimings.h"
#include "support/WaitUntil.h"
#include "support/devservice/SampleRoad.h"
#include "support/devservice/SampleShipping.h"
#include "support/devservice/TemporaryStore.h"
#include "support/devservice/store/Store.h"

#include <QPointer>

#include <algorithm>
#include <vector>

using namespace liststest;
using testsupport::letTimePass;

namespace {

class LeavingScreens : public ListScreenTest {
 protected:
  devservice::TemporaryStore world;
  devservice::SampleShipping book{world.store()};
  devservice::SampleRoad road{world.store()};
  devservice::Handler handler = road.handlerOver(book.handler());
  testsupport::RealTimings realTimings;
};

// The finger lets go of a pulled list just after back was tapped: the list
// settles back while the screen slides away and is deleted.
TEST_F(LeavingScreens, BackWhileTheListSettles) {
  auto* screen = open(new AddressMangerViewController());
  service.answerAll(handler);
  platform::PanGestureRecognizer* pan = screen->tableView()->panGestureRecognizer();
  ASSERT_TRUE(pan->simulateBegin(QPointF(100, 100)));
  pan->simulateChange(QPointF(0, 60));  // pulled 30 points: not far enough to refresh
  QPointer<AddressMangerViewController> gone = screen;
  screen->itemBackClick();
  letTimePass(100);
  pan->simulateEnd(QPointF(0, 60));
  ASSERT_TRUE(gone);
  testsupport::waitUntil([&] { return gone.isNull(); }, 10000);
  EXPECT_FALSE(gone);
  EXPECT_EQ(top(), opener);
  EXPECT_EQ(service.pendingCount(), 0u);
}

// Screens opened one over another, then all left at once (home from the
// top): every one's first request is answered, or fails, once it is deleted.
TEST_F(LeavingScreens, RepliesAfterTheScreenHasGoneReachNothing) {
  const std::string orderId =
      json::stringValue(world.store().orders().page("10086", "0", 0, 1).rows.at(0), "orderId");
  for (bool answered : {true, false}) {
    SCOPED_TRACE(answered ? "answered" : "failed");
    std::vector<QPointer<platform::ViewController>> screens = {
        open(new AddressMangerViewController()), open(new kuaidiListViewController()), open(new TrackViewController())};
    auto* detail = new DetailOrderViewController();
    detail->setOrderId(QString::fromStdString(orderId));
    detail->setIsList(QStringLiteral("1"));
    screens.emplace_back(open(detail));
    ASSERT_GE(service.pendingCount(), screens.size());
    nav->popToRootViewController(true);
    // Gone once the slide has ended, however long a busy machine takes to draw it.
    auto allGone = [&] { return std::all_of(screens.begin(), screens.end(), [](const auto& s) { return s.isNull(); }); };
    testsupport::waitUntil(allGone, 10000);
    for (const auto& screen : screens) ASSERT_FALSE(screen);
    if (answered) service.answerAll(handler);
    else
      while (service.failNetwork()) {
      }
    EXPECT_EQ(service.pendingCount(), 0u);
    EXPECT_EQ(top(), opener);
    EXPECT_FALSE(hudShowing(opener));
  }
}

}  // namespace
