/*
 * Filters one folder's sorted listing by base name and suffix.
 */
#include "PrefixedFiles.h"

#include <QDir>
#include <QFileInfo>

QStringList listPrefixedFiles(const QString &folder, const QString &prefix, int kind)
{
    QStringList files;
    const QDir dir(folder);
    // An empty path has to be refused by itself, since QDir takes it as the current directory.
    if (folder.isEmpty() || !dir.exists())
        return files;
    const QStringList suffixes = kind == 2 ? QStringList{QStringLiteral("bmp"), QStringLiteral("jpg"),
                                                         QStringLiteral("png")}
                                           : QStringList{QStringLiteral("dav")};
    const QFileInfoList entries = dir.entryInfoList(QDir::Files | QDir::NoSymLinks, QDir::Name);
    for (const QFileInfo &entry : entries) {
        // baseName() ends at the first dot and suffix() starts after the last: "cam1.old.jpg" is
        // compared as "cam1" and "jpg".
        if (entry.baseName().startsWith(prefix, Qt::CaseInsensitive)
            && suffixes.contains(entry.suffix(), Qt::CaseInsensitive))
            files << QDir::toNativeSeparators(entry.absoluteFilePath());
    }
    return files;
}
