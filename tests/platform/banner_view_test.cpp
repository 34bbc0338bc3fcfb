// The cycling banner strip: moves on by the clock, wraps from the last
// picture to the first going forwards, keeps the page control in step, and
// reports the tapped picture.
#include "platform/Animator.h"
#include "platform/BannerView.h"
#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/PageControl.h"
#include "platform/Scheduler.h"
#include "platform/TapGestureRecognizer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <vector>

using namespace std::chrono_literals;
using platform::BannerView;

namespace {

// Each test gets a banner 375 by 150 with instant animations, a manual clock in place of the real
// scheduler, and an image loader that only records the URL of each requested download.
class BannerViewTest : public ::testing::Test {
 protected:
  void SetUp() override { banner.resize(375, 150); }
  // Builds n distinct URLs; with n of 0 the banner is given an empty list.
  void setPictures(int n) {
    QStringList urls;
    for (int i = 0; i < n; ++i) urls << QStringLiteral("http://host/banner-%1.jpg").arg(i);
    banner.setImageURLStringsGroup(urls);
  }
  // The picture in view and the page control's dot.
  std::pair<int, int> shown() const { return {banner.currentIndex(), banner.pageControl()->currentPage()}; }

  // Members are built in declaration order and destroyed in reverse, so these scoped objects exist
  // before banner is built and outlive it.
  platform::ScopedInstantAnimations instant;
  platform::ManualScheduler clock;
  platform::ScopedScheduler scopedClock{clock};
  std::vector<QUrl> downloads;
  platform::ImageLoader pictures{[this](const QUrl& url, auto) { downloads.push_back(url); }};
  platform::ScopedImageLoader scopedPictures{pictures};
  BannerView banner;
};

TEST_F(BannerViewTest, CyclesForwardEveryIntervalAndWrapsToTheFirst) {
  setPictures(3);
  EXPECT_EQ(shown(), std::make_pair(0, 0));
  const std::pair<int, int> expected[] = {{1, 1}, {2, 2}, {0, 0}, {1, 1}};
  for (const auto& e : expected) {
    // kDefaultInterval is in seconds; it is turned into whole milliseconds for the manual clock.
    clock.advance(std::chrono::milliseconds(static_cast<int>(BannerView::kDefaultInterval * 1000)));
    EXPECT_EQ(shown(), e);
  }
  // After the wrap the strip rests on the real first picture, not on its copy.
  EXPECT_EQ(banner.scrollView()->contentOffset().x(), 2 * 375.0);
}

// The same banner is reused for 0 and then 1 picture, so the second pass also checks that new
// pictures replace the old ones; even after 10 s nothing moves.
TEST_F(BannerViewTest, OnePictureOrNoneStandsStill) {
  for (int n : {0, 1}) {
    SCOPED_TRACE(n);
    setPictures(n);
    clock.advance(10s);
    EXPECT_EQ(banner.currentIndex(), 0);
    EXPECT_EQ(banner.imageViews().size(), 1u) << "one page, with the placeholder when there is no picture";
    EXPECT_EQ(banner.pageControl()->numberOfPages(), n);
  }
}

TEST_F(BannerViewTest, LoadsEveryPictureOnceAndShowsThePlaceholderMeanwhile) {
  banner.setPlaceholderImage("icon_sy_grzx");
  setPictures(2);
  EXPECT_EQ(downloads.size(), 2u) << "the wrap-around copies share their picture's download";
  // Every page has an image although no download ever completes, because the recording loader
  // never delivers a picture.
  for (platform::ImageView* page : banner.imageViews()) EXPECT_FALSE(page->image().isNull());
}

TEST_F(BannerViewTest, ATapReportsThePictureInView) {
  std::vector<int> tapped;
  banner.setOnTap([&](int index) { tapped.push_back(index); });
  banner.tapGestureRecognizer()->simulateTap();  // nothing to report yet
  setPictures(3);
  banner.tapGestureRecognizer()->simulateTap();
  // With 3 pictures, three intervals wrap from 0 back to 0, so the second tap reports 0 again.
  clock.advance(std::chrono::milliseconds(static_cast<int>(BannerView::kDefaultInterval * 1000)) * 3);
  banner.tapGestureRecognizer()->simulateTap();
  EXPECT_EQ(tapped, (std::vector<int>{0, 0}));
}

TEST_F(BannerViewTest, NewPicturesStartAgainAtTheFirst) {
  setPictures(3);
  clock.advance(std::chrono::milliseconds(static_cast<int>(BannerView::kDefaultInterval * 1000)));
  // Replacing 3 pictures with 2 while picture 1 is in view resets both the index and the dot to 0.
  setPictures(2);
  EXPECT_EQ(shown(), std::make_pair(0, 0));
  EXPECT_EQ(banner.pageControl()->numberOfPages(), 2);
}

TEST_F(BannerViewTest, AnIntervalOfZeroStopsTheCycling) {
  setPictures(3);
  // An interval of zero turns the timer off: 30 s later the banner is still on the first picture.
  banner.setAutoScrollTimeInterval(0);
  clock.advance(30s);
  EXPECT_EQ(banner.currentIndex(), 0);
}

}  // namespace
