/*
 * Turns a path into the file name a snapshot is written under, creating neither folder nor file.
 */
#include "SnapshotFile.h"

#include "RecordingFile.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>

QString SnapshotFile::place(const QString &path, const QString &devId, int channel)
{
    if (!RecordingFile::namesFolder(path))
        return path;
    // One arg() call fills the three places in a single pass, so a "%2" inside devId stays as it
    // is.
    const QString base = QStringLiteral("%1_%2_%3")
                             .arg(devId, QString::number(channel),
                                  QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    const QDir folder(path);
    QString file = folder.filePath(base + QStringLiteral(".jpg"));
    for (int n = 2; QFileInfo::exists(file); ++n)
        file = folder.filePath(QStringLiteral("%1_%2.jpg").arg(base, QString::number(n)));
    return file;
}
