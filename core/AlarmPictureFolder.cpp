#include "AlarmPictureFolder.h"

#include "CoreLog.h"
#include "FolderHandle.h"
#include "LogText.h"
#include "OwnedFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QPair>
#include <QQueue>

#include <unordered_map>

namespace {

// Pictures kept a moment ago, by device and the name the module gave them.
constexpr int kRememberedKeeps = 1024;

using KeepKey = QPair<int, QString>;

struct Keeps
{
    QMutex mutex;
    QString root;
    QHash<KeepKey, QString> kept;
    QQueue<KeepKey> order;
    // This run's mark: names kept by an earlier run never meet it.
    QString run = QString::number(QDateTime::currentMSecsSinceEpoch(), 36) + QLatin1Char('_')
                  + QString::number(QCoreApplication::applicationPid(), 36);
    quint64 next = 0;
};

Keeps &keeps()
{
    static Keeps s_keeps;
    return s_keeps;
}

QString rootFolder()
{
    Keeps &k = keeps();
    QMutexLocker locker(&k.mutex);
    return k.root;
}

// "<name>.k<run>_<n>.<suffix>", the file name beside the module's name
// (fileName, its suffix what follows its last dot).
QString keptName(const QString &fileName, Keeps &k)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    const QString suffix = dot < 0 ? QString() : fileName.mid(dot + 1);
    const QString base = suffix.isEmpty() ? fileName : fileName.left(dot);
    QString name = base + QStringLiteral(".k") + k.run + QLatin1Char('_') + QString::number(k.next++, 36);
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return name;
}

// Called with k's mutex held.
void remember(Keeps &k, int deviceId, const QString &path, const QString &kept)
{
    const KeepKey key = qMakePair(deviceId, path);
    if (!k.kept.contains(key))
        k.order.enqueue(key);
    k.kept.insert(key, kept);
    while (k.order.size() > kRememberedKeeps)
        k.kept.remove(k.order.dequeue());
}

QString keptBefore(Keeps &k, int deviceId, const QString &path)
{
    QMutexLocker locker(&k.mutex);
    return k.kept.value(qMakePair(deviceId, path));
}

// The device folders a run of keeps opened, each once.
using DeviceFolders = std::unordered_map<int, FolderHandle>;

// The module names each picture "<root>/<device>/<name>": such a picture is
// judged and renamed through its device folder's descriptor, the folder
// opened without following a link and the file looked at without following
// one, so no path is canonicalised for it. False leaves the path to the
// whole judgement: any other form, a link at the name, a device folder that
// is a link or none, a file system that cannot rename without replacing.
bool keepInDeviceFolder(int deviceId, const QString &path, const QString &root, DeviceFolders &folders,
                        QString *answer)
{
    const QString device = QString::number(deviceId);
    const QString folder = root + QLatin1Char('/') + device + QLatin1Char('/');
    if (!path.startsWith(folder))
        return false;
    const QString name = path.mid(folder.size());
    if (name.isEmpty() || name.contains(QLatin1Char('/')) || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    auto opened = folders.find(deviceId);
    if (opened == folders.end())
        opened = folders.emplace(deviceId, FolderHandle::open(folder.chopped(1), false)).first;
    const FolderHandle &own = opened->second;
    if (!own.isOpen())
        return false;
    Keeps &k = keeps();
    switch (own.entry(name)) {
    case FolderHandle::Entry::Link:
        return false;
    case FolderHandle::Entry::Other:
        *answer = path;
        return true;
    case FolderHandle::Entry::Missing: {
        const QString kept = keptBefore(k, deviceId, path);
        *answer = kept.isEmpty() ? path : kept;
        return true;
    }
    case FolderHandle::Entry::File:
        break;
    }
    QMutexLocker locker(&k.mutex);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QString target = keptName(name, k);
        switch (own.renameNoReplace(name, target)) {
        case FolderHandle::Rename::Done:
            *answer = folder + target;
            remember(k, deviceId, path, *answer);
            return true;
        case FolderHandle::Rename::Taken:
            continue;
        case FolderHandle::Rename::Unsupported:
            return false;
        case FolderHandle::Rename::Gone:
        case FolderHandle::Rename::Failed:
            break;
        }
        break;
    }
    *answer = path;
    return true;
}

