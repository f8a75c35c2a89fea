#include "OutsidePicture.h"

#include "CoreLog.h"
#include "OutsideFile.h"
#include "ThreadCpuTime.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QThread>
#include <QtEndian>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>

#include <jpeglib.h>
#include <jerror.h>
#include <png.h>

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

// The time the decoding thread has used since the decode began: a loaded
// machine makes a decode wait longer, not cost more.
class CpuBudget
{
public:
    explicit CpuBudget(int ms)
        : m_end(threadCpuNanoseconds() + qint64(ms) * 1000 * 1000)
    {
    }
    bool spent() const { return threadCpuNanoseconds() > m_end; }

private:
    qint64 m_end;
};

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

// Reads a header forward through a window of the device, so that walking it
// costs no call per byte, and ends at kMaxHeaderBytes whatever the device
// holds.
class HeaderReader
{
public:
    explicit HeaderReader(QIODevice *device)
        : m_device(device)
    {
    }

    bool byte(uchar *out)
    {
        if (m_at == m_window.size() && !fill())
            return false;
        *out = uchar(m_window.at(m_at++));
        return true;
    }

    // Passes bytes up to the next 0xFF, the way libjpeg passes stray bytes
    // before a marker.
    bool toMarker()
    {
        for (;;) {
            if (m_at == m_window.size() && !fill())
                return false;
            const char *from = m_window.constData() + m_at;
            const void *found = std::memchr(from, 0xFF, size_t(m_window.size() - m_at));
            if (found) {
                m_at += int(static_cast<const char *>(found) - from);
                return true;
            }
            m_at = m_window.size();
        }
    }

    bool skip(qint64 count)
    {
        while (count > 0) {
            if (m_at == m_window.size() && !fill())
                return false;
            const int step = int(qMin<qint64>(count, m_window.size() - m_at));
            m_at += step;
            count -= step;
        }
        return true;
    }

private:
    bool fill()
    {
        const qint64 left = OutsidePicture::kMaxHeaderBytes - m_passed;
        if (left <= 0)
            return false;
        m_window = m_device->read(qMin<qint64>(left, 64 * 1024));
        m_at = 0;
        m_passed += m_window.size();
        return !m_window.isEmpty();
    }

    QIODevice *m_device;
    QByteArray m_window;
    int m_at = 0;
    qint64 m_passed = 0;
};

