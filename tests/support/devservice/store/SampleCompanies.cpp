#include "support/devservice/store/SampleCompanies.h"

namespace devservice::sample {

const Company* findCompany(const std::string& id) {
  for (const Company& c : kCompanies)
    if (id == c.id) return &c;
  return nullptr;
}

std::string providerColor(const std::string& providerId) {
  const Company* c = findCompany(providerId);
  return c ? c->colour : "#5CD07C";
}

void moveCompaniesToTheListsIds(sql::Connection& c) {
  // The ids the sample world used to give them; in the list 9, 12 and 14
  // are other companies.
  const char* const moves[][2] = {{"9", "顺丰速运"}, {"14", "中通快递"}, {"12", "圆通速递"}};
  for (const auto& [oldId, name] : moves)
    for (const Company& company : kCompanies)
      if (std::string(company.name) == name)
        c.run("UPDATE orders SET providerId = ? WHERE providerId = ? AND providerName = ?", std::string(company.id),
              std::string(oldId), std::string(name));
}

}  // namespace devservice::sample
