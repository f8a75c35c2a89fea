/*
 * Defines the logging category that filter rules address as tavrex.platform.
 */
#include "PlatformLog.h"

Q_LOGGING_CATEGORY(lcPlatform, "tavrex.platform")
