#pragma once

#include <QPair>
#include <QString>
#include <QVector>

// The folder the logic module writes alarm pictures into ("alarmpic" under
// the store path), as the client handed it over; the module writes each
// device's pictures into a folder of the device's id there. An alarm the
// client drops because its device is gone (deleted with its data) or was
// logged in only for a connection test takes its picture with it: nothing
// would ever remove it, and a device added again under the id would find it.
// Any thread.
class AlarmPictureFolder
{
public:
    static void setRoot(const QString &folder);
    static QString root();
    // The picture of an alarm the client takes, kept under a name of the
    // client's own in the same folder, so that a module naming a later
    // capture alike (a module run again counts its names from the start)
    // writes a new file rather than over the picture an older alarm row
    // points at. Answers the path to use from now on: the kept one; path
    // itself when it lies outside the picture folder, is no regular file or
    // cannot be moved; empty when it names anything in the picture folder
    // outside the device's own folder (another device's capture is never
    // shown as this one's). An alarm of the same device naming a picture
    // kept a moment ago gets the kept one. Judged on the canonical path; a
    // link is never followed nor moved. A rename costs the disk's time:
    // never on the window's thread. Done for each of pictures (a device and
    // a path), the path replaced by the one to use: a device's folder is
    // opened once for all of its pictures.
    static void keepAll(QVector<QPair<int, QString>> &pictures);
    // Removes path when it lies in the device's own folder ("<root>/<id>/");
    // anything else stays, and so does everything while no root is set. True
    // when the file was there and is gone now.
    static bool removeDropped(int deviceId, const QString &path);
};
