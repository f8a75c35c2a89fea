/*
 * Defines the logging category that debug output of this subsystem goes through.
 */
#include "TvWallConfigLog.h"

Q_LOGGING_CATEGORY(lcTvWallConfig, "tavrex.tvwallconfig")
