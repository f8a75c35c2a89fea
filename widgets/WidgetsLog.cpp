/*
 * Defines the logging category under which the spreadsheet export reports errors.
 */
#include "WidgetsLog.h"

Q_LOGGING_CATEGORY(lcWidgets, "tavrex.widgets")
