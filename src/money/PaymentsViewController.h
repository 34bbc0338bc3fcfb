#pragma once
// A sample record list (no screen of the application opens it): three
// month sections of three rows, "提现记录" (withdrawals, isCash) or "收支明细";
// a withdrawal row opens the empty record page. Nothing is loaded.
#include <vector>

#include "platform/Json.h"
#include "platform/TableView.h"
#include "shell/BaseViewController.h"

class PaymentsViewController : public BaseViewController,
                               public platform::TableViewDataSource,
                               public platform::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr int kSections = 3;
  static constexpr int kRowsPerSection = 3;
  static constexpr int kHeaderHeight = 40;

  PaymentsViewController();

  bool isCash() const { return isCash_; }
  void setIsCash(bool cash) { isCash_ = cash; }
  platform::TableView* tableView() const { return tableView_; }
  const std::vector<Json>& dataArray() const { return dataArray_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  int numberOfSectionsInTableView(platform::TableView&) override { return kSections; }
  int numberOfRowsInSection(platform::TableView&, int) override { return kRowsPerSection; }
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
  double heightForHeaderInSection(platform::TableView&, int) override { return kHeaderHeight; }
  QWidget* viewForHeaderInSection(platform::TableView&, int section) override;
  void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;

 private:
  bool isCash_ = false;
  std::vector<Json> dataArray_;  // nothing fills it
  platform::TableView* tableView_ = nullptr;
};
