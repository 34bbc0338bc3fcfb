/*
 * Reads express companies from service rows and lettered sections, and converts a company to and
 * from the four-key form that notifications carry, whose keys are name, id, tel and image instead
 * of the provider field names.
 */
#include "shipping/ProviderRecord.h"

ProviderRecord ProviderRecord::fromJson(const Json& row) {
  return {json::stringValue(row, "providerId"), json::stringValue(row, "providerName"),
          json::stringValue(row, "providerLogo"), json::stringValue(row, "providerTel")};
}

Json ProviderRecord::carriedForm() const {
  Json form = Json::object();
  form["name"] = providerName;
  form["id"] = providerId;
  form["tel"] = providerTel;
  form["image"] = providerLogo;
  return form;
}

ProviderRecord ProviderRecord::fromCarriedForm(const Json& userInfo) {
  return {json::stringValue(userInfo, "id"), json::stringValue(userInfo, "name"), json::stringValue(userInfo, "image"),
          json::stringValue(userInfo, "tel")};
}

std::vector<ProviderSection> providerSectionsFromPayload(const Json& payload) {
  std::vector<ProviderSection> sections;
  if (!payload.is_array()) return sections;
  for (const Json& entry : payload) {
    if (!entry.is_object()) continue;
    ProviderSection section;
    section.letter = json::stringValue(entry, "letter", "#");
    // A letter that is present but empty also goes under "#", so the index never gets a blank
    // title.
    if (section.letter.empty()) section.letter = "#";
    if (const Json* rows = json::find(entry, "list"); rows && rows->is_array())
      for (const Json& row : *rows)
        if (row.is_object()) section.list.push_back(ProviderRecord::fromJson(row));
    sections.push_back(std::move(section));
  }
  return sections;
}
