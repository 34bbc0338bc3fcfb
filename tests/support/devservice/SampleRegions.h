#pragma once
// The regions of China for the region pickers (1014): provinces in sections
// by the pinyin first letter of their names, then the cities of a province
// and the counties of a city, each level in one section. The regions come
// from the fixture that scripts/make-region-fixture converts
// (tests/support/fixtures/regions.json), which names only places: a
// municipality is its own one city ("北京市", as addresses store it).
//
//   devservice::SampleRegions regions;
//   regions.learn(fixtureJson);        // a fixture with "regions"; others are ignored
//   service.setHandler(regions.handlerOver(previous));
//
// Thread-safe once learned: answering only reads.
#include "support/devservice/DevService.h"

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace devservice {

class SampleRegions {
 public:
  // Takes the "regions" of a fixture (parent id to [[id, name], ...]); a
  // fixture without them changes nothing.
  void learn(const Json& fixture);
  bool empty() const { return children_.empty(); }

  // The reply for 1014; nullopt for any other operation.
  std::optional<Reply> answer(const Json& operation) const;
  // answer(), else previous (the regions must outlive the service).
  Handler handlerOver(Handler previous = {}) const;

  // The payload of 1014 for a level ("1" provinces, "2" cities, "3"
  // counties) and a parent id ("0" for the provinces).
  Json sections(const std::string& cityType, const std::string& pId) const;

 private:
  using Region = std::pair<std::string, std::string>;  // id, name
  std::map<std::string, std::vector<Region>> children_;
};

}  // namespace devservice
