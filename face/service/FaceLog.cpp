/*
 * Defines, once for the program, the Qt logging category "tavrex.face".
 */
#include "FaceLog.h"

Q_LOGGING_CATEGORY(lcFace, "tavrex.face")
