// The chat opens at its newest message and stays there while the pictures in
// it arrive from a slow file store after it opened, also when it is opened
// again; a member who scrolled up to read (dragging, or with the wheel) is
// left where they are, and one who came back to the end follows it again.
#include "ChatTestSupport.h"

#include "outside/ChatFileStore.h"
#include "platform/ImageLoader.h"
#include "platform/PanGestureRecognizer.h"
#include "support/LocalPages.h"
#include "support/PersonTaps.h"
#include "support/PngBytes.h"
#include "support/RealTimings.h"
#include "support/WaitUntil.h"

using namespace chattest;
using outside::ImMessage;

namespace {

constexpr int kSlowMs = 600;
constexpr int kRowMargin = 10;  // above and below a message's bubble

class ChatNewest : public ChatTest {
 protected:
  ChatNewest() {
    clients.im.fileStore = outside::ChatFileStore::ofUpload(store.address("/file_share/slot0/x.png").toStdString());
  }
  // A picture from kefu that the store answers only after kSlowMs.
  ImMessage slowPicture(const std::string& id, long long at, QSize size) {
    const QString path = QString::fromStdString("/file_share/a/" + id + ".png");
    store.serve(path, testsupport::png(size.width(), size.height()), "image/png");
    store.delay(path, kSlowMs);
    ImMessage m = fromKefu(id, "", at);
    m.bodyType = outside::ImBodyType::Image;
    m.remotePath = store.address(path).toStdString();
    return m;
  }
  // Whether every picture row in sight shows its downloaded picture, not the placeholder.
  bool picturesShown() const {
    const QSize placeholder(outside::MessageCell::kPictureSide, outside::MessageCell::kPictureSide);
    for (platform::TableViewCell* c : chat->tableView()->visibleCells()) {
      auto* cell = qobject_cast<outside::MessageCell*>(c);
      if (cell && cell->model()->bodyType() == outside::ImBodyType::Image &&
          cell->contentLabel()->pixmap().size() == placeholder)
        return false;
    }
    return true;
  }
  // The newest message's row ends where the list's visible part ends, and
  // its bubble lies inside it, with no more than the row's margin under it.
  void expectNewestWhollyAtTheBottom() {
    platform::TableView* table = chat->tableView();
    const int last = rowCount() - 1;
    const QRectF row = table->rectForRowAtIndexPath({0, last});
    EXPECT_NEAR(row.bottom(), table->contentOffset().y() + table->height(), 1) << "the list ends at the newest row";
    auto* cell = qobject_cast<outside::MessageCell*>(table->cellForRowAtIndexPath({0, last}));
    ASSERT_NE(cell, nullptr);
    const QRect bubble(cell->bubbleView()->mapTo(table, QPoint(0, 0)), cell->bubbleView()->size());
    EXPECT_TRUE(table->rect().contains(bubble)) << "bubble " << bubble.y() << ".." << bubble.bottom() << " in a list "
                                                << table->height() << " high";
    EXPECT_LE(table->height() - bubble.bottom(), kRowMargin + 1) << "no gap under the newest bubble";
  }
  // Eight lines, then three pictures the store sends slowly.
  void importTextThenSlowPictures() {
    std::vector<ImMessage> history;
    for (int i = 0; i < 8; ++i)
      history.push_back(fromKefu("t" + std::to_string(i), "第" + std::to_string(i) + "条", kNoon + i * 1000));
    history.push_back(slowPicture("wide", kNoon + 9000, QSize(60, 40)));
    history.push_back(slowPicture("tall", kNoon + 10000, QSize(30, 60)));
    history.push_back(slowPicture("flat", kNoon + 11000, QSize(90, 30)));
    clients.im.importMessages(history);
  }
  double wheelUpThenDown(int backDown, double& newest);

  testsupport::LocalPages store;
  platform::ImageLoader loader;  // over HTTP
  platform::ScopedImageLoader scopedLoader{loader};
  testsupport::RealTimings realTimings;
};

}  // namespace

