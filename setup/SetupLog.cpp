/*
 * Defines the logging category lcSetup, whose messages can be filtered by name.
 */
#include "SetupLog.h"

Q_LOGGING_CATEGORY(lcSetup, "tavrex.setup")
