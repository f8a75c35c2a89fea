/*
 * Defines the logging category under which lcDevices messages are filtered.
 */
#include "DevicesLog.h"

Q_LOGGING_CATEGORY(lcDevices, "tavrex.devices")
