#include "support/devservice/ServedWorld.h"

namespace devservice {

ServedWorld::ServedWorld(Store& store, const platform::Config& config)
    : book_(store),
      road_(store),
      payments_(store, road_, PaySettings::from(config)),
      pages_(store, PaySettings::from(config)),
      lookup_(store),
      bills_(store) {}

void ServedWorld::serve(DevService& service) {
  service.setHandler(bills_.handlerOver(lookup_.handlerOver(regions_.handlerOver(payments_.handlerOver(road_.handlerOver(book_.handler()))))));
  service.servePages(pages_.handler());
}

}  // namespace devservice
