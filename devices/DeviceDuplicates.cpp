/*
 * Compares a record about to be stored with the devices already in the table and tells the
 * operator whether the name or the address with its port is taken.
 */
#include "DeviceDuplicates.h"

#include "CDevManager.h"
#include "ZMessageBox.h"

bool DeviceDuplicates::report(const DeviceDBInfo &work, int mode, int editedId)
{
    CDevManager *devices = CDevManager::instance();
    // Without a device manager there is no table to compare with, so no duplicate is reported.
    if (!devices)
        return false;
    const QMap<int, DeviceDBInfo> table = devices->GetDeviceMap();
    for (const DeviceDBInfo &dev : table) {
        if (mode == 2 && dev.deviceId == editedId)
            continue;
        if (dev.name == work.name) {
            ZMessageBox::showMessage(tr("The device name already exists,\n please input again !"),
                                     ZMessageBox::Ok, tr("Repeat device name"));
            return true;
        }
        if (dev.ip == work.ip && dev.port == work.port) {
            ZMessageBox::showMessage(tr("The device has been added,\n please input again !"),
                                     ZMessageBox::Ok, tr("Repeat device"));
            return true;
        }
    }
    return false;
}
