#include "OutsidePicture.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFile>
#include <QImageReader>
#include <QThread>
#include <QtEndian>

#include <atomic>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

constexpr qint64 kTailBytes = 64 * 1024;

std::atomic<int> g_mainThreadDecodes {0};

// What decoding costs here, measured with libjpeg-turbo and Qt's readers on
// the 8-core reference machine under the load of a full build (load average
// 13 to 24), rounded up: a JPEG's entropy data about 10 ns a byte; a
// progressive JPEG keeps the coefficients of the whole picture whatever the
// scale asked, about 6 ns a pixel (an 8000 x 8000 one of 1.7 MB took 1.6 s
// at an eighth, a 2900 x 2900 one 37 ms); a baseline one about 0.5 ns a pixel
// at an eighth (an 8000 x 8000 one of 3 MB, 31 ms); each pixel libjpeg puts out about 10 ns; a PNG (or any other
// format Qt reads whole) about 20 ns a pixel (1 M pixels 50 to 80 ms under
// load); a smooth scaling to the size shown about 5 ns a source pixel.
constexpr double kJpegNsPerByte = 10;
constexpr double kProgressiveNsPerPixel = 6;
constexpr double kBaselineNsPerPixel = 0.5;
constexpr double kJpegOutputNsPerPixel = 10;
constexpr double kWholeDecodeNsPerPixel = 20;
constexpr double kScaleNsPerPixel = 5;

qint64 pixels(const QSize &size)
{
    return qint64(size.width()) * size.height();
}

struct JpegFrame
{
    QSize size;
    bool progressive = false;
};

// Walks the markers up to the frame header: the size and whether the scans
// are progressive, without reading the data that follows.
bool readJpegFrame(QIODevice *device, JpegFrame *frame)
{
    device->seek(0);
    if (device->read(2) != QByteArray("\xFF\xD8", 2))
        return false;
    while (!device->atEnd()) {
        // libjpeg skips stray bytes before a marker; so does this.
        char byte = 0;
        if (!device->getChar(&byte))
            return false;
        if (uchar(byte) != 0xFF)
            continue;
        uchar marker = 0xFF;
        while (marker == 0xFF) {
            if (!device->getChar(&byte))
                return false;
            marker = uchar(byte);
        }
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            return false;
        const QByteArray length = device->read(2);
        if (length.size() != 2)
            return false;
        const int segment = qFromBigEndian<quint16>(length.constData());
        if (segment < 2)
            return false;
        const bool frameHeader = marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
        if (frameHeader) {
            const QByteArray header = device->read(5);
            if (header.size() != 5)
                return false;
            frame->size = QSize(qFromBigEndian<quint16>(header.constData() + 3),
                                qFromBigEndian<quint16>(header.constData() + 1));
            frame->progressive = marker == 0xC2 || marker == 0xC6 || marker == 0xCA || marker == 0xCE;
            return true;
        }
        if (!device->seek(device->pos() + segment - 2))
            return false;
    }
    return false;
}

// The eighths libjpeg scales by: the smallest scale whose picture still
// covers target.
int jpegDenominator(const QSize &size, const QSize &target)
{
    for (int denom : {8, 4, 2}) {
        if ((size.width() + denom - 1) / denom >= target.width()
            && (size.height() + denom - 1) / denom >= target.height())
            return denom;
    }
    return 1;
}

QSize jpegOutput(const QSize &size, int denom)
{
    return QSize((size.width() + denom - 1) / denom, (size.height() + denom - 1) / denom);
}

// Error handling of libjpeg: an error jumps back, and a warning that data is
// missing (the file ends, or a marker comes where scan data should) marks
// the picture as cut short, which libjpeg would fill with grey.
struct JpegCheckError
{
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool cut = false;
};

void jpegError(j_common_ptr info)
{
    std::longjmp(reinterpret_cast<JpegCheckError *>(info->err)->jump, 1);
}

