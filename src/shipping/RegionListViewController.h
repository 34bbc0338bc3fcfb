#pragma once
// What the three region pickers share: a plain list of regions loaded once
// with 1014 when the view loads, 42-point rows in 13-point text, the address
// form held weakly and the names and ids picked so far carried down the
// chain. ProvinceListViewController, CityListViewController and
// TownListViewController differ in their level, sections and tap.
#include "platform/TableView.h"
#include "shell/BaseViewController.h"
#include "shipping/AddAddressViewController.h"
#include "shipping/RegionRecord.h"

#include <QPointer>

class RegionListViewController : public BaseViewController,
                                 public platform::TableViewDataSource,
                                 public platform::TableViewDelegate {
  Q_OBJECT
 public:
  static constexpr const char* kCellIdentifier = "provincetbCellIDF";
  static constexpr int kRowHeight = 42;

  void setAddress(AddAddressViewController* form) { address_ = form; }
  AddAddressViewController* address() const { return address_; }
  void setProIDString(const QString& id) { proIDString_ = id; }
  void setProNameString(const QString& name) { proNameString_ = name; }
  QString proIDString() const { return proIDString_; }
  QString proNameString() const { return proNameString_; }

  platform::TableView* tableView() const { return tableView_; }
  // The sections shown (one for the city and county levels).
  const std::vector<RegionSection>& dataArray() const { return dataArray_; }

  void viewDidLoad() override;
  void viewDidLayoutSubviews() override;

  int numberOfSectionsInTableView(platform::TableView&) override { return static_cast<int>(dataArray_.size()); }
  int numberOfRowsInSection(platform::TableView&, int section) override;
  platform::TableViewCell* cellForRowAtIndexPath(platform::TableView& table, platform::IndexPath indexPath) override;
  void didSelectRowAtIndexPath(platform::TableView&, platform::IndexPath indexPath) override;

 protected:
  RegionListViewController(const char* title, const char* cityType);
  // The level's parent id (pId).
  virtual QString parentId() const = 0;
  // The payload's sections as this level shows them.
  virtual std::vector<RegionSection> sectionsToShow(std::vector<RegionSection> sections) const = 0;
  virtual void didPick(const RegionRecord& region) = 0;

  QPointer<AddAddressViewController> address_;
  QString proIDString_;
  QString proNameString_;

 private:
  void requestRegions();

  const char* title_;
  const char* cityType_;
  std::vector<RegionSection> dataArray_;
  platform::TableView* tableView_ = nullptr;
};
