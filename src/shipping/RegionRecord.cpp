/*
 * Parses the 1014 payload into sections: a non-array gives none, non-object entries and rows are
 * skipped, and a missing or empty letter becomes "#".
 */
#include "shipping/RegionRecord.h"

std::vector<RegionSection> regionSectionsFromPayload(const Json& payload) {
  std::vector<RegionSection> sections;
  if (!payload.is_array()) return sections;
  for (const Json& entry : payload) {
    if (!entry.is_object()) continue;
    RegionSection section;
    section.letter = json::stringValue(entry, "letter", "#");
    if (section.letter.empty()) section.letter = "#";
    if (const Json* rows = json::find(entry, "cityList"); rows && rows->is_array())
      for (const Json& row : *rows)
        if (row.is_object()) section.cityList.push_back({json::stringValue(row, "cityId"), json::stringValue(row, "cityName")});
    sections.push_back(std::move(section));
  }
  return sections;
}
