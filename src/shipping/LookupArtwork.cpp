#include "shipping/LookupArtwork.h"

#include <QtGlobal>

// Outside any namespace, as Qt's resource initialisation requires.
static void initLookupResources() { Q_INIT_RESOURCE(lookup); }

void loadLookupArtwork() {
  static const bool loaded = (initLookupResources(), true);
  (void)loaded;
}
