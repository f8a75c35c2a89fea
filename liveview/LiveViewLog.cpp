/*
 * Defines the logging category that the live page's debug messages go through.
 */
#include "LiveViewLog.h"

Q_LOGGING_CATEGORY(lcLiveView, "tavrex.liveview")
