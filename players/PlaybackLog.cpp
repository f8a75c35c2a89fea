/*
 * Defines the Qt logging category behind lcPlayback, so its messages can be filtered.
 */
#include "PlaybackLog.h"

Q_LOGGING_CATEGORY(lcPlayback, "tavrex.playback")
