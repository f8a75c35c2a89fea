/*
 * Defines the category that the PTZ widgets' debug output goes through.
 */
#include "PtzLog.h"

Q_LOGGING_CATEGORY(lcPtz, "tavrex.ptz")
