#pragma once
// The member's payment codes, "我的优惠券", page by page (1040) with a search
// field above them. Opened from the wallet (`isWitch` "1") it only lists
// them; opened from an order's payment sheet a tapped code is offered in a
// confirmation pop-up, and confirming pays that code's order with it (1033)
// and opens the success page.
#include "money/PayzhifumaViewController.h"
#include "platform/Json.h"
#include "platform/TableView.h"
#include "shell/BaseViewController.h"
#include "shell/PagedList.h"
#include "shell/PullToRefreshTableView.h"

#include <QPointer>
#include <QString>

#include <vector>

#include <QLineEdit>

class ChooseZhifumaViewController : public BaseViewController,
                                    public platform::TableViewDataSource,
                                    public platform::TableViewDelegate,
                                    public TablePullUpEvent,
                                    public TablePullDownEvent,
                                    public zhifumaListDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "我的优惠券";
  static constexpr int kHeaderHeight = 55;

  ChooseZhifumaViewController();

  // "1": view only; anything else: paying. Set by the opener.
  void setIsWitch(const QString& isWitch) { isWitch_ = isWitch; }
  const QString& isWitch() const { return isWitch_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  // Loads the given page with the search text, as a new load.
  void loadData(qint64 page, const QString& search);
  void pullDownEvent() override;
  void pullUpEvent() override;
  bool textFieldShouldReturn(QLineEdit* field) override;
  // Pays with the chosen code.
  void clickzhifuma() override;

  // Table.
  int numberOfRowsInSection(platform::TableView& table, int section) override;
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
  double heightForHeaderInSection(platform::TableView&, int) override { return kHeaderHeight; }
  // The table deletes its section headers on every reload: each call makes a
  // new one whose field shows the search text so far.
  QWidget* viewForHeaderInSection(platform::TableView&, int) override;
  void didSelectRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  void scrollViewDidScroll(platform::ScrollView& scrollView) override;
  void scrollViewDidEndDragging(platform::ScrollView& scrollView, bool willDecelerate) override;

  const std::vector<Json>& arrData() const { return arrData_.rows(); }
  qint64 pageNumber() const { return arrData_.page(); }
  const Json& dicZhifuma() const { return dicZhifuma_; }
  PullToRefreshTableView* tableView() const { return tableView_; }
  // The search field of the header on show; null before the table laid it out.
  QLineEdit* fldText() const { return fldText_; }
  const QString& searchText() const { return searchText_; }
  PayzhifumaViewController* pay() const { return pay_; }

 private:
  void buildViews();
  void send(const PageCounter::Ticket& ticket, const QString& search);
  void receivePage(const PageCounter::Ticket& ticket, const Json& payload);

  QString isWitch_;
  // The rows and the page asked for last (pageNumber).
  PagedList<Json> arrData_;
  Json dicZhifuma_ = Json::object();
  PullToRefreshTableView* tableView_ = nullptr;
  QPointer<QWidget> headerView_;
  QPointer<QLineEdit> fldText_;
  QString searchText_;
  PayzhifumaViewController* pay_ = nullptr;
};
