/*
 * Names and stores map pictures by content. store() gets its target from storedPath() and writes
 * only when no regular file is there; an empty path means failure in both.
 */
#include "MapPictureFile.h"

#include "EmapLog.h"
#include "SqlEmapDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

QSize MapPictureFile::pictureSize(const QString &path)
{
    // Starts out invalid, and that is what the caller gets when the header read leaves it unset.
    QSize size;
    OutsidePicture::readHeader(path, &size);
    return size;
}

QString MapPictureFile::storedPath(const QByteArray &bytes)
{
    // The format the bytes are in, not the name's suffix: the name came from
    // outside.
    const QString format = OutsidePicture::formatName(bytes);
    if (format.isEmpty())
        return QString();
    const QByteArray hash = QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
    return QDir(SqlEmapDatabase::mapPictureFolder()).filePath(QString::fromLatin1(hash.toHex()) + QLatin1Char('.') + format);
}

QString MapPictureFile::store(const QByteArray &bytes)
{
    const QString target = storedPath(bytes);
    if (target.isEmpty())
        return QString();
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return QString();
    // The same bytes are there already under this name.
    const QFileInfo stored(target);
    if (stored.isFile() && !stored.isSymLink())
        return target;
    // QSaveFile puts the file under its final name only on commit(), so a failed write leaves no
    // partial picture for the check above to accept later.
    QSaveFile out(target);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit()) {
        qCWarning(lcEmap) << "map picture not copied:" << out.errorString();
        return QString();
    }
    return target;
}
