/*
 * Serves the region lists of 1014 from the regions a fixture teaches it. learn fills children_,
 * keyed by parent id, with (id, name) pairs. Level 1 answers with the country's provinces grouped
 * under their first pinyin letter. Levels 2 and 3 answer with one "#" section holding a single
 * parent's children.
 */
#include "support/devservice/SampleRegions.h"

#include "util/FirstLetterArray.h"

#include <QMap>
#include <QStringList>

namespace devservice {

namespace {

constexpr const char* kCountry = "86";

Json record(const std::string& id, const std::string& name) { return Json{{"cityId", id}, {"cityName", name}}; }

}  // namespace

void SampleRegions::learn(const Json& fixture) {
  const Json* regions = json::find(fixture, "regions");
  // A fixture without an object "regions" changes nothing; entries that are not two strings are
  // dropped.
  if (!regions || !regions->is_object()) return;
  for (const auto& [parent, list] : regions->items()) {
    if (!list.is_array()) continue;
    std::vector<Region>& children = children_[parent];
    // Clearing makes a second learn of the same parent replace its list rather than append to it.
    children.clear();
    for (const Json& entry : list)
      if (entry.is_array() && entry.size() == 2 && entry[0].is_string() && entry[1].is_string())
        children.emplace_back(entry[0].get<std::string>(), entry[1].get<std::string>());
  }
}

Json SampleRegions::sections(const std::string& cityType, const std::string& pId) const {
  Json payload = Json::array();
  if (cityType == "1") {
    // Provinces are given only for pId "0"; any other pId gets an empty list.
    if (pId != "0") return payload;
    const auto provinces = children_.find(kCountry);
    if (provinces == children_.end()) return payload;
    Json names = Json::array();
    // Names map back to ids, so with two provinces of the same name the later id wins for both.
    std::map<std::string, std::string> idOf;
    for (const auto& [id, name] : provinces->second) {
      names.push_back(name);
      idOf[name] = id;
    }
    // Lettered sections in alphabetical order, "#" (no pinyin letter) last.
    const QMap<QString, QStringList> grouped = firstletter::sortedArrayUsingFirstLetter(names);
    QStringList letters = grouped.keys();
    // removeOne is true only when "#" was present, so it is moved to the end only then.
    if (letters.removeOne(QStringLiteral("#"))) letters.append(QStringLiteral("#"));
    for (const QString& letter : letters) {
      Json cityList = Json::array();
      for (const QString& name : grouped.value(letter)) cityList.push_back(record(idOf[name.toStdString()], name.toStdString()));
      payload.push_back(Json{{"letter", letter.toStdString()}, {"cityList", cityList}});
    }
    return payload;
  }
  if (cityType != "2" && cityType != "3") return payload;
  const auto children = children_.find(pId);
  // A parent of the wrong level (a city asked for as a province) has none.
  const bool levelMatches = children != children_.end() && (cityType == "2") == (pId.size() == 6 && pId.ends_with("0000"));
  // The country's own key is never a parent for levels 2 or 3.
  if (!levelMatches || pId == kCountry) return payload;
  Json cityList = Json::array();
  for (const auto& [id, name] : children->second) cityList.push_back(record(id, name));
  payload.push_back(Json{{"letter", "#"}, {"cityList", cityList}});
  return payload;
}

std::optional<Reply> SampleRegions::answer(const Json& operation) const {
  if (json::stringValue(operation, "businessType") != "1014") return std::nullopt;
  const std::string cityType = json::stringValue(operation, "cityType");
  // An unknown level fails, while a valid level with an unknown parent succeeds with an empty
  // array.
  if (cityType != "1" && cityType != "2" && cityType != "3") return Reply::failure("地区级别不正确");
  return Reply::success(sections(cityType, json::stringValue(operation, "pId")));
}

Handler SampleRegions::handlerOver(Handler previous) const {
  return [this, previous = std::move(previous)](const Json& operation) -> std::optional<Reply> {
    if (std::optional<Reply> reply = answer(operation)) return reply;
    return previous ? previous(operation) : std::nullopt;
  };
}

}  // namespace devservice
