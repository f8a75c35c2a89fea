#include "MapPictureFile.h"

#include "EmapLog.h"
#include "SqlEmapDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

QSize MapPictureFile::pictureSize(const QString &path)
{
    QSize size;
    OutsidePicture::readHeader(path, &size);
    return size;
}

QString MapPictureFile::storedPath(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QString();
    // The format Qt read, not the name's suffix: the name came from outside.
    QByteArray format = QImageReader::imageFormat(path);
    if (format.isEmpty())
        format = "img";
    const QString name = QString::fromLatin1(hash.result().toHex()) + QLatin1Char('.') + QString::fromLatin1(format);
    return QDir(SqlEmapDatabase::mapPictureFolder()).filePath(name);
}

QString MapPictureFile::store(const QString &path)
{
    const QString target = storedPath(path);
    if (target.isEmpty())
        return QString();
    if (!QDir().mkpath(QFileInfo(target).absolutePath()))
        return QString();
    const QFileInfo source(path);
    if (source.canonicalFilePath() == QFileInfo(target).canonicalFilePath())
        return target;
    // The same bytes are there already under this name.
    if (QFileInfo::exists(target) && QFileInfo(target).isFile() && !QFileInfo(target).isSymLink())
        return target;
    QFile in(path);
    QSaveFile out(target);
    if (!in.open(QIODevice::ReadOnly) || !out.open(QIODevice::WriteOnly)) {
        qCWarning(lcEmap) << "map picture not copied:" << out.errorString();
        return QString();
    }
    while (!in.atEnd()) {
        const QByteArray chunk = in.read(1 << 20);
        if (chunk.isEmpty() || out.write(chunk) != chunk.size()) {
            out.cancelWriting();
            return QString();
        }
    }
    if (!out.commit()) {
        qCWarning(lcEmap) << "map picture not copied:" << out.errorString();
        return QString();
    }
    return target;
}
