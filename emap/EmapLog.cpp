/*
 * Defines the logging category that e-map code writes its warnings to.
 */
#include "EmapLog.h"

Q_LOGGING_CATEGORY(lcEmap, "tavrex.emap")
