/*
 * Defines the one logging category that lcDeviceTree refers to.
 */
#include "DeviceTreeLog.h"

Q_LOGGING_CATEGORY(lcDeviceTree, "tavrex.devicetree")
