#pragma once

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QHash>
#include <QPair>
#include <QImage>
#include <QPainter>
#include <QSize>
#include <QString>
#include <QTest>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <jpeglib.h>

// Pictures as outsiders send them: whole ones, small files declaring huge
// sizes, and files cut short.
namespace OutsidePictures {

// A picture of that size with some detail, so that its data is long.
inline QByteArray encoded(const QSize &size, const char *format, int quality = -1)
{
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb((x * 7 + y * 3) & 0xFF, (x * y) & 0xFF, (x ^ y) & 0xFF));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format, quality);
    return bytes;
}

inline QByteArray jpeg(const QSize &size = QSize(120, 90), int quality = 90)
{
    return encoded(size, "JPEG", quality);
}

// A small whole JPEG whose frame header declares another size: what a
// decoder would allocate for before it notices the data is missing.
inline QByteArray jpegDeclaring(const QSize &declared)
{
    QByteArray bytes = jpeg(QSize(16, 16));
    for (int i = 0; i + 8 < bytes.size(); ++i) {
        const uchar marker = uchar(bytes[i + 1]);
        if (uchar(bytes[i]) == 0xFF && (marker == 0xC0 || marker == 0xC1 || marker == 0xC2)) {
            bytes[i + 5] = char(declared.height() >> 8);
            bytes[i + 6] = char(declared.height() & 0xFF);
            bytes[i + 7] = char(declared.width() >> 8);
            bytes[i + 8] = char(declared.width() & 0xFF);
            break;
        }
    }
    return bytes;
}

// A large picture of little detail, so small on disk, in grey: what a
// decoder must still go through pixel by pixel.
inline QImage plain(const QSize &size)
{
    QImage image(size, QImage::Format_Grayscale8);
    for (int y = 0; y < size.height(); ++y)
        std::memset(image.scanLine(y), 64 + (y / 64) % 128, size_t(size.width()));
    return image;
}

// A grey JPEG whose scans are progressive: its decoder keeps the
// coefficients of the whole picture whatever the size asked. Written from
// its coefficients (bands of grey, no detail); made once a size.
inline QByteArray progressiveJpeg(const QSize &size)
{
    static QHash<QPair<int, int>, QByteArray> made;
    const QPair<int, int> key(size.width(), size.height());
    if (made.contains(key))
        return made.value(key);
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = 1;
    info.in_color_space = JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    jpeg_simple_progression(&info);
    const JDIMENSION columns = JDIMENSION((size.width() + 7) / 8);
    const JDIMENSION rows = JDIMENSION((size.height() + 7) / 8);
    jvirt_barray_ptr blocks[1] = {(*info.mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(&info),
                                                                     JPOOL_IMAGE, TRUE, columns, rows, 1)};
    jpeg_write_coefficients(&info, blocks);
    for (JDIMENSION row = 0; row < rows; ++row) {
        JBLOCKARRAY line = (*info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&info), blocks[0], row, 1, TRUE);
        for (JDIMENSION column = 0; column < columns; ++column) {
            std::memset(line[0][column], 0, sizeof(JBLOCK));
            line[0][column][0] = JCOEF(int(row / 8 % 16) * 8 - 64);
        }
    }
    jpeg_finish_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char *>(out), int(outSize));
    jpeg_destroy_compress(&info);
    free(out);
    made.insert(key, bytes);
    return bytes;
}

// A baseline JPEG of that size, little detail.
inline QByteArray plainJpeg(const QSize &size)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    plain(size).save(&buffer, "JPEG");
    return bytes;
}

// The first third of a whole JPEG.
inline QByteArray cutJpeg()
{
    const QByteArray whole = jpeg(QSize(200, 150));
    return whole.left(whole.size() / 3);
}

// Rows for a place that shows pictures devices send: a large whole one is
// shown, a progressive one too slow to decode and one cut short are not.
inline void shownOrRefusedRows(const QSize &large)
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    QTest::newRow(qPrintable(QStringLiteral("%1 x %2").arg(large.width()).arg(large.height())))
        << plainJpeg(large) << true;
    QTest::newRow("progressive 8000 x 8000") << progressiveJpeg(QSize(8000, 8000)) << false;
    QTest::newRow("cut to a third") << cutJpeg() << false;
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace OutsidePictures
