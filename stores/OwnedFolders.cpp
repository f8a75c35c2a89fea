#include "OwnedFolders.h"

#include "FileFolders.h"
#include "StoresLog.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

OwnedFolders::OwnedFolders(const QStringList &folders)
{
    for (const QString &folder : folders) {
        // A link standing where an owned folder belongs would make its
        // target, anywhere on the disk, count as ours.
        if (QFileInfo(QDir::cleanPath(folder)).isSymLink()) {
            qCWarning(lcStores).noquote() << "not an owned folder, it is a symbolic link:" << folder;
            continue;
        }
        const QString canonical = QFileInfo(folder).canonicalFilePath();
        if (!canonical.isEmpty() && QFileInfo(canonical).isDir() && !m_folders.contains(canonical))
            m_folders.append(canonical);
    }
}

OwnedFolders OwnedFolders::fromConfig()
{
    const QDir work = QDir::current();
    QSettings config(work.absoluteFilePath(QStringLiteral("config.ini")), QSettings::IniFormat);
    QString store = config.value(QStringLiteral("system/storepath")).toString();
    store = store.isEmpty() ? work.absolutePath() : work.absoluteFilePath(store);

    const QStringList folders = {store + QStringLiteral("/alarmpic"), store + QStringLiteral("/alarmvideo"),
                                 store + QStringLiteral("/intelcompare")};
    return OwnedFolders(folders + fileFolderPaths(config));
}

OwnedFolders OwnedFolders::fileFolders()
{
    const QSettings config(QDir::current().absoluteFilePath(QStringLiteral("config.ini")),
                           QSettings::IniFormat);
    return OwnedFolders(fileFolderPaths(config));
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
        if (location.startsWith(folder + QLatin1Char('/')))
            return true;
    }
    return false;
}

bool OwnedFolders::removeFile(const QString &path) const
{
    const QFileInfo info(path);
    if (!info.isSymLink() && !info.exists())
        return false;
    if (!contains(path)) {
        qCWarning(lcStores).noquote() << "not deleted, outside the program's folders:" << path;
        return false;
    }
    const QString location = locationOf(path);
    if (!info.isSymLink()) {
        if (!info.isFile())
            return false;
        QFile::setPermissions(location, QFile::permissions(location) | QFileDevice::WriteOwner);
    }
    return QFile::remove(location);
}
