/*
 * Defines the logging category that lcCore debug output goes through.
 */
#include "CoreLog.h"

Q_LOGGING_CATEGORY(lcCore, "tavrex.core")
