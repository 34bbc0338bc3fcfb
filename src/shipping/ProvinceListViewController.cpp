/*
 * Sets up the province level of the region pickers: parent id "0", cityType "1", sections kept as
 * they come with their letters as header and green index titles. A tap pushes a city list that
 * carries the address form and the province's id and name.
 */
#include "shipping/ProvinceListViewController.h"

#include "platform/NavigationController.h"
#include "shipping/CityListViewController.h"

ProvinceListViewController::ProvinceListViewController() : RegionListViewController(kTitle, "1") {}

void ProvinceListViewController::viewDidLoad() {
  RegionListViewController::viewDidLoad();
  tableView()->setSectionIndexBackgroundColor(Qt::transparent);
  tableView()->setSectionIndexColor(QColor(92, 208, 124));
}

QStringList ProvinceListViewController::sectionIndexArray() const {
  QStringList letters;
  for (const RegionSection& section : dataArray()) letters.append(QString::fromStdString(section.letter));
  return letters;
}

QString ProvinceListViewController::titleForHeaderInSection(platform::TableView&, int section) {
  // value() gives an empty title for a section beyond the letters.
  return sectionIndexArray().value(section);
}

void ProvinceListViewController::didPick(const RegionRecord& region) {
  auto* cities = new CityListViewController();
  cities->setAddress(address_);
  cities->setProIDString(QString::fromStdString(region.cityId));
  cities->setProNameString(QString::fromStdString(region.cityName));
  push(cities);
}
