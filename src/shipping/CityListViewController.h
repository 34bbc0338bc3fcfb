#pragma once
// The second region picker ("城市选择"): the cities of the chosen province
// (the first section of the reply); a tap opens the counties of that city.
#include "shipping/RegionListViewController.h"

class CityListViewController : public RegionListViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "城市选择";
  CityListViewController();

 protected:
  QString parentId() const override { return proIDString_; }
  std::vector<RegionSection> sectionsToShow(std::vector<RegionSection> sections) const override;
  void didPick(const RegionRecord& region) override;
};

// The city and county levels show only the first section's regions.
std::vector<RegionSection> firstSectionOnly(std::vector<RegionSection> sections);
