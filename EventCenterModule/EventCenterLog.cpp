/*
 * Defines the logging category shared by the event centre's messages.
 */
#include "EventCenterLog.h"

Q_LOGGING_CATEGORY(lcEventCenter, "tavrex.eventcenter")
