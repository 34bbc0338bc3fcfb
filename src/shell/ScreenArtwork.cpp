#include "shell/ScreenArtwork.h"

#include <QtGlobal>

// Outside any namespace, as Qt's resource initialisation requires.
static void initCoreScreenResources() { Q_INIT_RESOURCE(core_screens); }

void loadScreenArtwork() {
  static const bool loaded = (initCoreScreenResources(), true);
  (void)loaded;
}
