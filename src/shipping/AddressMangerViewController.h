#pragma once
// The member's address book in two tabs, own (sender) addresses and
// recipient addresses, each a paged list with a search field.
//
// Manage mode (no orderTag): a tapped entry opens the address form to edit it.
// Choose mode: orderTag "2" chooses a sender (both tabs), orderTag "1" a
// recipient (with changeForOnlyRight, the recipient tab only); a tapped entry
// is posted as "postOrderInfo" or "postOrderAddress" (userInfo: the record as
// received) and the book closes. In either mode a row can be deleted, and the
// add button (hidden once three own addresses are loaded) opens an empty form.
#include "shell/BaseViewController.h"
#include "shell/PagedList.h"
#include "shell/PullToRefreshTableView.h"
#include "shipping/AddressRecord.h"

#include <QString>

#include <vector>

class QLabel;
class QLineEdit;

namespace platform {
class Button;
class SegmentedControl;
}  // namespace platform

class AddressMangerViewController : public BaseViewController,
                                   public platform::TableViewDataSource,
                                   public platform::TableViewDelegate,
                                   public TablePullDownEvent,
                                   public TablePullUpEvent {
  Q_OBJECT
 public:
  // Own addresses beyond which the add button hides.
  static constexpr std::size_t kMaxOwnAddresses = 3;

  AddressMangerViewController();

  // "1" choose a recipient, "2" choose a sender, null: manage.
  void setOrderTag(const QString& tag) { orderTag_ = tag; }
  QString orderTag() const { return orderTag_; }
  // The recipient tab only (call before the screen appears).
  void changeForOnlyRight() { onlyRight_ = true; }

  // The current tab: 1 own, 2 recipient.
  int type() const { return type_; }
  const std::vector<AddressRecord>& data1Array() const { return left_.rows(); }
  const std::vector<AddressRecord>& data2Array() const { return right_.rows(); }
  qint64 leftPage() const { return left_.page(); }
  qint64 rightPage() const { return right_.page(); }
  bool leftFinish() const { return leftFinish_; }
  bool rightFinish() const { return rightFinish_; }

  platform::SegmentedControl* sexSegment() const { return sexSegment_; }
  PullToRefreshTableView* tableView() const { return tableView_; }
  QLineEdit* searchTF() const { return searchTF_; }
  platform::Button* addAddressBtn() const { return addAddressBtn_; }
  // What shows in place of an empty list, and its note: the book is empty,
  // or a search found nothing in it.
  QWidget* emptyView() const { return emptyView_; }
  QLabel* emptyNote() const { return emptyNote_; }
  static constexpr const char* kEmptyBookNote = "还没有地址，点下方按钮新增一个吧";
  static constexpr const char* kNoMatchNote = "没有找到匹配的地址";

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;

  // Loads the current tab's page (1024) as a new load of that tab.
  void startRequest();
  // The title control changed tab.
  void didClicksegmentedControlAction(int selectedIndex);
  // The add button: an empty form for the current tab.
  void addAddressClick();
  // Deletes an address on the service (1026), then loads the current tab again.
  void deleteAddress(const std::string& addressId, int roleType);
  // Return in the search field: search from the current page counters.
  bool textFieldShouldReturn(QLineEdit* field) override;

  void pullDownEvent() override;
  void pullUpEvent() override;

  int numberOfRowsInSection(platform::TableView&, int) override;
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
  void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;
  void scrollViewDidScroll(platform::ScrollView&) override;
  void scrollViewDidEndDragging(platform::ScrollView&, bool willDecelerate) override;

 private:
  void buildViews();
  void send(int tab, const PageCounter::Ticket& ticket);
  void receivePage(int tab, const PageCounter::Ticket& ticket, const Json& payload, bool searched);
  void checkAddBtn();
  PagedList<AddressRecord>& listOf(int tab) { return tab == 1 ? left_ : right_; }
  const std::vector<AddressRecord>& currentRows() const { return type_ == 1 ? data1Array() : data2Array(); }
  bool& finishOf(int tab) { return tab == 1 ? leftFinish_ : rightFinish_; }
  void setListHidden(bool hidden, bool searched = false);

  QString orderTag_;
  int type_ = 1;
  // The own (tab 1) and recipient (tab 2) addresses with their page counters.
  PagedList<AddressRecord> left_;
  PagedList<AddressRecord> right_;
  bool leftFinish_ = false;
  bool rightFinish_ = false;
  bool onlyRight_ = false;

  platform::SegmentedControl* sexSegment_ = nullptr;
  PullToRefreshTableView* tableView_ = nullptr;
  QWidget* searchBar_ = nullptr;
  QLineEdit* searchTF_ = nullptr;
  platform::Button* addAddressBtn_ = nullptr;
  QWidget* emptyView_ = nullptr;
  QLabel* emptyNote_ = nullptr;
};
