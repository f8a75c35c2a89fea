#include "AlarmPictureFolder.h"

#include "CoreLog.h"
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

// "<name>.k<run>_<n>.<suffix>" beside the module's name.
QString keptName(const QFileInfo &info, Keeps &k)
{
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? info.fileName() : info.fileName().chopped(suffix.size() + 1);
    QString name = base + QStringLiteral(".k") + k.run + QLatin1Char('_') + QString::number(k.next++, 36);
    if (!suffix.isEmpty())
        name += QLatin1Char('.') + suffix;
    return info.dir().filePath(name);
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

QString AlarmPictureFolder::keep(int deviceId, const QString &path)
{
    const QString root = rootFolder();
    if (deviceId <= 0 || path.isEmpty() || root.isEmpty())
        return path;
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
            {
                QMutexLocker locker(&k.mutex);
                const auto kept = k.kept.constFind(qMakePair(deviceId, path));
                if (kept != k.kept.constEnd())
                    return kept.value();
            }
            if (!info.isSymLink() && othersPicture(absentLocation(info)))
                return refuse();
        }
        return path;
    }
    if (ownCanonical.isEmpty() || !own.contains(path))
        return path;
    QMutexLocker locker(&k.mutex);
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QString target = keptName(info, k);
        // Never over a file that is there: QFile refuses a rename that
        // would replace one.
        if (QFile::rename(info.absoluteFilePath(), target)) {
            const KeepKey key = qMakePair(deviceId, path);
            if (!k.kept.contains(key))
                k.order.enqueue(key);
            k.kept.insert(key, target);
            while (k.order.size() > kRememberedKeeps)
                k.kept.remove(k.order.dequeue());
            return target;
        }
        if (!QFileInfo::exists(target))
            break;
    }
    return path;
}
