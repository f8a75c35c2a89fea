/*
 * Defines the category whose name Qt's logging rules match.
 */
#include "TvWallLog.h"

Q_LOGGING_CATEGORY(lcTvWall, "tavrex.tvwall")
