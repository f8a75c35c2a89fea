#include "AlarmPictureFolder.h"

#include "OwnedFolders.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QQueue>

namespace {

// Pictures kept a moment ago, by the name the module gave them.
constexpr int kRememberedKeeps = 1024;

QString &rootFolder()
{
    static QString s_root;
    return s_root;
}

struct Keeps
{
    QHash<QString, QString> kept;
    QQueue<QString> order;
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

QString AlarmPictureFolder::keep(int deviceId, const QString &path)
{
    if (deviceId <= 0 || path.isEmpty() || rootFolder().isEmpty())
        return path;
    Keeps &k = keeps();
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile())
        return k.kept.value(path, path);
    const OwnedFolders own({QDir(rootFolder()).filePath(QString::number(deviceId))});
    if (own.folders().isEmpty() || !own.contains(path))
        return path;
    for (int attempt = 0; attempt < 4; ++attempt) {
        const QString target = keptName(info, k);
        // Never over a file that is there: QFile refuses a rename that
        // would replace one.
        if (QFile::rename(info.absoluteFilePath(), target)) {
            if (!k.kept.contains(path))
                k.order.enqueue(path);
            k.kept.insert(path, target);
            while (k.order.size() > kRememberedKeeps)
                k.kept.remove(k.order.dequeue());
            return target;
        }
        if (!QFileInfo::exists(target))
            break;
    }
    return path;
}
