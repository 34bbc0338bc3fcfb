#include "community/CommunityArtwork.h"

#include <QtGlobal>

// Outside any namespace, as Qt's resource initialisation requires.
static void initCommunityResources() { Q_INIT_RESOURCE(community); }

void loadCommunityArtwork() {
  static const bool loaded = (initCommunityResources(), true);
  (void)loaded;
}