void jpegMessage(j_common_ptr info, int level)
{
    auto *error = reinterpret_cast<JpegCheckError *>(info->err);
    if (level < 0 && (error->manager.msg_code == JWRN_JPEG_EOF || error->manager.msg_code == JWRN_HIT_MARKER))
        error->cut = true;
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

// One pass over the whole file, scaled by denom: tells whether it is whole
// and, when image is given, keeps what it decoded. Only what libjpeg owns and
// the bytes of the picture change between a jump point and a jump, so that no
// object of ours is left in an undefined state.
OutsidePicture::Check jpegDecode(const QByteArray &data, int denom, QImage *image)
{
    jpeg_decompress_struct info;
    JpegCheckError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegError;
    error.manager.emit_message = jpegMessage;
    jpeg_create_decompress(&info);
    OutsidePicture::Check check = OutsidePicture::Incomplete;
    QSize output;
    J_COLOR_SPACE space = JCS_UNKNOWN;
    if (setjmp(error.jump) == 0) {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
            info.scale_num = 1;
            info.scale_denom = unsigned(denom);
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
        return check;
    }
    // Without a picture to keep, rows go to one scratch line.
    const bool keep = image != nullptr;
    QImage decoded(keep ? output : QSize(output.width(), 1),
                   space == JCS_GRAYSCALE ? QImage::Format_Grayscale8 : QImage::Format_RGB32);
    if (decoded.isNull()) {
        jpeg_destroy_decompress(&info);
        return check;
    }
    uchar *const bits = decoded.bits();
    const qsizetype stride = decoded.bytesPerLine();
    volatile bool whole = false;
    if (setjmp(error.jump) == 0) {
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height && !error.cut) {
            JSAMPROW row = bits + (keep ? stride * qsizetype(info.output_scanline) : 0);
            jpeg_read_scanlines(&info, &row, 1);
        }
        if (!error.cut)
            jpeg_finish_decompress(&info);
        whole = !error.cut;
    }
    jpeg_destroy_decompress(&info);
    if (!whole)
        return check;
    if (space == JCS_CMYK) {
        for (int y = 0; y < decoded.height(); ++y)
            cmykRowToRgb(decoded.scanLine(y), decoded.width());
    }
    if (keep)
        *image = std::move(decoded);
    return OutsidePicture::Ok;
}

bool pngComplete(QIODevice *device)
{
    if (device->size() < 12)
        return false;
    device->seek(qMax<qint64>(0, device->size() - kTailBytes));
    return device->read(kTailBytes).contains(QByteArray("IEND", 4));
}

// The size a picture of that size is kept at: fitted to shown (or covering
// it) when that is smaller, else its own.
QSize targetSize(const QSize &size, const QSize &shown, Qt::AspectRatioMode fit)
{
    if (!shown.isValid() || shown.isEmpty())
        return size;
    const QSize scaled
        = size.scaled(shown, fit == Qt::KeepAspectRatio ? Qt::KeepAspectRatio : Qt::KeepAspectRatioByExpanding)
              .expandedTo(QSize(1, 1));
    return scaled.width() < size.width() ? scaled : size;
}

// What decoding takes here, in nanoseconds: decoded is the size the decoder
// puts out (libjpeg's eighth; the whole picture for other formats), target
// the size kept.
qint64 estimatedDecodeNs(bool jpeg, bool progressive, const QSize &size, qint64 bytes, const QSize &decoded,
                         const QSize &target)
{
    double ns = 0;
    if (jpeg) {
        ns = kJpegNsPerByte * double(bytes)
            + (progressive ? kProgressiveNsPerPixel : kBaselineNsPerPixel) * double(pixels(size))
            + kJpegOutputNsPerPixel * double(pixels(decoded));
    } else {
        ns = kWholeDecodeNsPerPixel * double(pixels(decoded));
    }
    if (decoded != target)
        ns += kScaleNsPerPixel * double(pixels(decoded));
    return qint64(ns);
}

bool withinBudget(qint64 ns)
{
    return ns <= OutsidePicture::kDecodeBudgetMs * 1000 * 1000;
}

} // namespace

