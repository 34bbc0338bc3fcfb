/*
 * Shows the pictures as pages of a paging scroll view. With two or more pictures, the page list is
 * padded with a wrap-around copy at each end, so page i+1 shows picture i. The scroll view's
 * delegate callbacks keep the page control in step, stop the cycling while the member drags, and
 * jump off a copy once a move ends. A scheduler task started by startTimer moves one page on at
 * each interval. rebuild runs on every change of pictures or placeholder and restarts the cycling.
 */
#include "platform/BannerView.h"

#include "platform/ImageLoader.h"
#include "platform/ImageView.h"
#include "platform/PageControl.h"
#include "platform/Scheduler.h"
#include "platform/StoredCallback.h"
#include "platform/TapGestureRecognizer.h"

#include <QResizeEvent>

#include <chrono>
#include <cmath>

namespace platform {

namespace {
constexpr int kPageControlHeight = 26;
}

BannerView::BannerView(QWidget* parent) : QWidget(parent) {
  scrollView_ = new ScrollView(this);
  scrollView_->setPagingEnabled(true);
  scrollView_->setBounces(false);
  scrollView_->setDelegate(this);
  pageControl_ = new PageControl(this);
  pageControl_->setHidesForSinglePage(true);
  // With no pictures the single blank page shows nothing to report, so the tap is ignored.
  tap_ = new TapGestureRecognizer([this](GestureRecognizer&) {
    if (count() > 0) callStored(onTap_, currentIndex());
  });
  addGestureRecognizer(this, tap_);
  rebuild();
}

// The cycling task has this view as its context and goes with it.
BannerView::~BannerView() = default;

void BannerView::setImageURLStringsGroup(const QStringList& urls) {
  urls_ = urls;
  rebuild();
}

void BannerView::setPlaceholderImage(const QString& imageName) {
  placeholder_ = imageName;
  rebuild();
}

void BannerView::setAutoScrollTimeInterval(double seconds) {
  interval_ = seconds;
  startTimer();
}

void BannerView::setCurrentPageDotColor(const QColor& color) { pageControl_->setCurrentPageIndicatorTintColor(color); }
void BannerView::setPageDotColor(const QColor& color) { pageControl_->setPageIndicatorTintColor(color); }

void BannerView::rebuild() {
  // Pages are deleted and built afresh on every rebuild, never reused.
  for (ImageView* page : pages_) delete page;
  pages_.clear();
  // Cycling pictures get a copy of the last one before the first and of the
  // first after the last, so that a move past either end shows its neighbour.
  QStringList shown = urls_;
  if (cycles()) {
    shown.prepend(urls_.last());
    shown.append(urls_.first());
  }
  // Without pictures one blank page still shows, so the placeholder appears; count() stays 0, so
  // the page control gets no dots.
  if (shown.isEmpty()) shown.append(QString());
  for (const QString& url : shown) {
    auto* page = new ImageView();
    page->setContentMode(ImageView::ContentMode::AspectFill);
    scrollView_->addSubview(page);
    setImageWithURL(page, url, placeholder_);
    page->show();
    pages_.push_back(page);
  }
  pageControl_->setNumberOfPages(count());
  pageControl_->setCurrentPage(0);
  layoutPages();
  // Starts on picture 0, which is page 1 when cycling, so the copy of the last picture at page 0
  // stays off-screen.
  scrollView_->setContentOffset(QPointF(pageFor(0) * width(), 0));
  pageControl_->raise();
  startTimer();
}

void BannerView::layoutPages() {
  const int w = width(), h = height();
  scrollView_->setGeometry(0, 0, w, h);
  for (std::size_t i = 0; i < pages_.size(); ++i) pages_[i]->setGeometry(static_cast<int>(i) * w, 0, w, h);
  scrollView_->setContentSize(QSizeF(static_cast<double>(pages_.size()) * w, h));
  pageControl_->setGeometry(0, h - kPageControlHeight, w, kPageControlHeight);
}

void BannerView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // Read before the relayout, because the old offset divided by the new width would give a wrong
  // page.
  const int index = currentIndex();
  layoutPages();
  scrollView_->setContentOffset(QPointF(pageFor(index) * width(), 0));
}

int BannerView::pageFor(int index) const { return cycles() ? index + 1 : index; }

int BannerView::currentIndex() const {
  if (count() == 0 || width() <= 0) return 0;
  // Example: three pictures at width 320, offset 960 gives page 3, and ((3-1)%3+3)%3 is 2; page 0
  // (the copy of the last) gives ((0-1)%3+3)%3, which is 2, and page 4 (the copy of the first)
  // gives 0.
  const int page = static_cast<int>(std::lround(scrollView_->contentOffset().x() / width()));
  if (!cycles()) return std::clamp(page, 0, count() - 1);
  return ((page - 1) % count() + count()) % count();
}

void BannerView::scrollViewDidScroll(ScrollView&) { pageControl_->setCurrentPage(currentIndex()); }

void BannerView::scrollViewWillBeginDragging(ScrollView&) { stopTimer(); }

void BannerView::scrollViewDidEndDecelerating(ScrollView&) {
  settleOnRealPage();
  startTimer();
}

void BannerView::scrollViewDidEndScrollingAnimation(ScrollView&) { settleOnRealPage(); }

void BannerView::settleOnRealPage() {
  if (!cycles() || width() <= 0) return;
  const int page = static_cast<int>(std::lround(scrollView_->contentOffset().x() / width()));
  // Page 0 copies the last picture and page count()+1 copies the first. The jump has no animation,
  // so nothing visibly moves. Example: with three pictures, ending on page 4 jumps to page 1.
  if (page == 0 || page == count() + 1) scrollView_->setContentOffset(QPointF(pageFor(currentIndex()) * width(), 0));
}

void BannerView::moveToNext() {
  // A tick that comes while the member drags is skipped; the next tick tries again.
  if (!cycles() || width() <= 0 || scrollView_->isDragging()) return;
  const int page = static_cast<int>(std::lround(scrollView_->contentOffset().x() / width()));
  // Animated; when the animation ends, scrollViewDidEndScrollingAnimation calls settleOnRealPage
  // to leave a landing on the copy of the first picture.
  scrollView_->setContentOffset(QPointF((page + 1) * width(), 0), true);
}

void BannerView::startTimer() {
  // Stopping first means a repeated call never leaves two tasks running.
  stopTimer();
  if (!cycles() || interval_ <= 0) return;
  // Example: 3.0 seconds gives 3000 ms, and 2.5 gives 2500.
  const auto every = std::chrono::milliseconds(static_cast<long long>(std::llround(interval_ * 1000)));
  timer_ = Scheduler::instance().every(every, [this] { moveToNext(); }, this);
}

void BannerView::stopTimer() {
  if (timer_) Scheduler::instance().cancel(timer_);
  // Zero marks that no task is running, so a later stopTimer does nothing.
  timer_ = 0;
}

}  // namespace platform
