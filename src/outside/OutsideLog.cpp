/*
 * Defines the logging category that the outside-service clients write under.
 */
#include "outside/OutsideLog.h"

Q_LOGGING_CATEGORY(lcOutside, "velko.outside")
