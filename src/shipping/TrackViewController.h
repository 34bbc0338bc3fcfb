#pragma once
// The member's shipments in four tabs, one per order state (awaiting pick-up,
// in transit, signed for, expired), side by side in a horizontal pager: tap a
// tab or swipe to it. Each tab is a paged pull-to-refresh list of its own
// (1031); a row opens the order's detail. "transport" (a payment moved an
// order on) switches to the in-transit tab. Back always returns home.
#include "platform/Json.h"
#include "platform/TableView.h"
#include "shell/BaseViewController.h"
#include "shell/PagedList.h"
#include "shell/PullToRefreshTableView.h"
#include "shell/ZNPUISegmentedControl.h"

#include <QPointer>

#include <array>
#include <vector>

class QLabel;

namespace platform {
class ScrollView;
}

class TrackViewController : public BaseViewController,
                            public ZNPUISegmentedControlDelegate,
                            public platform::TableViewDataSource,
                            public platform::TableViewDelegate,
                            public TablePullUpEvent,
                            public TablePullDownEvent {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "全部快件";
  static constexpr int kTabs = 4;
  static constexpr int kTabBarHeight = 40;

  TrackViewController();
  ~TrackViewController() override;

  // The tab shown (0 awaiting pick-up, 1 in transit, 2 signed for, 3
  // expired); set by the opener before the push. Also the status sent.
  qint64 index() const { return index_; }
  void setIndex(qint64 index) { index_ = index; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Loads one page of one tab, as a new load of that tab.
  void loadData(int tab, int page);
  void uisegumentSelectionChange(qint64 index) override;
  void pullDownEvent() override;
  void pullUpEvent() override;
  // "transport": a payment moved an order on.
  void getMessage();
  void itemBackClick() override;

  // Table.
  int numberOfRowsInSection(platform::TableView& table, int section) override;
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
  void didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  void scrollViewDidScroll(platform::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;
  void scrollViewDidEndDecelerating(platform::ScrollView& scrollView) override;

  // What the screen holds, for its tests.
  const std::vector<Json>& rows(int tab) const { return tabs_.at(tab).rows(); }
  int page(int tab) const { return static_cast<int>(tabs_.at(tab).page()); }
  PullToRefreshTableView* table(int tab) const { return tables_.at(tab); }
  platform::ScrollView* mainScrollView() const { return mainScrollView_; }
  ZNPUISegmentedControl* ZNPuisement() const { return ZNPuisement_; }
  QWidget* scrollNo() const { return scrollNo_; }
  QLabel* labTa() const { return labTa_; }
  int pageNumber() const { return pageNumber_; }

 private:
  void createMainScrollView();
  void send(int tab, const PageCounter::Ticket& ticket);
  void receivePage(int tab, const PageCounter::Ticket& ticket, const Json& payload);
  void moveEmptyViewTo(int tab);
  int tabOf(const platform::TableView& table) const;
  int pageWidth();
  int pageHeight();

  qint64 index_ = 0;
  // The rows and page counter of each tab; a tab's replies touch only its own.
  std::array<PagedList<Json>, kTabs> tabs_;
  std::array<PullToRefreshTableView*, kTabs> tables_{};
  platform::ScrollView* mainScrollView_ = nullptr;
  ZNPUISegmentedControl* ZNPuisement_ = nullptr;
  QWidget* scrollNo_ = nullptr;
  QLabel* labTa_ = nullptr;
  int pageNumber_ = 1;
  int emptyTab_ = 0;
};