TEST_F(ChatNewest, OpensAtTheNewestMessageAndStaysThereWhileItsPicturesArriveAlsoWhenOpenedAgain) {
  importTextThenSlowPictures();
  for (const char* opening : {"first", "again, the pictures in memory"}) {
    SCOPED_TRACE(opening);
    open(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return store.total() >= 3 && picturesShown(); }, 10000));
    testsupport::letTimePass(100);  // what the last picture's arrival queued
    expectNewestWhollyAtTheBottom();
    stack->popViewController(true);
    ASSERT_TRUE(testsupport::waitUntil([&] { return chat.isNull(); }, 10000));
  }
  EXPECT_EQ(store.total(), 3) << "opened again, the pictures come from memory";
}

TEST_F(ChatNewest, AMemberWhoScrolledUpToReadIsNotMovedWhenThePicturesArrive) {
  importTextThenSlowPictures();
  open(true);
  ASSERT_TRUE(testsupport::waitUntil([&] { return stack->topViewController() == chat.data(); }, 10000));
  platform::TableView* table = chat->tableView();
  // The member drags the list down by 120 points, before any picture came.
  platform::PanGestureRecognizer* pan = table->panGestureRecognizer();
  ASSERT_TRUE(pan->simulateBegin(QPointF(100, 100)));
  pan->simulateChange(QPointF(0, 120));
  pan->simulateEnd(QPointF(0, 120));
  testsupport::letTimePass(50);
  ASSERT_FALSE(picturesShown()) << "the pictures are still on their way";
  const double reading = table->contentOffset().y();
  ASSERT_LT(reading, table->maximumContentOffset().y() - 100);

  ASSERT_TRUE(testsupport::waitUntil([&] { return picturesShown(); }, 10000));
  testsupport::letTimePass(100);
  EXPECT_EQ(table->contentOffset().y(), reading) << "left where they read";
}

// Opens the chat with its pictures on their way, turns the wheel two notches
// up and then `backDown` notches down, and lets it rest; answers where the
// list stands then. The newest message stood at `newest` on opening.
double ChatNewest::wheelUpThenDown(int backDown, double& newest) {
  using testsupport::kNotch;
  importTextThenSlowPictures();
  open(true);
  EXPECT_TRUE(testsupport::waitUntil([&] { return stack->topViewController() == chat.data(); }, 10000));
  testsupport::letTimePass(static_cast<int>(platform::NavigationController::kTransitionSeconds * 1000) + 100);
  platform::TableView* table = chat->tableView();
  newest = table->contentOffset().y();
  EXPECT_EQ(newest, table->maximumContentOffset().y());
  EXPECT_TRUE(testsupport::wheelOver(window, table, {0, 2 * kNotch}));
  EXPECT_LT(table->contentOffset().y(), newest - 100) << "the wheel scrolls the chat";
  for (int i = 0; i < backDown; ++i) testsupport::wheelOver(window, table, {0, -kNotch});
  clock.advance(platform::ScrollView::kWheelRest);  // the wheel rests
  EXPECT_FALSE(picturesShown()) << "the pictures are still on their way";
  return table->contentOffset().y();
}

TEST_F(ChatNewest, AMemberWhoWheeledUpToReadIsNotMovedWhenThePicturesArrive) {
  double newest = 0;
  const double reading = wheelUpThenDown(0, newest);
  ASSERT_LT(reading, newest - 100);
  ASSERT_TRUE(testsupport::waitUntil([&] { return picturesShown(); }, 10000));
  testsupport::letTimePass(100);
  EXPECT_EQ(chat->tableView()->contentOffset().y(), reading) << "left where they read";
}

TEST_F(ChatNewest, AMemberWhoWheeledBackToTheEndFollowsTheNewestAgain) {
  double newest = 0;
  EXPECT_EQ(wheelUpThenDown(40, newest), newest) << "the wheel stops at the end";
  ASSERT_TRUE(testsupport::waitUntil([&] { return picturesShown(); }, 10000));
  testsupport::letTimePass(100);
  expectNewestWhollyAtTheBottom();
}
