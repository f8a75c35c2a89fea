#include "MapPictureFile.h"

#include "EmapLog.h"
#include "OutsidePicture.h"
#include "SqlEmapDatabase.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QSaveFile>

MapPictureFile::Check MapPictureFile::check(const QString &path)
{
    // A map is shown whole, and the operator who chose it waits for it.
    switch (OutsidePicture::decode(path, nullptr, QSize(), Qt::KeepAspectRatio, OutsidePicture::AnyTime)) {
    case OutsidePicture::Ok:
        return Ok;
    case OutsidePicture::TooLarge:
        return TooLarge;
    default:
        return NotAPicture;
    }
}

QImage MapPictureFile::loadImage(const QString &path)
{
    QImage image;
    const OutsidePicture::Check check = OutsidePicture::decode(path, &image, QSize(), Qt::KeepAspectRatio, OutsidePicture::AnyTime);
    if (check != OutsidePicture::Ok && !path.isEmpty())
        qCWarning(lcEmap) << "map picture not shown:" << path << "check" << int(check);
    return image;
}

QPixmap MapPictureFile::loadThumbnail(const QString &path, const QSize &shown)
{
    QImage image;
    const OutsidePicture::Check check = OutsidePicture::decode(path, &image, shown);
    if (check != OutsidePicture::Ok && !path.isEmpty())
        qCWarning(lcEmap) << "map thumbnail not shown:" << path << "check" << int(check);
    return QPixmap::fromImage(image);
}

QPixmap MapPictureFile::load(const QString &path)
{
    return QPixmap::fromImage(loadImage(path));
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
