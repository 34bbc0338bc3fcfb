#pragma once
// The last region picker ("区县选择"): the counties of the chosen city; a tap
// hands province, city and county to the address form and returns to it in
// one step, all three pickers gone.
#include "shipping/RegionListViewController.h"

class TownListViewController : public RegionListViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "区县选择";
  TownListViewController();

  void setCityIDString(const QString& id) { cityIDString_ = id; }
  void setCityNameString(const QString& name) { cityNameString_ = name; }
  QString cityIDString() const { return cityIDString_; }
  QString cityNameString() const { return cityNameString_; }

 protected:
  QString parentId() const override { return cityIDString_; }
  std::vector<RegionSection> sectionsToShow(std::vector<RegionSection> sections) const override;
  void didPick(const RegionRecord& region) override;

 private:
  QString cityIDString_;
  QString cityNameString_;
};
