/*
 * Defines lcShell, the logging category that the skin chooser's warnings go to.
 */
#include "ShellLog.h"

Q_LOGGING_CATEGORY(lcShell, "tavrex.shell")
