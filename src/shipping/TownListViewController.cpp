/*
 * The town level of the region picker, passing "3" to RegionListViewController. Only the first
 * section of the data is shown. A pick hands province, city and town back to the address form and
 * returns to it.
 */
#include "shipping/TownListViewController.h"

#include "platform/NavigationController.h"
#include "shipping/AddAddressViewController.h"
#include "shipping/CityListViewController.h"

TownListViewController::TownListViewController() : RegionListViewController(kTitle, "3") {}

std::vector<RegionSection> TownListViewController::sectionsToShow(std::vector<RegionSection> sections) const {
  return firstSectionOnly(std::move(sections));
}

void TownListViewController::didPick(const RegionRecord& region) {
  // The form may be gone (its stack torn down); then there is nothing to answer.
  AddAddressViewController* form = address_;
  if (!form) return;
  // Province and city come from strings this list holds. The picked town's id and name come from
  // the record's cityId and cityName fields.
  form->loadProID(proIDString_, proNameString_, cityIDString_, cityNameString_, QString::fromStdString(region.cityId),
                  QString::fromStdString(region.cityName));
  // Pops back past the city and town lists to the form, animated, only while this list is on a
  // navigation stack.
  if (platform::NavigationController* nav = navigationController()) nav->popToViewController(form, true);
}
