/*
 * Defines the logging category that the services' qCDebug and qCWarning lines use.
 */
#include "ServicesLog.h"

Q_LOGGING_CATEGORY(lcServices, "tavrex.services")
