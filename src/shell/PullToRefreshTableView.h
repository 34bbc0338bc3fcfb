#pragma once
// The paged list of the application: a table with a strip above its content
// (pull down and release to reload from the first page) and a strip as its
// footer (scroll past the end to load the next page).
//
// The table does not watch its own scrolling. Its owner:
//   1. creates it (or calls loadDataWithFrame once for a table it laid out),
//   2. sets itself as delegate_PullDown and delegate_PullUp,
//   3. forwards scrollViewDidScroll to tableViewDidDragging and
//      scrollViewDidEndDragging to tableViewDidEndDragging,
//   4. on pullDownEvent sets its page counter to 1, on pullUpEvent adds 1,
//      and requests that page,
//   5. in the reply empties its rows when pageIndex <= 1, appends the list,
//      and calls reloadData(counter == pageTotal).
// A strip stays in its loading state until reloadData: an owner that skips
// it after a failed request leaves the list ignoring every further pull.
//
// A wheel or touchpad cannot pull the content past its end as a finger does:
// the table itself loads the next page (the footer strip loading, pullUpEvent
// sent) when the wheel brings it to its end or turns on there, so a wheel
// user reaches every page. Pull-down refresh stays a drag.
#include "platform/TableView.h"
#include "platform/WeakDelegate.h"
#include "shell/StateView.h"

class TablePullDownEvent {
 public:
  virtual ~TablePullDownEvent() = default;
  // Reload from the first page.
  virtual void pullDownEvent() = 0;
};

class TablePullUpEvent {
 public:
  virtual ~TablePullUpEvent() = default;
  // Load the next page.
  virtual void pullUpEvent() = 0;
};

class PullToRefreshTableView : public platform::TableView {
  Q_OBJECT
 public:
  // How far past the top a pull must go, and past the end of the content
  // the footer loads (while scrolling) and a release counts (answer 2).
  static constexpr double kPullDownThreshold = 50;
  static constexpr double kPullUpThreshold = 8;
  static constexpr double kReleaseUpThreshold = 26;

  enum DragResult : int { kNothing = 0, kRefreshStarted = 1, kReleasedBeyondFooter = 2 };

  // The table at frame with both strips.
  explicit PullToRefreshTableView(const QRect& frame, QWidget* parent = nullptr);
  // A table laid out by its owner, without strips until loadDataWithFrame.
  explicit PullToRefreshTableView(QWidget* parent = nullptr);

  // Makes both strips anew (the main screen's width), resets the offset to
  // the top, and puts the header strip above the content and the footer
  // strip as the table's footer view.
  void loadDataWithFrame(const QRect& frame);

  StateView* headerView() const { return headerView_; }
  StateView* footerView() const { return footerView_; }
  void setDelegate_PullDown(TablePullDownEvent* d) { delegate_PullDown_ = d; }
  void setDelegate_PullUp(TablePullUpEvent* d) { delegate_PullUp_ = d; }
  TablePullDownEvent* delegate_PullDown() const { return delegate_PullDown_.get(); }
  TablePullUpEvent* delegate_PullUp() const { return delegate_PullUp_.get(); }

  // Forwarded by the owner while the table scrolls.
  void tableViewDidDragging();
  // Forwarded by the owner when a drag ends; see DragResult.
  int tableViewDidEndDragging();

  using platform::TableView::reloadData;
  // Reloads the rows, lets go of a held pull, resets the header and shows
  // "已加载全部数据" in the footer when allLoaded (else "上拖加载更多").
  void reloadData(bool allLoaded);

 protected:
  void contentOffsetDidChange() override;
  bool wheelReachedEnd() override;

 private:
  // The footer strip loads and the owner is asked for the next page, unless
  // a load runs or every page is in.
  bool startLoadingNextPage();
  void makeStrips(int width);
  void placeHeaderStrip();
  bool loading() const;
  double bottomThreshold(double extra) const;

  StateView* headerView_ = nullptr;
  StateView* footerView_ = nullptr;
  platform::WeakDelegate<TablePullDownEvent> delegate_PullDown_;
  platform::WeakDelegate<TablePullUpEvent> delegate_PullUp_;
};
