#pragma once
// The express companies in lettered sections, with the letters as an index
// at the table's edge. Three openers tell it apart by two marks set before
// the push:
//   strTag "1", strOrderTag "1"  (write screen): 1022; a tap closes the list,
//                                 then posts "postExpressDetail";
//   strTag "1", no strOrderTag   (order-placed page): 1022; a tap pushes a new
//                                 write screen for that company;
//   no marks                     (waybill lookup): 1016; a tap closes the list,
//                                 then posts "postExpressInfo".
// The notifications carry the company's carried form {name, id, tel, image}.
#include "platform/TableView.h"
#include "shell/BaseViewController.h"
#include "shipping/ProviderRecord.h"

#include <QStringList>

#include <vector>

class kuaidiListViewController : public BaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "选择快递公司";

  kuaidiListViewController();

  // A null text is an absent mark.
  void setStrTag(const QString& tag) { strTag_ = tag; }
  void setStrOrderTag(const QString& tag) { strOrderTag_ = tag; }
  QString strTag() const { return strTag_; }
  QString strOrderTag() const { return strOrderTag_; }

  const std::vector<ProviderSection>& arrData() const { return arrData_; }
  // The sections' letters in order (the index titles).
  const QStringList& dataSource() const { return dataSource_; }
  platform::TableView* tableView() const { return tableView_; }

  void viewDidLoad() override;
  void viewWillAppear(bool animated) override;
  void viewDidLayoutSubviews() override;
  // Back lands on the root screen, dropping the opener too.
  void itemBackClick() override;
  // A console check of the pinyin grouping: logs fixed sample company names
  // grouped by their first letter, one line a section. Nothing calls it.
  static QStringList sortLetter();

  // Table.
  int numberOfSectionsInTableView(platform::TableView&) override;
  int numberOfRowsInSection(platform::TableView&, int section) override;
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;
  QStringList sectionIndexTitlesForTableView(platform::TableView&) override { return dataSource_; }
  int sectionForSectionIndexTitle(platform::TableView&, const QString& title, int index) override;
  bool canEditRowAtIndexPath(platform::TableView&, platform::IndexPath) override { return true; }
  double heightForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
  double heightForHeaderInSection(platform::TableView&, int) override;
  QWidget* viewForHeaderInSection(platform::TableView&, int section) override;
  platform::TableViewCell::EditingStyle editingStyleForRowAtIndexPath(platform::TableView&, platform::IndexPath) override;
  void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;

 private:
  void requestCompanies();
  void loadCompanies(const Json& payload);

  QString strTag_;
  QString strOrderTag_;
  std::vector<ProviderSection> arrData_;
  QStringList dataSource_;
  platform::TableView* tableView_ = nullptr;
};
