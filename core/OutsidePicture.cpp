#include "OutsidePicture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>
#include <jerror.h>

namespace {

constexpr qint64 kTailBytes = 64 * 1024;

// Error handling of libjpeg: an error jumps back, and a warning that data is
// missing (the file ends, or a marker comes where scan data should) marks
// the picture as cut short. Qt's reader fills such a picture with grey and
// reports success.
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

// Decodes every scan at an eighth of the size, which reads all the data
// while keeping the rows small.
bool jpegComplete(const QByteArray &data)
{
    jpeg_decompress_struct info;
    JpegCheckError error;
    info.err = jpeg_std_error(&error.manager);
    error.manager.error_exit = jpegError;
    error.manager.emit_message = jpegMessage;
    jpeg_create_decompress(&info);
    // Only what libjpeg owns changes between the jump point and a jump, so
    // that nothing of ours is left in an undefined state.
    volatile bool whole = false;
    if (setjmp(error.jump) == 0) {
        jpeg_mem_src(&info, reinterpret_cast<const unsigned char *>(data.constData()),
                     static_cast<unsigned long>(data.size()));
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK
            && qint64(info.image_width) * info.image_height <= OutsidePicture::kMaxPixels) {
            info.scale_num = 1;
            info.scale_denom = 8;
            info.dct_method = JDCT_IFAST;
            info.do_fancy_upsampling = FALSE;
            jpeg_start_decompress(&info);
            JSAMPARRAY rows = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                        info.output_width * JDIMENSION(info.output_components), 1);
            while (info.output_scanline < info.output_height && !error.cut)
                jpeg_read_scanlines(&info, rows, 1);
            if (!error.cut)
                jpeg_finish_decompress(&info);
            whole = !error.cut;
        }
    }
    jpeg_destroy_decompress(&info);
    return whole;
}

bool pngComplete(QIODevice *device)
{
    if (device->size() < 12)
        return false;
    device->seek(qMax<qint64>(0, device->size() - kTailBytes));
    return device->read(kTailBytes).contains(QByteArray("IEND", 4));
}

// The readers of Qt fill a cut JPEG or PNG with grey and report success; the
// end of the file tells whether it was all there.
bool complete(const QByteArray &format, QIODevice *device)
{
    if (format == "jpeg" || format == "jpg") {
        device->seek(0);
        return jpegComplete(device->readAll());
    }
    if (format == "png")
        return pngComplete(device);
    return true;
}

} // namespace

OutsidePicture::Check OutsidePicture::checkHeader(const QString &path)
{
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return NotAPicture;
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    if (!reader.canRead())
        return NotAPicture;
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty())
        return NotAPicture;
    if (qint64(size.width()) * size.height() > kMaxPixels)
        return TooLarge;
    return Ok;
}

OutsidePicture::Check OutsidePicture::decode(const QString &path, QImage *image, const QSize &shown)
{
    if (image)
        *image = QImage();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly))
        return NotAPicture;
    return decodeDevice(&file, image, shown);
}

OutsidePicture::Check OutsidePicture::decodeData(const QByteArray &data, QImage *image, const QSize &shown)
{
    if (image)
        *image = QImage();
    QBuffer buffer;
    buffer.setData(data);
    if (!buffer.open(QIODevice::ReadOnly))
        return NotAPicture;
    return decodeDevice(&buffer, image, shown);
}

OutsidePicture::Check OutsidePicture::decodeDevice(QIODevice *device, QImage *image, const QSize &shown)
{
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
    if (qint64(size.width()) * size.height() > kMaxPixels)
        return TooLarge;
    if (!complete(format, device))
        return Incomplete;

    device->seek(0);
    QImageReader reader(device, format);
    if (shown.isValid() && !shown.isEmpty() && (size.width() > shown.width() || size.height() > shown.height()))
        reader.setScaledSize(size.scaled(shown, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
    QImage decoded = reader.read();
    if (decoded.isNull())
        return Incomplete;
    if (image)
        *image = std::move(decoded);
    return Ok;
}
