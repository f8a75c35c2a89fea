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
    // The picture of an alarm the client takes, kept under a name of the
    // client's own in the same folder, so that a module naming a later
    // capture alike (a module run again counts its names from the start)
    // writes a new file rather than over the picture an older alarm row
    // points at. Answers the path to use from now on: the kept one, or path
    // itself when it is not a regular file in the device's own folder or
    // cannot be moved. An alarm naming a picture kept a moment ago gets the
    // kept one.
    static QString keep(int deviceId, const QString &path);
    // Removes path when it lies in the device's own folder ("<root>/<id>/");
    // anything else stays, and so does everything while no root is set. True
    // when the file was there and is gone now.
    static bool removeDropped(int deviceId, const QString &path);
};
