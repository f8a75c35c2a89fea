#pragma once

#include <QString>

// Where the module writes a snapshot (208, 517). The command names a folder
// and the module names the file "<device>_<channel>_<time>.jpg" there (the
// channel 0-based as in every file name of recordings and downloads, the time
// "yyyyMMddhhmmsszzz"), the device id first so that a deleted device's
// pictures are found by it. A path with a suffix names the
// file itself. A name already taken gets "_2", "_3" ... before the suffix.
class SnapshotFile
{
public:
    static QString place(const QString &path, const QString &devId, int channel);
};
