/*
 * Defines the logging category that the picture path code warns through.
 */
#include "GateGuardLog.h"

Q_LOGGING_CATEGORY(lcGateGuard, "tavrex.gateguard")
