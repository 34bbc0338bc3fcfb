#pragma once
// The member's partners ("我的小伙伴"), the people who joined through the
// member's invitation, page by page (1038): pull down for the first page
// again, past the end for the next. A button leads to share-to-earn to invite
// more. Without a partner the list gives way to the screen behind it.
#include "platform/Json.h"
#include "platform/TableView.h"
#include "shell/BaseViewController.h"
#include "shell/PagedList.h"
#include "shell/PullToRefreshTableView.h"

#include <vector>

class QLabel;

namespace platform {
class Button;
}

class FriendsViewController : public BaseViewController,
                              public platform::TableViewDataSource,
                              public platform::TableViewDelegate,
                              public TablePullUpEvent,
                              public TablePullDownEvent {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "我的小伙伴";
  static constexpr int kInviteBarHeight = 64;

  FriendsViewController();
  ~FriendsViewController() override;

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Requests the page the list stands on.
  void startRequest();
  void pullDownEvent() override;
  void pullUpEvent() override;
  // Invite more.
  void yaoqinggengduo();

  // Table.
  int numberOfRowsInSection(platform::TableView& table, int section) override;
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
  void scrollViewDidScroll(platform::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

  const std::vector<Json>& dataArray() const { return dataArray_.rows(); }
  qint64 page() const { return dataArray_.page(); }
  PullToRefreshTableView* tableView() const { return tableView_; }
  QWidget* emptyView() const { return emptyView_; }
  platform::Button* inviteButton() const { return inviteButton_; }

 private:
  void buildViews();
  void layoutViews();
  void send(const PageCounter::Ticket& ticket);
  void receivePage(const PageCounter::Ticket& ticket, const Json& payload);

  PagedList<Json> dataArray_;
  PullToRefreshTableView* tableView_ = nullptr;
  QWidget* emptyView_ = nullptr;
  QWidget* inviteBar_ = nullptr;
  platform::Button* inviteButton_ = nullptr;
};
