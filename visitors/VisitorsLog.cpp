/*
 * Defines the logging category lcVisitors, which Qt's categorised logging macros take.
 */
#include "VisitorsLog.h"

Q_LOGGING_CATEGORY(lcVisitors, "tavrex.visitors")
