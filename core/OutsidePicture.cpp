#include "OutsidePicture.h"

#include "BmpReader.h"
#include "CoreLog.h"
#include "CpuBudget.h"
#include "DecodeMemory.h"
#include "JpegReader.h"
#include "OutsideFile.h"
#include "PictureSource.h"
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

// The format and declared size, reading only the header, and the
// orientation the picture is shown in (only a JPEG names one).
QSize headerSize(QIODevice *device, Format *format, int *orientation)
{
    *orientation = 1;
    if (!device->seek(0))
        return QSize();
    *format = formatOf(device->peek(8));
    switch (*format) {
    case Format::Jpeg:
        return JpegReader::size(device, orientation);
    case Format::Png:
        return PngReader::size(device);
    case Format::Bmp:
        return BmpReader::size(device);
    case Format::None:
        break;
    }
    return QSize();
}

// The largest file of a format taken.
qint64 mostFileBytes(Format format)
{
    return format == Format::Bmp ? OutsidePicture::kMaxBmpFileBytes : OutsidePicture::kMaxFileBytes;
}

// A file opened and judged once, its format told by its first bytes and its
// size judged by that format's bound.
OutsidePicture::Check openPicture(const QString &path, QFile *file, qint64 *size, Format *format)
{
    *format = Format::None;
    if (openOutsideFile(path, std::numeric_limits<qint64>::max(), file, size) != OutsideFileRead::Ok)
        return OutsidePicture::NotAPicture;
    *format = formatOf(file->read(8));
    if (*format == Format::None)
        return OutsidePicture::NotAPicture;
    return *size > mostFileBytes(*format) ? OutsidePicture::FileTooLarge : OutsidePicture::Ok;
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
    while (!picture.isNull() && !budget.spentNow()) {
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

// The header read from device, the picture decoded from source: the same
// bytes, held in memory or read from the file as its reader asks. data holds
// them when they are held: a JPEG may go to a device as its own bytes.
OutsidePicture::Result decodeSource(QIODevice *device, PictureSource &source, const QByteArray &data,
                                    const OutsidePicture::Request &request)
{
    OutsidePicture::Result result;
    const qint64 began = threadCpuNanoseconds();
    Format format = Format::None;
    int orientation = 1;
    const QSize declared = headerSize(device, &format, &orientation);
    result.check = format == Format::None ? OutsidePicture::NotAPicture : sizeCheck(declared);
    if (result.check != OutsidePicture::Ok)
        return result;
    // Everything after is of the picture as it stands.
    const QSize size = JpegReader::swapsSides(orientation) ? declared.transposed() : declared;

    // A picture going to a device goes as its own bytes when they are a JPEG
    // within the limit, no larger than the size kept and standing as stored
    // (a device need not turn it); else it is kept to be encoded.
    const bool ownBytes = format == Format::Jpeg && request.jpegWithin > 0 && !data.isEmpty()
        && data.size() <= request.jpegWithin && targetSize(size, request.kept, request.fit) == size
        && orientation == 1;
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
            result.check = JpegReader::decode(source, declared, target, budget, &memory, keep ? &decoded : nullptr,
                                              orientation);
            break;
        case Format::Png:
            result.check = PngReader::decode(source, target, budget, &memory, &decoded);
            break;
        case Format::Bmp:
            result.check = BmpReader::decode(source, target, budget, &memory, &decoded);
            break;
        case Format::None:
            break;
        }
    }
    // The pixels were checked above: a picture a reader finds too large is
    // one whose decode would hold more memory than decodes may.
    if (result.check == OutsidePicture::TooLarge)
        result.check = OutsidePicture::TooMuchMemory;
    if (result.check == OutsidePicture::Ok && budget.spentNow())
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
    if (budget.spentNow())
        result.check = OutsidePicture::TooSlow;
    if (result.check != OutsidePicture::Ok)
        result.jpeg.clear();
    else if (request.keepImage)
        result.image = std::move(decoded);
    return result;
}

OutsidePicture::Result decodeBytes(const QByteArray &data, const OutsidePicture::Request &request)
{
    QBuffer device;
    device.setData(data);
    if (!device.open(QIODevice::ReadOnly))
        return OutsidePicture::Result();
    PictureSource source(data);
    return decodeSource(&device, source, data, request);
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
        // Only a file's own bytes, and no more than a picture of its format
        // may have: a device or a pipe would never end.
        QFile file;
        qint64 size = 0;
        Format format = Format::None;
        Result opened;
        opened.check = openPicture(request.path, &file, &size, &format);
        if (opened.check != Ok)
            return opened;
        // A picture is read as its reader asks for it, unless its bytes
        // are kept, or may go to a device as they are.
        const bool ownBytesMayGo = format == Format::Jpeg && request.jpegWithin > 0 && size <= request.jpegWithin;
        if (!request.keepBytes && !ownBytesMayGo) {
            PictureSource source(&file, size,
                                 format == Format::Jpeg ? JpegReader::kWindowBytes : PictureSource::kWindowBytes);
            return decodeSource(&file, source, QByteArray(), request);
        }
        QByteArray data;
        if (readOutsideFile(&file, size, &data) != OutsideFileRead::Ok) {
            Result refused;
            refused.check = NotAPicture;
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
    Format format = Format::None;
    const Check opened = openPicture(path, &file, &bytes, &format);
    if (opened != Ok)
        return opened;
    int orientation = 1;
    const QSize declared = headerSize(&file, &format, &orientation);
    const Check check = format == Format::None ? NotAPicture : sizeCheck(declared);
    if (check == Ok && size)
        *size = JpegReader::swapsSides(orientation) ? declared.transposed() : declared;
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
        return QCoreApplication::translate("OutsidePicture", "The picture is too large: it has more than 64 megapixels.");
    case FileTooLarge:
        return QCoreApplication::translate("OutsidePicture", "The file is too large: at most %1 MB are read.")
            .arg(kMaxFileBytes / (1024 * 1024));
    case TooMuchMemory:
        return QCoreApplication::translate("OutsidePicture", "The picture takes too much memory to read.");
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
