#pragma once

#include <QString>

// The folder the logic module writes alarm pictures into ("alarmpic" under
// the store path), as the client handed it over; the module writes each
// device's pictures into a folder of the device's id there. An alarm the
// client drops because its device is gone (deleted with its data) or was
// logged in only for a connection test takes its picture with it: nothing
// would ever remove it, and a device added again under the id would find it.
// GUI thread.
class AlarmPictureFolder
{
public:
    static void setRoot(const QString &folder);
    static QString root();
    // Removes path when it lies in the device's own folder ("<root>/<id>/");
    // anything else stays, and so does everything while no root is set. True
    // when the file was there and is gone now.
    static bool removeDropped(int deviceId, const QString &path);
};