// Walks the markers up to the frame header for the picture's size, without
// reading the data that follows, through at most kMaxHeaderBytes and
// kMaxHeaderSegments; an empty size when there is none within them.
QSize jpegSize(QIODevice *device)
{
    const QSize none(0, 0);
    if (!device->seek(0))
        return none;
    HeaderReader header(device);
    uchar byte = 0;
    if (!header.byte(&byte) || byte != 0xFF || !header.byte(&byte) || byte != 0xD8)
        return none;
    for (int segments = 0; segments < OutsidePicture::kMaxHeaderSegments; ++segments) {
        // libjpeg skips stray bytes before a marker; so does this.
        if (!header.toMarker() || !header.byte(&byte))
            return none;
        uchar marker = 0xFF;
        while (marker == 0xFF) {
            if (!header.byte(&marker))
                return none;
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return none;
        uchar high = 0;
        uchar low = 0;
        if (!header.byte(&high) || !header.byte(&low))
            return none;
        const int segment = (high << 8) | low;
        if (segment < 2)
            return none;
        if (marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            uchar frame[5] = {};
            for (uchar &b : frame) {
                if (!header.byte(&b))
                    return none;
            }
            return QSize((frame[3] << 8) | frame[4], (frame[1] << 8) | frame[2]);
        }
        if (!header.skip(segment - 2))
            return none;
    }
    return none;
}

QSize pngSize(QIODevice *device)
{
    if (!device->seek(0))
        return QSize();
    const QByteArray head = device->read(24);
    if (head.size() != 24 || head.mid(12, 4) != "IHDR")
        return QSize();
    const quint32 width = qFromBigEndian<quint32>(head.constData() + 16);
    const quint32 height = qFromBigEndian<quint32>(head.constData() + 20);
    if (width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return QSize(-1, -1);
    return QSize(int(width), int(height));
}

QSize bmpSize(QIODevice *device)
{
    if (!device->seek(0))
        return QSize();
    QImageReader reader(device, "bmp");
    return reader.size();
}

// The format and declared size, reading only the header.
QSize headerSize(QIODevice *device, Format *format)
{
    if (!device->seek(0))
        return QSize();
    *format = formatOf(device->peek(8));
    switch (*format) {
    case Format::Jpeg:
        return jpegSize(device);
    case Format::Png:
        return pngSize(device);
    case Format::Bmp:
        return bmpSize(device);
    case Format::None:
        break;
    }
    return QSize();
}

OutsidePicture::Check sizeCheck(const QSize &size)
{
    if (size == QSize(-1, -1))
        return OutsidePicture::TooLarge;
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
    return scaled.width() < size.width() ? scaled : size;
}

// ---- JPEG -------------------------------------------------------------------

// The eighths libjpeg scales by: the smallest picture that still covers
// target.
unsigned jpegDenominator(const QSize &size, const QSize &target)
{
    for (unsigned denom : {8u, 4u, 2u}) {
        if ((size.width() + int(denom) - 1) / int(denom) >= target.width()
            && (size.height() + int(denom) - 1) / int(denom) >= target.height())
            return denom;
    }
    return 1;
}

// libjpeg's error manager and progress monitor in one: an error, a scan past
// the limit or a spent budget jump back to the decode; a warning that data
// is missing (the file ends, or a marker comes where scan data should)
// marks the picture as cut short, which libjpeg would fill with grey.
struct JpegGuard
{
    jpeg_error_mgr error;
    jpeg_progress_mgr progress;
    std::jmp_buf jump;
    const CpuBudget *budget = nullptr;
    bool cut = false;
    bool tooSlow = false;
};

JpegGuard *guardOf(j_common_ptr info)
{
    return reinterpret_cast<JpegGuard *>(reinterpret_cast<char *>(info->err) - offsetof(JpegGuard, error));
}

void jpegError(j_common_ptr info)
{
    std::longjmp(guardOf(info)->jump, 1);
}

void jpegMessage(j_common_ptr info, int level)
{
    JpegGuard *guard = guardOf(info);
    if (level < 0 && (guard->error.msg_code == JWRN_JPEG_EOF || guard->error.msg_code == JWRN_HIT_MARKER))
        guard->cut = true;
}

// Called for every row of blocks read in and every row put out.
void jpegProgress(j_common_ptr info)
{
    JpegGuard *guard = guardOf(info);
    const auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > OutsidePicture::kMaxJpegScans || guard->budget->spent()) {
        guard->tooSlow = true;
        std::longjmp(guard->jump, 1);
    }
}

J_COLOR_SPACE jpegOutputSpace(J_COLOR_SPACE in)
{
    if (in == JCS_GRAYSCALE)
        return JCS_GRAYSCALE;
    if (in == JCS_CMYK || in == JCS_YCCK)
        return JCS_CMYK;
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
    return JCS_EXT_BGRA;
#else
    return JCS_EXT_ARGB;
#endif
}

// Pictures in print colours come inverted, as they are written.
void cmykRowToRgb(uchar *row, int width)
{
    auto *out = reinterpret_cast<QRgb *>(row);
    for (int x = 0; x < width; ++x) {
        const uchar *in = row + 4 * x;
        const int k = in[3];
        out[x] = qRgb(k * in[0] / 255, k * in[1] / 255, k * in[2] / 255);
    }
}

// One pass over the whole file, scaled so that it still covers target:
// tells whether it is whole and, when image is given, keeps what it decoded.
// Only what libjpeg owns and the bytes of the picture change between a jump
// point and a jump, so that no object of ours is left in an undefined state.
OutsidePicture::Check jpegDecode(const QByteArray &data, const QSize &target, const CpuBudget &budget,
                                 QImage *image)
{
    jpeg_decompress_struct info;
    JpegGuard guard;
    guard.budget = &budget;
    info.err = jpeg_std_error(&guard.error);
    guard.error.error_exit = jpegError;
    guard.error.emit_message = jpegMessage;
    guard.progress.progress_monitor = jpegProgress;
    jpeg_create_decompress(&info);
    info.progress = &guard.progress;
    QSize output;
    J_COLOR_SPACE space = JCS_UNKNOWN;
    if (setjmp(guard.jump) == 0) {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
            info.scale_num = 1;
            info.scale_denom = jpegDenominator(QSize(int(info.image_width), int(info.image_height)), target);
            if (!image) {
                info.dct_method = JDCT_IFAST;
                info.do_fancy_upsampling = FALSE;
            }
            info.out_color_space = jpegOutputSpace(info.jpeg_color_space);
            jpeg_calc_output_dimensions(&info);
            output = QSize(int(info.output_width), int(info.output_height));
            space = info.out_color_space;
        }
    }
    if (output.isEmpty()) {
        jpeg_destroy_decompress(&info);
        return guard.tooSlow ? OutsidePicture::TooSlow : OutsidePicture::Incomplete;
    }
    // Without a picture to keep, rows go to one scratch line.
    const bool keep = image != nullptr;
    QImage decoded(keep ? output : QSize(output.width(), 1),
                   space == JCS_GRAYSCALE ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (decoded.isNull()) {
        jpeg_destroy_decompress(&info);
        return OutsidePicture::TooLarge;
    }
    uchar *const bits = decoded.bits();
    const qsizetype stride = decoded.bytesPerLine();
    volatile bool whole = false;
    if (setjmp(guard.jump) == 0) {
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height && !guard.cut) {
            JSAMPROW row = bits + (keep ? stride * qsizetype(info.output_scanline) : 0);
            jpeg_read_scanlines(&info, &row, 1);
        }
        if (!guard.cut)
            jpeg_finish_decompress(&info);
        whole = !guard.cut;
    }
    jpeg_destroy_decompress(&info);
    if (guard.tooSlow)
        return OutsidePicture::TooSlow;
    if (!whole)
        return OutsidePicture::Incomplete;
    if (space == JCS_CMYK) {
        for (int y = 0; y < decoded.height(); ++y)
            cmykRowToRgb(decoded.scanLine(y), decoded.width());
    }
    if (keep)
        *image = std::move(decoded);
    return OutsidePicture::Ok;
}

