#pragma once
// The first region picker ("省份选择"): every province in the service's
// lettered sections, with the letters as an index; a tap opens the cities
// of that province.
#include "shipping/RegionListViewController.h"

class ProvinceListViewController : public RegionListViewController {
  Q_OBJECT
 public:
  static constexpr const char* kTitle = "省份选择";
  ProvinceListViewController();

  // The sections' letters in order (the index titles).
  QStringList sectionIndexArray() const;

  void viewDidLoad() override;
  QString titleForHeaderInSection(platform::TableView&, int section) override;
  QStringList sectionIndexTitlesForTableView(platform::TableView&) override { return sectionIndexArray(); }
  // The n-th letter goes to the n-th section, whatever its text.
  int sectionForSectionIndexTitle(platform::TableView&, const QString&, int index) override { return index; }

 protected:
  QString parentId() const override { return QStringLiteral("0"); }
  std::vector<RegionSection> sectionsToShow(std::vector<RegionSection> sections) const override { return sections; }
  void didPick(const RegionRecord& region) override;
};
