/*
 * The city level of the region picker keeps only the first reply section. A pick opens the county
 * list, carrying the address, the province and the chosen city.
 */
#include "shipping/CityListViewController.h"

#include "platform/NavigationController.h"
#include "shipping/TownListViewController.h"

std::vector<RegionSection> firstSectionOnly(std::vector<RegionSection> sections) {
  // An empty reply stays empty, since resize(1) on it would add a blank section.
  if (sections.empty()) return {};
  sections.resize(1);
  return sections;
}

CityListViewController::CityListViewController() : RegionListViewController(kTitle, "2") {}

std::vector<RegionSection> CityListViewController::sectionsToShow(std::vector<RegionSection> sections) const {
  return firstSectionOnly(std::move(sections));
}

void CityListViewController::didPick(const RegionRecord& region) {
  // The address and province pass through unchanged for the next level to complete.
  auto* towns = new TownListViewController();
  towns->setAddress(address_);
  towns->setProIDString(proIDString_);
  towns->setProNameString(proNameString_);
  towns->setCityIDString(QString::fromStdString(region.cityId));
  towns->setCityNameString(QString::fromStdString(region.cityName));
  push(towns);
}
