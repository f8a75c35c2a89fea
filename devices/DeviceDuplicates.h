#pragma once

#include <QCoreApplication>

struct DeviceDBInfo;

// The duplicate test of the device dialogs, over a copy of the device table
// in ascending id order: in add mode every device counts, in modify mode every
// device but the edited one. The name is compared first, then address and port.
class DeviceDuplicates
{
    Q_DECLARE_TR_FUNCTIONS(DeviceDuplicates)
public:
    // Shows the message of the first hit; true when there was one.
    static bool report(const DeviceDBInfo &work, int mode, int editedId);
};