bool isBelow(const QString &location, const QString &folder)
{
    return !location.isEmpty() && !folder.isEmpty() && location.startsWith(folder + QLatin1Char('/'));
}

// Where a path that is not there would be: its folder resolved when that
// exists, else the path made absolute and cleaned.
QString absentLocation(const QFileInfo &info)
{
    const QString dir = QFileInfo(info.absolutePath()).canonicalFilePath();
    return dir.isEmpty() ? QDir::cleanPath(info.absoluteFilePath()) : dir + QLatin1Char('/') + info.fileName();
}

// keep's judgement, with the device folders opened so far.
QString keepOne(int deviceId, const QString &path, const QString &root, DeviceFolders &folders)
{
    if (deviceId <= 0 || path.isEmpty() || root.isEmpty())
        return path;
    QString direct;
    if (keepInDeviceFolder(deviceId, path, root, folders, &direct))
        return direct;
    const QString rootCanonical = QFileInfo(root).canonicalFilePath();
    const OwnedFolders own({QDir(root).filePath(QString::number(deviceId))});
    const QString ownCanonical = own.folders().value(0);
    // A name that shows a picture of the picture folder outside the
    // device's own, itself or through a link, shows another device's capture.
    const auto othersPicture = [&](const QString &shown) {
        return isBelow(shown, rootCanonical) && !isBelow(shown, ownCanonical);
    };
    const auto refuse = [&] {
        qCWarning(lcCore).noquote() << "alarm of device" << deviceId
                                    << "names a picture outside its own folder; not shown:" << logQuoted(path);
        return QString();
    };

    const QFileInfo info(path);
    const QString shown = info.canonicalFilePath();
    if (othersPicture(shown))
        return refuse();
    Keeps &k = keeps();
    if (info.isSymLink() || !info.isFile()) {
        if (shown.isEmpty()) {
            const QString kept = keptBefore(k, deviceId, path);
            if (!kept.isEmpty())
                return kept;
            if (!info.isSymLink() && othersPicture(absentLocation(info)))
                return refuse();
        }
        return path;
    }
    if (ownCanonical.isEmpty() || !own.contains(path))
        return path;
    QMutexLocker locker(&k.mutex);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QString target = info.dir().filePath(keptName(info.fileName(), k));
        // Never over a file that is there: QFile refuses a rename that
        // would replace one.
        if (QFile::rename(info.absoluteFilePath(), target)) {
            remember(k, deviceId, path, target);
            return target;
        }
        if (!QFileInfo::exists(target))
            break;
    }
    return path;
}

} // namespace

void AlarmPictureFolder::setRoot(const QString &folder)
{
    Keeps &k = keeps();
    QMutexLocker locker(&k.mutex);
    k.root = folder;
}

QString AlarmPictureFolder::root()
{
    return rootFolder();
}

bool AlarmPictureFolder::removeDropped(int deviceId, const QString &path)
{
    const QString root = rootFolder();
    if (deviceId <= 0 || path.isEmpty() || root.isEmpty())
        return false;
    // Only the device's own folder: another device's pictures, or a file a
    // module names anywhere else, are never touched.
    const OwnedFolders own({QDir(root).filePath(QString::number(deviceId))});
    return !own.folders().isEmpty() && own.removeFile(path);
}

void AlarmPictureFolder::keepAll(QVector<QPair<int, QString>> &pictures)
{
    const QString root = rootFolder();
    DeviceFolders folders;
    for (QPair<int, QString> &picture : pictures)
        picture.second = keepOne(picture.first, picture.second, root, folders);
}