// ---- PNG --------------------------------------------------------------------

// What libpng reads from, and why it stopped: the read function and the row
// callback check the budget, so that neither many chunks nor many rows
// (interlaced pictures read every row once per pass) outlast it.
struct PngSource
{
    const QByteArray *data = nullptr;
    qsizetype offset = 0;
    const CpuBudget *budget = nullptr;
    qint64 rows = 0;
    qint64 maxRows = 0;
    OutsidePicture::Check stop = OutsidePicture::Incomplete;
};

void pngError(png_structp png, png_const_charp)
{
    png_longjmp(png, 1);
}

void pngWarning(png_structp, png_const_charp)
{
}

void pngStop(png_structp png, PngSource *source, OutsidePicture::Check why)
{
    source->stop = why;
    png_error(png, "stopped");
}

void pngRead(png_structp png, png_bytep out, size_t length)
{
    auto *source = static_cast<PngSource *>(png_get_io_ptr(png));
    if (source->budget->spent())
        pngStop(png, source, OutsidePicture::TooSlow);
    if (qsizetype(length) > source->data->size() - source->offset)
        pngStop(png, source, OutsidePicture::Incomplete);
    std::memcpy(out, source->data->constData() + source->offset, length);
    source->offset += qsizetype(length);
}

void pngRow(png_structp png, png_uint_32, int)
{
    auto *source = static_cast<PngSource *>(png_get_io_ptr(png));
    ++source->rows;
    if (source->rows > source->maxRows)
        pngStop(png, source, OutsidePicture::Incomplete);
    if (source->rows % 16 == 0 && source->budget->spent())
        pngStop(png, source, OutsidePicture::TooSlow);
}

// The whole picture in 8 bits a channel, as QImage lays out ARGB32 or RGB32.
// As with libjpeg, only what libpng owns and the bytes of the picture change
// between a jump point and a jump.
OutsidePicture::Check pngDecode(const QByteArray &data, const CpuBudget &budget, QImage *image)
{
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning);
    if (!png)
        return OutsidePicture::NotAPicture;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return OutsidePicture::NotAPicture;
    }
    PngSource source;
    source.data = &data;
    source.budget = &budget;
    // Set between the jump point and a jump that may follow.
    volatile png_uint_32 width = 0;
    volatile png_uint_32 height = 0;
    volatile bool alpha = false;
    volatile int passes = 0;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, pngRead);
        png_set_read_status_fn(png, pngRow);
        png_read_info(png, info);
        width = png_get_image_width(png, info);
        height = png_get_image_height(png, info);
        const int type = png_get_color_type(png, info);
        const bool withAlpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
        alpha = withAlpha;
        png_set_expand(png);
        png_set_strip_16(png);
        if (!(type & PNG_COLOR_MASK_COLOR))
            png_set_gray_to_rgb(png);
#if Q_BYTE_ORDER == Q_LITTLE_ENDIAN
        png_set_bgr(png);
        if (!withAlpha)
            png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
#else
        if (withAlpha)
            png_set_swap_alpha(png);
        else
            png_set_filler(png, 0xFF, PNG_FILLER_BEFORE);
#endif
        passes = png_set_interlace_handling(png);
        png_read_update_info(png, info);
        if (png_get_rowbytes(png, info) != size_t(png_get_image_width(png, info)) * 4)
            passes = 0;
    }
    if (passes == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        png_destroy_read_struct(&png, &info, nullptr);
        return source.stop;
    }
    const png_uint_32 rows = height;
    source.maxRows = qint64(rows) * passes;
    QImage decoded(int(width), int(rows), alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    if (decoded.isNull()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return OutsidePicture::TooLarge;
    }
    uchar *const bits = decoded.bits();
    const qsizetype stride = decoded.bytesPerLine();
    volatile bool whole = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        for (int pass = 0; pass < passes; ++pass) {
            for (png_uint_32 y = 0; y < rows; ++y)
                png_read_row(png, bits + stride * qsizetype(y), nullptr);
        }
        png_read_end(png, nullptr);
        whole = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!whole)
        return source.stop;
    *image = std::move(decoded);
    return OutsidePicture::Ok;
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
    const CpuBudget budget(request.cpuMs);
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
    QImage decoded;
    switch (format) {
    case Format::Jpeg:
        result.check = jpegDecode(data, target, budget, keep ? &decoded : nullptr);
        break;
    case Format::Png:
        result.check = pngDecode(data, budget, &decoded);
        break;
    case Format::Bmp: {
        // Qt's reader goes once over the rows, so its time follows the
        // pixels the header declares; it is checked against the budget after.
        QImageReader reader(&device, "bmp");
        device.seek(0);
        decoded = reader.read();
        result.check = decoded.isNull() ? OutsidePicture::Incomplete : OutsidePicture::Ok;
        break;
    }
    case Format::None:
        break;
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