OutsidePicture::Check OutsidePicture::checkHeader(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return NotAPicture;
    QByteArray format;
    QSize size;
    {
        QImageReader reader(&file);
        reader.setDecideFormatFromContent(true);
        if (!reader.canRead())
            return NotAPicture;
        format = reader.format();
        size = reader.size();
    }
    if (!size.isValid() || size.isEmpty())
        return NotAPicture;
    if (pixels(size) > kMaxPixels)
        return TooLarge;
    // At the least it will be decoded to be checked, at an eighth.
    JpegFrame frame;
    const bool jpeg = format == "jpeg" || format == "jpg";
    if (jpeg && !readJpegFrame(&file, &frame))
        return NotAPicture;
    const QSize decoded = jpeg ? jpegOutput(size, 8) : size;
    if (!withinBudget(estimatedDecodeNs(jpeg, frame.progressive, size, file.size(), decoded, decoded)))
        return TooSlow;
    return Ok;
}

OutsidePicture::Check OutsidePicture::decode(const QString &path, QImage *image, const QSize &shown,
                                             Qt::AspectRatioMode fit, Pace pace)
{
    if (image)
        *image = QImage();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return NotAPicture;
    return decodeDevice(&file, image, shown, fit, pace);
}

OutsidePicture::Check OutsidePicture::decodeData(const QByteArray &data, QImage *image, const QSize &shown,
                                                 Qt::AspectRatioMode fit, Pace pace)
{
    if (image)
        *image = QImage();
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return NotAPicture;
    return decodeDevice(&buffer, image, shown, fit, pace);
}

int OutsidePicture::decodesOnMainThread()
{
    return g_mainThreadDecodes.load();
}

OutsidePicture::Check OutsidePicture::decodeDevice(QIODevice *device, QImage *image, const QSize &shown,
                                                   Qt::AspectRatioMode fit, Pace pace)
{
    if (QCoreApplication *app = QCoreApplication::instance(); app && QThread::currentThread() == app->thread())
        ++g_mainThreadDecodes;
    QByteArray format;
    QSize size;
    {
        QImageReader reader(device);
        reader.setDecideFormatFromContent(true);
        if (!reader.canRead())
            return NotAPicture;
        format = reader.format();
        size = reader.size();
    }
    if (!size.isValid() || size.isEmpty())
        return NotAPicture;
    if (pixels(size) > kMaxPixels)
        return TooLarge;

    const QSize target = image ? targetSize(size, shown, fit) : QSize(1, 1);
    if (format == "jpeg" || format == "jpg") {
        JpegFrame frame;
        if (!readJpegFrame(device, &frame))
            return NotAPicture;
        const int denom = jpegDenominator(size, target);
        const QSize output = jpegOutput(size, denom);
        // Without a picture to keep, the rows go to one line and are not scaled.
        const QSize kept = image ? target : output;
        if (pace == Quick && !withinBudget(estimatedDecodeNs(true, frame.progressive, size, device->size(), output, kept)))
            return TooSlow;
        device->seek(0);
        QImage decoded;
        const Check check = jpegDecode(device->readAll(), denom, image ? &decoded : nullptr);
        if (check != Ok)
            return check;
        if (image) {
            *image = decoded.size() == target
                ? std::move(decoded)
                : decoded.scaled(target, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        }
        return Ok;
    }

    // Qt reads the whole of other formats, whatever the size asked.
    if (pace == Quick && !withinBudget(estimatedDecodeNs(false, false, size, device->size(), size, target)))
        return TooSlow;
    // Qt's reader fills a cut PNG with grey and reports success; the end of
    // the file tells whether it was all there.
    if (format == "png" && !pngComplete(device))
        return Incomplete;
    device->seek(0);
    QImageReader reader(device, format);
    if (target != size)
        reader.setScaledSize(target);
    QImage decoded = reader.read();
    if (decoded.isNull())
        return Incomplete;
    if (image)
        *image = std::move(decoded);
    return Ok;
}
