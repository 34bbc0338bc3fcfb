#pragma once
// One province, city or county as the service sends it (rows of 1014), and
// the lettered sections of its payload.
#include "platform/Json.h"

#include <string>
#include <vector>

struct RegionRecord {
  std::string cityId;    // sent as pId to load the next level
  std::string cityName;
};

struct RegionSection {
  std::string letter;  // "#" when the service sends none: the index needs one letter a section
  std::vector<RegionRecord> cityList;
};

// The payload of 1014: an array of {letter, cityList} in display order;
// anything that is not a dictionary is skipped.
std::vector<RegionSection> regionSectionsFromPayload(const Json& payload);
