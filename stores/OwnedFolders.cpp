/*
 * Decides which files may be deleted, by whether their canonical location lies below one of a list
 * of canonical folders. The factory functions build the candidate paths, mostly from "config.ini",
 * and the constructor keeps those that are existing real directories. The list is fixed from then
 * on, so a folder created later counts only for a new object. Checking and removing both go
 * through locationOf(), so they act on the same path.
 */
#include "OwnedFolders.h"

#include "FileFolders.h"
#include "LogText.h"
#include "StoresLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {

// The store's alarm media folders; the module writes each device's files
// into a folder of the device's id in each of them.
const char *const kAlarmFolders[] = {"alarmpic", "alarmvideo", "intelcompare"};

QString workingConfig()
{
    return QDir::current().absoluteFilePath(QStringLiteral("config.ini"));
}

// "system/storepath"; empty: the working folder.
QString storeFolder(const QSettings &config)
{
    // A relative store path is resolved against the working folder; an absolute one is returned as
    // it is.
    const QDir work = QDir::current();
    const QString store = config.value(QStringLiteral("system/storepath")).toString();
    return store.isEmpty() ? work.absolutePath() : work.absoluteFilePath(store);
}

} // namespace

OwnedFolders::OwnedFolders(const QStringList &folders)
{
    for (const QString &folder : folders) {
        // A link standing where an owned folder belongs would make its
        // target, anywhere on the disk, count as ours.
        if (QFileInfo(QDir::cleanPath(folder)).isSymLink()) {
            qCWarning(lcStores).noquote() << "not an owned folder, it is a symbolic link:" << logQuoted(folder);
            continue;
        }
        // canonicalFilePath() is empty for a missing folder, which is dropped; two spellings of
        // one folder are kept once.
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty() && QFileInfo(canonical).isDir() && !m_folders.contains(canonical))
            m_folders.append(canonical);
    }
}

OwnedFolders OwnedFolders::fromConfig()
{
    const QSettings config(workingConfig(), QSettings::IniFormat);
    const QString store = storeFolder(config);
    QStringList folders;
    for (const char *name : kAlarmFolders)
        folders << store + QLatin1Char('/') + QLatin1String(name);
    return OwnedFolders(folders + fileFolderPaths(config));
}

OwnedFolders OwnedFolders::fileFolders()
{
    const QSettings config(workingConfig(), QSettings::IniFormat);
    return OwnedFolders(fileFolderPaths(config));
}

OwnedFolders OwnedFolders::deviceAlarmFolders(int deviceId)
{
    // An empty list makes contains() refuse every path.
    if (deviceId <= 0)
        return OwnedFolders();
    const QSettings config(workingConfig(), QSettings::IniFormat);
    const QString store = storeFolder(config);
    QStringList folders;
    for (const char *name : kAlarmFolders)
        folders << store + QLatin1Char('/') + QLatin1String(name) + QLatin1Char('/') + QString::number(deviceId);
    return OwnedFolders(folders);
}

QStringList OwnedFolders::fileFolderPaths(const QSettings &config)
{
    return {FileFolders::path(FileFolders::Capture, config), FileFolders::path(FileFolders::Video, config),
            FileFolders::path(FileFolders::Download, config)};
}

QString OwnedFolders::locationOf(const QString &path) const
{
    const QFileInfo info(path);
    if (info.isSymLink()) {
        // Only the parent is resolved: a link "a.jpg" in "/s/alarmpic" stays "/s/alarmpic/a.jpg",
        // wherever it points.
        const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
        return dir.isEmpty() ? QString() : dir + QLatin1Char('/') + info.fileName();
    }
    return info.canonicalFilePath();
}

bool OwnedFolders::contains(const QString &path) const
{
    const QString location = locationOf(path);
    if (location.isEmpty())
        return false;
    for (const QString &folder : m_folders) {
        // The added slash keeps "/s/alarmpic2/a.jpg" from matching "/s/alarmpic", and the folder
        // itself from counting as its own content.
        if (location.startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool OwnedFolders::removeFile(const QString &path) const
{
    const QFileInfo info(path);
    // exists() follows links, so a dangling link needs the separate test to remain removable.
    if (!info.isSymLink() && !info.exists())
        return false;
    if (!contains(path)) {
        qCWarning(lcStores).noquote() << "not deleted, outside the folders it may be deleted from:" << logQuoted(path);
        return false;
    }
    const QString location = locationOf(path);
    if (!info.isSymLink()) {
        if (!info.isFile())
            return false;
        // A read-only file cannot be removed on Windows. Links skip this step, as the change would
        // reach their target.
        QFile::setPermissions(location, QFile::permissions(location) | QFileDevice::WriteOwner);
    }
    return QFile::remove(location);
}
