#include "OutsidePicture.h"

#include "BmpReader.h"
#include "CoreLog.h"
#include "CpuBudget.h"
#include "DecodeMemory.h"
#include "JpegReader.h"
#include "OutsideFile.h"
#include "PngReader.h"
#include "ThreadCpuTime.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <limits>

namespace {

qint64 pixels(const QSize &size)
{
    return qint64(size.width()) * size.height();
}

bool onWindowThread()
{
    const QCoreApplication *app = QCoreApplication::instance();
    return app && QThread::currentThread() == app->thread();
}

enum class Format { None, Jpeg, Png, Bmp };

Format formatOf(const QByteArray &data)
{
    if (data.startsWith("\xFF\xD8\xFF"))
        return Format::Jpeg;
    if (data.startsWith("\x89PNG\r\n\x1A\n"))
        return Format::Png;
    if (data.startsWith("BM"))
        return Format::Bmp;
    return Format::None;
}

// The format and declared size, reading only the header.
QSize headerSize(QIODevice *device, Format *format)
{
    if (!device->seek(0))
        return QSize();
    *format = formatOf(device->peek(8));
    switch (*format) {
    case Format::Jpeg:
        return JpegReader::size(device);
    case Format::Png:
        return PngReader::size(device);
    case Format::Bmp:
        return BmpReader::size(device);
    case Format::None:
        break;
    }
    return QSize();
}

// A header that cannot be read gives no size, and no picture.
OutsidePicture::Check sizeCheck(const QSize &size)
{
    if (!size.isValid() || size.isEmpty())
        return OutsidePicture::NotAPicture;
    return pixels(size) > OutsidePicture::kMaxPixels ? OutsidePicture::TooLarge : OutsidePicture::Ok;
}

// The size a picture of that size is kept at: fitted to kept (or covering
// it) when that is smaller, else its own.
QSize targetSize(const QSize &size, const QSize &kept, Qt::AspectRatioMode fit)
{
    if (!kept.isValid() || kept.isEmpty())
        return size;
    const QSize scaled = size.scaled(kept, fit == Qt::KeepAspectRatioByExpanding ? Qt::KeepAspectRatioByExpanding
                                                                                 : Qt::KeepAspectRatio)
                             .expandedTo(QSize(1, 1));
    // Smaller on either side is smaller on both, the sides keeping their
    // ratio: a picture one pixel wide is fitted by its height.
    return scaled.width() <= size.width() && scaled.height() <= size.height() ? scaled : size;
}

// ---- the picture for a device -------------------------------------------

// The kept picture as a JPEG of at most maxBytes: lower qualities first,
// then halves of the size.
QByteArray jpegWithin(const QImage &image, qint64 maxBytes, const CpuBudget &budget)
{
    QImage picture = image.convertToFormat(QImage::Format_RGB32);
    while (!picture.isNull() && !budget.spent()) {
        for (int quality : {90, 80, 70, 60}) {
            QByteArray bytes;
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            if (!picture.save(&buffer, "JPEG", quality))
                return QByteArray();
            if (bytes.size() <= maxBytes)
                return bytes;
        }
        if (picture.width() < 64 || picture.height() < 64)
            break;
        picture = picture.scaled(picture.size() / 2, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    return QByteArray();
}

OutsidePicture::Result decodeBytes(const QByteArray &data, const OutsidePicture::Request &request)
{
    OutsidePicture::Result result;
    const qint64 began = threadCpuNanoseconds();
    QBuffer device;
    device.setData(data);
    if (!device.open(QIODevice::ReadOnly))
        return result;
    Format format = Format::None;
    const QSize size = headerSize(&device, &format);
    result.check = format == Format::None ? OutsidePicture::NotAPicture : sizeCheck(size);
    if (result.check != OutsidePicture::Ok)
        return result;

    // A picture going to a device goes as its own bytes when they are a JPEG
    // within the limit and no larger than the size kept; else it is kept to
    // be encoded.
    const bool ownBytes = format == Format::Jpeg && request.jpegWithin > 0 && data.size() <= request.jpegWithin
        && targetSize(size, request.kept, request.fit) == size;
    const bool keep = request.keepImage || (request.jpegWithin > 0 && !ownBytes);
    const QSize target = keep ? targetSize(size, request.kept, request.fit) : QSize(1, 1);
    const qint64 encoded = request.jpegWithin > 0 && !ownBytes ? pixels(target) : 0;
    const CpuBudget budget(began, request.cpuMs > 0 ? request.cpuMs
                                                    : OutsidePicture::decodeCpuMs(pixels(size) + encoded),
                           request.stop.get());
    QImage decoded;
    {
        DecodeMemory memory(request.waitedFor, &budget);
        memory.declare(pixels(size), request.heavyTurn);
        switch (format) {
        case Format::Jpeg:
            result.check = JpegReader::decode(data, target, budget, &memory, keep ? &decoded : nullptr);
            break;
        case Format::Png:
            result.check = PngReader::decode(data, target, budget, &memory, &decoded);
            break;
        case Format::Bmp:
            result.check = BmpReader::decode(data, target, budget, &memory, &decoded);
            break;
        case Format::None:
            break;
        }
    }
    if (result.check == OutsidePicture::Ok && budget.spent())
        result.check = OutsidePicture::TooSlow;
    if (result.check != OutsidePicture::Ok)
        return result;
    if (keep && decoded.size() != target)
        decoded = decoded.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    if (request.jpegWithin > 0) {
        result.jpeg = ownBytes ? data : jpegWithin(decoded, request.jpegWithin, budget);
        if (result.jpeg.isEmpty())
            result.check = OutsidePicture::TooLarge;
    }
    if (budget.spent())
        result.check = OutsidePicture::TooSlow;
    if (result.check != OutsidePicture::Ok)
        result.jpeg.clear();
    else if (request.keepImage)
        result.image = std::move(decoded);
    return result;
}

// The bytes that were checked go with a picture that passed, for a caller
// that keeps them.
OutsidePicture::Result keptBytes(OutsidePicture::Result result, const QByteArray &data,
                                 const OutsidePicture::Request &request)
{
    if (request.keepBytes && result.check == OutsidePicture::Ok)
        result.bytes = data;
    return result;
}

} // namespace

OutsidePicture::Result OutsidePicture::decode(const Request &request)
{
    if (onWindowThread()) {
        qCWarning(lcCore) << "outside picture refused: decoded on the window's thread:"
                   << (request.path.isEmpty() ? QStringLiteral("(data)") : request.path);
        Result refused;
        refused.check = OnWindowThread;
        return refused;
    }
    if (!request.path.isEmpty() || request.data.isEmpty()) {
        // Only a file's own bytes, and no more than a picture may have: a
        // device or a pipe would never end.
        QByteArray data;
        const OutsideFileRead read = readOutsideFile(request.path, kMaxFileBytes, &data);
        if (read != OutsideFileRead::Ok) {
            Result refused;
            refused.check = read == OutsideFileRead::TooLarge ? TooLarge : NotAPicture;
            return refused;
        }
        return keptBytes(decodeBytes(data, request), data, request);
    }
    return keptBytes(decodeBytes(request.data, request), request.data, request);
}

namespace {

OutsidePicture::Check decodeInto(OutsidePicture::Request request, QImage *image, const QSize &kept,
                                 Qt::AspectRatioMode fit)
{
    request.kept = kept;
    request.fit = fit;
    request.keepImage = image != nullptr;
    OutsidePicture::Result result = OutsidePicture::decode(request);
    if (image)
        *image = std::move(result.image);
    return result.check;
}

} // namespace

OutsidePicture::Check OutsidePicture::decode(const QString &path, QImage *image, const QSize &kept,
                                             Qt::AspectRatioMode fit)
{
    Request request;
    request.path = path;
    return decodeInto(std::move(request), image, kept, fit);
}

OutsidePicture::Check OutsidePicture::decodeData(const QByteArray &data, QImage *image, const QSize &kept,
                                                 Qt::AspectRatioMode fit)
{
    if (data.isEmpty()) {
        if (image)
            *image = QImage();
        return NotAPicture;
    }
    Request request;
    request.data = data;
    return decodeInto(std::move(request), image, kept, fit);
}

OutsidePicture::Check OutsidePicture::readHeader(const QString &path, QSize *size)
{
    if (size)
        *size = QSize();
    if (onWindowThread()) {
        qCWarning(lcCore) << "outside picture refused: header read on the window's thread:" << path;
        return OnWindowThread;
    }
    QFile file;
    qint64 bytes = 0;
    const OutsideFileRead opened = openOutsideFile(path, kMaxFileBytes, &file, &bytes);
    if (opened != OutsideFileRead::Ok)
        return opened == OutsideFileRead::TooLarge ? TooLarge : NotAPicture;
    Format format = Format::None;
    const QSize declared = headerSize(&file, &format);
    const Check check = format == Format::None ? NotAPicture : sizeCheck(declared);
    if (check == Ok && size)
        *size = declared;
    return check;
}

QString OutsidePicture::formatName(const QByteArray &bytes)
{
    switch (formatOf(bytes)) {
    case Format::Jpeg:
        return QStringLiteral("jpeg");
    case Format::Png:
        return QStringLiteral("png");
    case Format::Bmp:
        return QStringLiteral("bmp");
    case Format::None:
        break;
    }
    return QString();
}

bool OutsidePicture::isOnDisk(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo entry(path);
    return !entry.isSymLink() && entry.isFile() && entry.size() > 0;
}

int OutsidePicture::decodeCpuMs(qint64 pixels)
{
    return int(qMin<qint64>(kDecodeFloorCpuMs + qMax<qint64>(pixels, 0) * kDecodeCpuNsPerPixel / (1000 * 1000),
                            std::numeric_limits<int>::max()));
}

QString OutsidePicture::refusalText(Check check)
{
    switch (check) {
    case Ok:
        return QString();
    case TooLarge:
        return QCoreApplication::translate("OutsidePicture",
                                           "The picture is too large: at most 64 megapixels and 64 MB are taken.");
    case TooSlow:
        return QCoreApplication::translate("OutsidePicture", "The picture takes too long to read.");
    case Incomplete:
        return QCoreApplication::translate("OutsidePicture", "The picture is not whole: the file is cut short or damaged.");
    case NotAPicture:
    case OnWindowThread:
        break;
    }
    return QCoreApplication::translate("OutsidePicture", "The file is not a JPEG, PNG or BMP picture.");
}
