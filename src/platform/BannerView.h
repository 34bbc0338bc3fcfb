#pragma once
// A strip of banner pictures that cycles by itself: one picture at a time,
// moving on to the next every few seconds (through the process-wide
// scheduler, so tests move the clock), from the last back to the first
// without running backwards; the member may also swipe. A page control shows
// which picture is up, and a tap reports that picture's index.
#include "platform/ScrollView.h"

#include <QColor>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

class ImageView;
class PageControl;
class TapGestureRecognizer;

class BannerView : public QWidget, public ScrollViewDelegate {
  Q_OBJECT
 public:
  static constexpr double kDefaultInterval = 3.0;

  explicit BannerView(QWidget* parent = nullptr);
  ~BannerView() override;

  // Replaces the pictures; the first is shown. The placeholder shows until a
  // picture has arrived, and for one that never does.
  void setImageURLStringsGroup(const QStringList& urls);
  QStringList imageURLStringsGroup() const { return urls_; }
  void setPlaceholderImage(const QString& imageName);
  // Seconds between two moves; 0 or less stops the cycling.
  void setAutoScrollTimeInterval(double seconds);
  double autoScrollTimeInterval() const { return interval_; }
  void setCurrentPageDotColor(const QColor& color);
  void setPageDotColor(const QColor& color);
  // Called with the index of the picture tapped.
  void setOnTap(std::function<void(int index)> onTap) { onTap_ = std::move(onTap); }

  // The index of the picture shown (0 without pictures).
  int currentIndex() const;
  int count() const { return static_cast<int>(urls_.size()); }
  PageControl* pageControl() const { return pageControl_; }
  ScrollView* scrollView() const { return scrollView_; }
  TapGestureRecognizer* tapGestureRecognizer() const { return tap_; }
  // The picture views in display order, the wrap-around copies included.
  const std::vector<ImageView*>& imageViews() const { return pages_; }

  void scrollViewDidScroll(ScrollView& scrollView) override;
  void scrollViewWillBeginDragging(ScrollView& scrollView) override;
  void scrollViewDidEndDecelerating(ScrollView& scrollView) override;
  void scrollViewDidEndScrollingAnimation(ScrollView& scrollView) override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void rebuild();
  void layoutPages();
  // The page of the scroll view that shows picture `index`.
  int pageFor(int index) const;
  void moveToNext();
  // After a move ends on a wrap-around copy, jumps to the picture it copies.
  void settleOnRealPage();
  void startTimer();
  void stopTimer();
  bool cycles() const { return urls_.size() > 1; }

  QStringList urls_;
  QString placeholder_;
  double interval_ = kDefaultInterval;
  ScrollView* scrollView_ = nullptr;
  PageControl* pageControl_ = nullptr;
  TapGestureRecognizer* tap_ = nullptr;
  std::vector<ImageView*> pages_;
  std::uint64_t timer_ = 0;
  std::function<void(int)> onTap_;
};

}  // namespace platform
