#include "shell/ListArtwork.h"

#include <QtGlobal>

// Outside any namespace, as Qt's resource initialisation requires.
static void initListResources() { Q_INIT_RESOURCE(lists); }

void loadListArtwork() {
  static const bool loaded = (initListResources(), true);
  (void)loaded;
}
