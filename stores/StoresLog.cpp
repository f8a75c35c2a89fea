/*
 * Defines the logging category that the stores' warnings go to.
 */
#include "StoresLog.h"

Q_LOGGING_CATEGORY(lcStores, "tavrex.stores")
