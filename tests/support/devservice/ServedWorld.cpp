/*
 * Builds every sample handler over one shared store and chains them so that each wraps the next,
 * then hands the combined handler and the page handler to a DevService. payments_ is built over
 * road_, and road_ is declared before it in the class, so road_ is already constructed when
 * payments_ takes it.
 */
#include "support/devservice/ServedWorld.h"

namespace devservice {

ServedWorld::ServedWorld(Store& store, const platform::Config& config)
    : book_(store),
      road_(store),
      payments_(store, road_, PaySettings::from(config)),
      pages_(store, PaySettings::from(config)),
      lookup_(store),
      share_(store),
      messages_(store, PushPublisher(config.value("push.broker"))),
      wallet_(store),
      accounts_(store),
      bills_(store) {}

// The chain is built inside out: book_ is the innermost handler, and each handlerOver call wraps
// everything built so far.
void ServedWorld::serve(DevService& service) {
  // The messages outermost: they remember the device of every sign-in,
  // whichever handler answers it.
  service.setHandler(messages_.handlerOver(accounts_.handlerOver(bills_.handlerOver(wallet_.handlerOver(share_.handlerOver(
      lookup_.handlerOver(regions_.handlerOver(payments_.handlerOver(road_.handlerOver(book_.handler()))))))))));
  service.servePages(messages_.pagesOver(pages_.handler()));
}

}  // namespace devservice
