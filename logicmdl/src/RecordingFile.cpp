/*
 * Writes and recognises the simulated recording files. write() lays out header, payload and
 * trailer at offsets computed from the seconds, so it can be called repeatedly as a recording
 * grows; complete() writes the full span and moves the file to its final name. read() accepts a
 * file only with both the magic text and the trailer, so one still being recorded is refused.
 */
#include "RecordingFile.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {
const char kMagic[] = "TAVREX-SIM-RECORDING";

QString timeText(qint64 secs)
{
    return QDateTime::fromSecsSinceEpoch(secs).toString(QStringLiteral("yyyyMMddhhmmss"));
}

QByteArray header(const RecordingFile::Info &info)
{
    QByteArray text = QByteArray(kMagic) + " dev=" + info.devId.toUtf8()
                      + " ch=" + QByteArray::number(info.channel)
                      + " start=" + QByteArray::number(info.start)
                      + " end=" + QByteArray::number(info.end);
    // Cut or padded to 127 bytes, so the newline is byte 128 and the payload starts at a fixed
    // offset.
    text = text.left(RecordingFile::kHeaderSize - 1);
    text.append(QByteArray(RecordingFile::kHeaderSize - 1 - text.size(), ' '));
    text.append('\n');
    return text;
}
}

QString RecordingFile::baseName(const Info &info)
{
    return QStringLiteral("%1_%2_%3_%4")
        .arg(info.devId, QString::number(info.channel), timeText(info.start), timeText(info.end));
}

bool RecordingFile::namesFolder(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo fi(path);
    // The folder need not exist: "/video/today" counts as one, "/video/a.dav" does not.
    return fi.isDir() || path.endsWith(QLatin1Char('/')) || fi.suffix().isEmpty();
}

QString RecordingFile::place(const QString &path, const Info &info, const QString &suffix)
{
    if (!namesFolder(path))
        return path;
    return QDir(path).filePath(baseName(info) + suffix);
}

QByteArray RecordingFile::trailer()
{
    QByteArray t = "RECTYPE:" + QByteArray::number(kFileType);
    // "RECTYPE:1" takes 9 bytes, and 7 zero bytes fill it up to 16.
    t.append(QByteArray(kTrailerSize - t.size(), '\0'));
    return t;
}

bool RecordingFile::write(const QString &path, const Info &info, qint64 seconds, bool complete)
{
    if (path.isEmpty())
        return false;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    // ReadWrite creates a missing file but does not truncate an existing one; resize() sets the
    // length.
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // Ten seconds give 128 + 10 * 256 = 2688 bytes; negative seconds count as 0.
    const qint64 payloadEnd = kHeaderSize + qMax<qint64>(0, seconds) * kBytesPerSecond;
    if (!file.resize(payloadEnd) || !file.seek(0) || file.write(header(info)) != kHeaderSize)
        return false;
    if (!complete)
        return true;
    return file.seek(payloadEnd) && file.write(trailer()) == kTrailerSize;
}

bool RecordingFile::complete(const QString &running, const QString &folder, const Info &info,
                             QString *finalPath)
{
    QString target = running;
    if (!folder.isEmpty())
        target = QDir(folder).filePath(baseName(info) + QStringLiteral(".dav"));
    bool ok = write(running, info, info.end - info.start, true);
    if (ok && target != running) {
        // QFile::rename does not overwrite, so an existing target has to go first. This happens
        // only after the write succeeded, so a failed write leaves the older file in place.
        QFile::remove(target);
        ok = QFile::rename(running, target);
    }
    if (finalPath)
        *finalPath = ok ? target : running;
    return ok;
}

bool RecordingFile::read(const QString &path, Info *info)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kHeaderSize + kTrailerSize)
        return false;
    const QByteArray head = file.read(kHeaderSize);
    if (!head.startsWith(kMagic) || !file.seek(file.size() - kTrailerSize)
        || file.read(kTrailerSize) != trailer())
        return false;
    Info found;
    bool ok = true;
    // Words without "=", such as the magic text, are skipped, and missing keys keep the defaults
    // of Info.
    for (const QByteArray &part : head.trimmed().split(' ')) {
        const int eq = part.indexOf('=');
        if (eq < 0)
            continue;
        const QByteArray key = part.left(eq);
        const QByteArray value = part.mid(eq + 1);
        bool numberOk = true;
        if (key == "dev")
            found.devId = QString::fromUtf8(value);
        else if (key == "ch")
            found.channel = value.toInt(&numberOk);
        else if (key == "start")
            found.start = value.toLongLong(&numberOk);
        else if (key == "end")
            found.end = value.toLongLong(&numberOk);
        ok = ok && numberOk;
    }
    if (!ok || found.end < found.start)
        return false;
    if (info)
        *info = found;
    return true;
}
