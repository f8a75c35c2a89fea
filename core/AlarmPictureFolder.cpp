#include "AlarmPictureFolder.h"

#include "OwnedFolders.h"

#include <QDir>

namespace {

QString &rootFolder()
{
    static QString s_root;
    return s_root;
}

} // namespace

void AlarmPictureFolder::setRoot(const QString &folder)
{
    rootFolder() = folder;
}

QString AlarmPictureFolder::root()
{
    return rootFolder();
}

bool AlarmPictureFolder::removeDropped(int deviceId, const QString &path)
{
    if (deviceId <= 0 || path.isEmpty() || rootFolder().isEmpty())
        return false;
    // Only the device's own folder: another device's pictures, or a file a
    // module names anywhere else, are never touched.
    const OwnedFolders own({QDir(rootFolder()).filePath(QString::number(deviceId))});
    return !own.folders().isEmpty() && own.removeFile(path);
}
