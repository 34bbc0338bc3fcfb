#include "outside/ChatKitArtwork.h"

#include <QtGlobal>

// Outside any namespace, as Qt's resource initialisation requires.
static void initChatResources() { Q_INIT_RESOURCE(chat); }

void loadChatKitArtwork() {
  static const bool loaded = (initChatResources(), true);
  (void)loaded;
}
