/*
 * Defines the logging category for the plan configuration window's warnings.
 */
#include "PlanConfigLog.h"

Q_LOGGING_CATEGORY(lcPlanConfig, "tavrex.planconfig")
