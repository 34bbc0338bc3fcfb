#pragma once
// The pattern the three message lists share (parcel, system and bill
// messages): a paged pull-to-refresh list of the signed-in member's messages,
// an empty view with "暂无数据" once the first page is empty, an unread flag
// per row, and a tap that marks the message read (1021) and opens what it is
// about. Each list says what differs: its title and page code, its row's
// flag and id, its cell, and what a tap opens.
#include "platform/Json.h"
#include "platform/TableView.h"
#include "shell/BaseViewController.h"
#include "shell/PagedList.h"
#include "shell/PullToRefreshTableView.h"

#include <string>
#include <vector>

class QLabel;

class MessageListViewController : public BaseViewController,
                                  public platform::TableViewDataSource,
                                  public platform::TableViewDelegate,
                                  public TablePullUpEvent,
                                  public TablePullDownEvent {
  Q_OBJECT
 public:
  // How one list differs from the others.
  struct Kind {
    const char* title;
    const char* pageCode;    // 1019, 1020, 1061
    const char* msgType;     // sent with 1021: "1" parcel, "2" system, "3" bill
    const char* flagKey;     // IsRead, isNew, isread
    const char* messageIdKey;  // the row's key sent as msgId
    int rowHeight;
    bool greyBackground;     // the parcel and system lists
    bool progressOverlay;    // the bill list shows one while a page loads
  };

  explicit MessageListViewController(const Kind& kind);

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Requests the page the list stands on.
  void startRequest();
  // Requests the given page, as a new load.
  void loadData(qint64 page);
  void pullDownEvent() override;
  void pullUpEvent() override;

  // Whether the row counts as unread by this list's flag.
  virtual bool isUnread(const Json& row) const;

  // Table.
  int numberOfRowsInSection(platform::TableView&, int) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
  void scrollViewDidScroll(platform::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

  // What the screen holds, for its tests.
  const std::vector<Json>& dataArray() const { return dataArray_.rows(); }
  PullToRefreshTableView* tableView() const { return tableView_; }
  QWidget* scrollNo() const { return scrollNo_; }
  QLabel* labTa() const { return labTa_; }
  qint64 pageNumber() const { return dataArray_.page(); }

 protected:
  // 1021 for the row; on success its flag becomes "1" and the table reloads.
  // The row is found again by its message id, so a reload in between marks
  // the right one (or none).
  void markRead(const Json& row);
  // The row at a table position, null when there is none.
  const Json* rowAt(platform::IndexPath indexPath) const;

 private:
  void buildViews();  // MessageListViewControllerLayout.cpp
  void send(const PageCounter::Ticket& ticket);
  void receivePage(const PageCounter::Ticket& ticket, const Json& payload);
  void setReadFlag(const Json& tapped);

  const Kind& kind_;
  PagedList<Json> dataArray_;
  PullToRefreshTableView* tableView_ = nullptr;
  QWidget* scrollNo_ = nullptr;
  QLabel* labTa_ = nullptr;
};
