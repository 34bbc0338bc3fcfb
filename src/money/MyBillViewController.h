#pragma once
// "我的账单": every money movement of the wallet, one row each, loaded page
// by page (1041) and narrowed by the filter panel to one kind. A failed load
// hides the table (it can no longer be pulled) and says so behind it; a
// filter choice loads again. A row opens the bill's detail. Back goes to the wallet below, past the withdrawal
// screens when the list was opened after a withdrawal (isPushTo).
#include <QPointer>
#include <QString>
#include <vector>

#include "platform/Json.h"
#include "shell/BaseViewController.h"
#include "shell/PagedList.h"
#include "shell/PullToRefreshTableView.h"

class BillFilter;
class QLabel;

namespace platform {
class Button;
}

class MyBillViewController : public BaseViewController,
                             public platform::TableViewDataSource,
                             public platform::TableViewDelegate,
                             public TablePullDownEvent,
                             public TablePullUpEvent {
  Q_OBJECT
  // Read by the root container: no swipe back from a list opened after a withdrawal.
  Q_PROPERTY(bool isPushTo READ isPushTo WRITE setIsPushTo)

 public:
  static constexpr const char* kTitle = "我的账单";
  // What lies behind a hidden table.
  static constexpr const char* kNoBills = "暂无账单";
  static constexpr const char* kNotLoaded = "账单未能加载，请点“筛选”重新加载";

  MyBillViewController();

  bool isPushTo() const { return isPushTo_; }
  void setIsPushTo(bool value) { isPushTo_ = value; }
  const std::vector<Json>& dataArray() const { return dataArray_.rows(); }
  QString searchTypeString() const { return searchTypeString_; }
  qint64 page() const { return dataArray_.page(); }
  PullToRefreshTableView* tableView() const { return tableView_; }
  platform::Button* filterButton() const { return filterButton_; }
  QLabel* emptyLabel() const { return emptyLabel_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;
  void itemBackClick() override;

  // Loads the page the list stands on, of the current kind.
  void startRequest();
  // The filter's choice: "" all kinds, else "1" to "6"; loads its first page.
  void serarchKeyCallBack(const QString& value);
  // Opens the filter panel over the whole window.
  BillFilter* rightTopBtnClick();

  void pullDownEvent() override;
  void pullUpEvent() override;
  void scrollViewDidScroll(platform::ScrollView&) override;
  void scrollViewDidEndDragging(platform::ScrollView&, bool) override;

  int numberOfRowsInSection(platform::TableView&, int) override { return static_cast<int>(dataArray().size()); }
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
  void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;

 private:
  void send(const PageCounter::Ticket& ticket);
  void takePage(const PageCounter::Ticket& ticket, const Json& payload);

  bool isPushTo_ = false;
  PagedList<Json> dataArray_;
  QString searchTypeString_;
  // Guarded: a reply may arrive after the view went and before the screen does.
  QPointer<PullToRefreshTableView> tableView_;
  platform::Button* filterButton_ = nullptr;
  QLabel* emptyLabel_ = nullptr;
};
