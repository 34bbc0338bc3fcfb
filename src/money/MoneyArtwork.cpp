#include "money/MoneyArtwork.h"

#include <QtGlobal>

// Outside any namespace, as Qt's resource initialisation requires.
static void initMoneyResources() { Q_INIT_RESOURCE(money); }

void loadMoneyArtwork() {
  static const bool loaded = (initMoneyResources(), true);
  (void)loaded;
}
