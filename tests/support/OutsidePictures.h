#pragma once

#include "OutsidePicture.h"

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

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include <jpeglib.h>
#include <png.h>
#include <zlib.h>

// Pictures as outsiders send them: whole ones, photos as cameras and phones
// write them, small files declaring huge sizes, files cut short, and files
// crafted to cost a decoder far more than their size. Everything is made at
// run time, and the large ones once a program.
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

// An image in a format Qt writes.
inline QByteArray encodedImage(const QImage &image, const char *format)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

inline QByteArray jpeg(const QSize &size = QSize(120, 90), int quality = 90)
{
    return encoded(size, "JPEG", quality);
}

// A small whole JPEG whose frame header declares another size: what a
// decoder would allocate for before it notices the data is missing.
inline QByteArray jpegDeclaring(const QSize &declared, QByteArray bytes = QByteArray())
{
    if (bytes.isEmpty())
        bytes = jpeg(QSize(16, 16));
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

// A JPEG written from its coefficients (bands of grey, no detail, so quick
// to make at any size): progressive, or baseline; grey, or four components
// in print colours; Huffman or arithmetic coded.
inline QByteArray fromCoefficients(const QSize &size, bool progressive, bool cmyk = false, bool arithmetic = false)
{
    jpeg_compress_struct info;
    jpeg_error_mgr error;
    info.err = jpeg_std_error(&error);
    jpeg_create_compress(&info);
    unsigned char *out = nullptr;
    unsigned long outSize = 0;
    jpeg_mem_dest(&info, &out, &outSize);
    info.image_width = JDIMENSION(size.width());
    info.image_height = JDIMENSION(size.height());
    info.input_components = cmyk ? 4 : 1;
    info.in_color_space = cmyk ? JCS_CMYK : JCS_GRAYSCALE;
    jpeg_set_defaults(&info);
    if (cmyk) {
        jpeg_set_colorspace(&info, JCS_CMYK);
        for (int c = 0; c < 4; ++c)
            info.comp_info[c].h_samp_factor = info.comp_info[c].v_samp_factor = 1;
    }
    if (progressive)
        jpeg_simple_progression(&info);
    info.arith_code = arithmetic ? TRUE : FALSE;
    const JDIMENSION columns = JDIMENSION((size.width() + 7) / 8);
    const JDIMENSION rows = JDIMENSION((size.height() + 7) / 8);
    std::vector<jvirt_barray_ptr> blocks(size_t(info.num_components));
    for (auto &component : blocks)
        component = (*info.mem->request_virt_barray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE, TRUE,
                                                     columns, rows, 1);
    jpeg_write_coefficients(&info, blocks.data());
    for (JDIMENSION row = 0; row < rows; ++row) {
        for (jvirt_barray_ptr component : blocks) {
            JBLOCKARRAY line = (*info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&info), component,
                                                               row, 1, TRUE);
            for (JDIMENSION column = 0; column < columns; ++column) {
                std::memset(line[0][column], 0, sizeof(JBLOCK));
                line[0][column][0] = JCOEF(int(row / 8 % 16) * 8 - 64);
            }
        }
    }
    jpeg_finish_compress(&info);
    const QByteArray bytes(reinterpret_cast<const char *>(out), int(outSize));
    jpeg_destroy_compress(&info);
    free(out);
    return bytes;
}

// A grey progressive JPEG, made once a size.
inline QByteArray progressiveJpeg(const QSize &size)
{
    static QHash<QPair<int, int>, QByteArray> made;
    const QPair<int, int> key(size.width(), size.height());
    if (!made.contains(key))
        made.insert(key, fromCoefficients(size, true));
    return made.value(key);
}

// A progressive JPEG whose last scan comes again and again: small, yet each
// scan makes the decoder go over every block of the picture.
inline QByteArray repeatedScansJpeg(const QSize &size = QSize(2048, 2048), int repeats = 400)
{
    const QByteArray whole = progressiveJpeg(size);
    const int lastScan = whole.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const int end = whole.lastIndexOf(QByteArray("\xFF\xD9", 2));
    if (lastScan < 0 || end < lastScan)
        return QByteArray();
    const QByteArray scan = whole.mid(lastScan, end - lastScan);
    return whole.left(end) + scan.repeated(repeats) + whole.mid(end);
}

// The same progressive JPEG with its last scan repeated until it has that
// many scans: a file of a few hundred KB that makes a decoder go over every
// block of its picture again and again.
inline QByteArray withScans(const QByteArray &whole, int scans)
{
    const QByteArray marker("\xFF\xDA", 2);
    const int had = whole.count(marker);
    const int lastScan = whole.lastIndexOf(marker);
    const int end = whole.lastIndexOf(QByteArray("\xFF\xD9", 2));
    if (lastScan < 0 || end < lastScan || scans < had)
        return QByteArray();
    return whole.left(end) + whole.mid(lastScan, end - lastScan).repeated(scans - had) + whole.mid(end);
}

// A baseline JPEG of that size, little detail, made once a size.
inline QByteArray plainJpeg(const QSize &size)
{
    static QHash<QPair<int, int>, QByteArray> made;
    const QPair<int, int> key(size.width(), size.height());
    if (!made.contains(key)) {
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        plain(size).save(&buffer, "JPEG");
        made.insert(key, bytes);
    }
    return made.value(key);
}

// A photo of that size with detail all over, so that it is several
// megabytes as a camera's would be: rows cut from one strip of noise, made
// once a size.
inline QByteArray detailedJpeg(const QSize &size)
{
    static QHash<QPair<int, int>, QByteArray> made;
    const QPair<int, int> key(size.width(), size.height());
    if (!made.contains(key)) {
        QByteArray noise(size.width() * 3 * 2, Qt::Uninitialized);
        quint32 seed = 12345;
        for (char &byte : noise) {
            seed = seed * 1103515245u + 12345u;
            byte = char(seed >> 24);
        }
        QImage image(size, QImage::Format_RGB888);
        for (int y = 0; y < size.height(); ++y)
            std::memcpy(image.scanLine(y), noise.constData() + (y * 7) % (size.width() * 3), size_t(size.width()) * 3);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 90);
        made.insert(key, bytes);
    }
    return made.value(key);
}

// A PNG of that size written with libpng: bands of colour, or one grey, in 8
// or 16 bits a channel, with alpha or not, interlaced (seven passes) or not.
inline QByteArray png(const QSize &size, int depth = 8, bool alpha = false, bool interlaced = false, bool grey = false)
{
    QByteArray bytes;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    if (setjmp(png_jmpbuf(png))) {
        png_destroy_write_struct(&png, &info);
        return QByteArray();
    }
    png_set_write_fn(
        png, &bytes,
        [](png_structp p, png_bytep data, size_t length) {
            static_cast<QByteArray *>(png_get_io_ptr(p))->append(reinterpret_cast<const char *>(data), int(length));
        },
        nullptr);
    // Compressed hard, a large picture of grey bands is a few reads of its
    // data; colour pictures are made quicker.
    png_set_compression_level(png, grey ? 9 : 1);
    const int channels = (grey ? 1 : 3) + (alpha ? 1 : 0);
    png_set_IHDR(png, info, png_uint_32(size.width()), png_uint_32(size.height()), depth,
                 grey ? (alpha ? PNG_COLOR_TYPE_GRAY_ALPHA : PNG_COLOR_TYPE_GRAY)
                      : (alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB),
                 interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    const size_t rowBytes = size_t(size.width()) * size_t(channels) * size_t(depth / 8);
    std::vector<png_byte> row(rowBytes);
    const int passes = png_set_interlace_handling(png);
    for (int pass = 0; pass < passes; ++pass) {
        for (int y = 0; y < size.height(); ++y) {
            std::memset(row.data(), grey ? 128 : 64 + (y / 64) % 128, rowBytes);
            png_write_row(png, row.data());
        }
    }
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return bytes;
}

// A BMP of that size coded in runs of one colour: small on disk, yet every
// pixel is written by its reader. Or only the mark that ends its rows, where
// its first row should begin.
inline QByteArray runLengthBmp(const QSize &size, bool endMarkOnly = false)
{
    QByteArray rows;
    for (int y = 0; y < size.height() && !endMarkOnly; ++y) {
        for (int left = size.width(); left > 0; left -= 255) {
            rows.append(char(qMin(left, 255)));
            rows.append(char(y % 256));
        }
        rows.append('\0').append('\0');
    }
    rows.append('\0').append('\1');
    QByteArray palette;
    for (int i = 0; i < 256; ++i)
        palette.append(char(i)).append(char(i)).append(char(255 - i)).append('\0');
    const auto le32 = [](quint32 v) {
        return QByteArray(1, char(v)) + char(v >> 8) + char(v >> 16) + char(v >> 24);
    };
    const quint32 offset = 14 + 40 + quint32(palette.size());
    QByteArray bytes("BM");
    bytes += le32(offset + quint32(rows.size())) + le32(0) + le32(offset);
    bytes += le32(40) + le32(quint32(size.width())) + le32(quint32(size.height()));
    bytes += QByteArray("\x01\x00\x08\x00", 4) + le32(1) + le32(quint32(rows.size()));
    bytes += le32(2835) + le32(2835) + le32(256) + le32(0);
    return bytes + palette + rows;
}

// A PNG chunk with its length and check sum.
inline QByteArray pngChunk(const QByteArray &type, const QByteArray &data)
{
    const auto be32 = [](quint32 v) {
        return QByteArray(1, char(v >> 24)) + char(v >> 16) + char(v >> 8) + char(v);
    };
    const QByteArray body = type + data;
    return be32(quint32(data.size())) + body
        + be32(quint32(crc32(0, reinterpret_cast<const Bytef *>(body.constData()), uInt(body.size()))));
}

// The start of a PNG: its signature and a header for a small colour picture.
inline QByteArray pngStart()
{
    return QByteArray("\x89PNG\r\n\x1A\n", 8)
        + pngChunk("IHDR", QByteArray("\0\0\0\x10\0\0\0\x10\x08\x02\0\0\0", 13));
}

// A small PNG whose one chunk of that type declares length bytes, and ends
// a few bytes later.
inline QByteArray pngDeclaringChunk(const QByteArray &type, quint32 length)
{
    const QByteArray head = QByteArray(1, char(length >> 24)) + char(length >> 16) + char(length >> 8)
        + char(length) + type;
    return pngStart() + head + QByteArray("Comment\0abc", 12);
}

// A small PNG with that many empty chunks a decoder must skip before its
// rows, which never come.
inline QByteArray pngWithEmptyChunks(int count)
{
    return pngStart() + pngChunk("juNk", QByteArray()).repeated(count);
}

// A JPEG cut right after the header of its first scan.
inline QByteArray cutAfterFirstScanHeader(const QByteArray &whole)
{
    const int scan = whole.indexOf(QByteArray("\xFF\xDA", 2));
    if (scan < 0 || scan + 4 > whole.size())
        return QByteArray();
    const int length = (uchar(whole[scan + 2]) << 8) | uchar(whole[scan + 3]);
    return whole.left(scan + 2 + length);
}

// The first third of a whole JPEG.
inline QByteArray cutJpeg()
{
    const QByteArray whole = jpeg(QSize(200, 150));
    return whole.left(whole.size() / 3);
}

// Photos as cameras and phones write them, and what no photo is: every place
// an operator picks a photo takes the first ones and refuses the others with
// the reason.
inline void photoRows()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("expected");
    const QSize eight(3264, 2448);
    const QSize twelve(4000, 3000);
    const QSize fifty(8192, 6144);
    QTest::newRow("8 Mpx baseline JPEG") << plainJpeg(eight) << int(OutsidePicture::Ok);
    QTest::newRow("8 Mpx progressive JPEG") << progressiveJpeg(eight) << int(OutsidePicture::Ok);
    QTest::newRow("12 Mpx baseline JPEG") << plainJpeg(twelve) << int(OutsidePicture::Ok);
    QTest::newRow("12 Mpx progressive JPEG") << progressiveJpeg(twelve) << int(OutsidePicture::Ok);
    QTest::newRow("12 Mpx JPEG of detail, several MB") << detailedJpeg(twelve) << int(OutsidePicture::Ok);
    QTest::newRow("50 Mpx baseline JPEG") << plainJpeg(fifty) << int(OutsidePicture::Ok);
    QTest::newRow("50 Mpx progressive JPEG") << progressiveJpeg(fifty) << int(OutsidePicture::Ok);
    static const QByteArray sixteen = png(QSize(4096, 4096));
    QTest::newRow("16 Mpx PNG") << sixteen << int(OutsidePicture::Ok);
    QTest::newRow("JPEG cut to a third") << cutJpeg() << int(OutsidePicture::Incomplete);
    QTest::newRow("JPEG over 64 Mpx") << jpegDeclaring(QSize(8200, 8200)) << int(OutsidePicture::TooLarge);
    QTest::newRow("last scan repeated 400 times")
        << repeatedScansJpeg() << int(OutsidePicture::TooSlow);
}

// Rows for a place that shows pictures devices send: a large whole one is
// shown; one whose scans never end, and one cut short, are not.
inline void shownOrRefusedRows(const QSize &large)
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    QTest::newRow(qPrintable(QStringLiteral("%1 x %2").arg(large.width()).arg(large.height())))
        << plainJpeg(large) << true;
    QTest::newRow("last scan repeated 400 times") << repeatedScansJpeg() << false;
    QTest::newRow("cut to a third") << cutJpeg() << false;
}

// A whole JPEG with an Exif segment right after its start marker, as
// cameras and phones write it, naming the orientation the picture is shown
// in (1 to 8), in big-endian or little-endian order.
inline QByteArray withOrientation(const QByteArray &jpeg, int orientation, bool bigEndian = false)
{
    QByteArray tiff;
    const auto put = [&tiff, bigEndian](quint32 value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            const int shift = bigEndian ? 8 * (bytes - 1 - i) : 8 * i;
            tiff.append(char((value >> shift) & 0xFF));
        }
    };
    tiff.append(bigEndian ? "MM" : "II");
    put(42, 2);
    put(8, 4);
    // Two entries, the camera's make before the orientation, and no next
    // directory.
    put(2, 2);
    put(0x010F, 2);
    put(2, 2);
    put(4, 4);
    tiff.append("Cam", 4);
    put(0x0112, 2);
    put(3, 2);
    put(1, 4);
    put(quint32(orientation), 2);
    put(0, 2);
    put(0, 4);
    const QByteArray body = QByteArray("Exif\0\0", 6) + tiff;
    const int length = body.size() + 2;
    const QByteArray segment = QByteArray("\xFF\xE1", 2) + char(length >> 8) + char(length & 0xFF) + body;
    return jpeg.left(2) + segment + jpeg.mid(2);
}

// A photo whose left half is red and right half blue, so that which way it
// stands shows at a glance.
inline QByteArray halvesJpeg(const QSize &size = QSize(64, 48))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QPainter painter(&image);
    painter.fillRect(QRect(0, 0, size.width() / 2, size.height()), Qt::red);
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 95);
    return bytes;
}

// Whether a picture made from halvesJpeg stands upright after a quarter
// turn clockwise (orientation 6): taller than wide, red above and blue
// below.
inline bool redAboveBlue(const QImage &image)
{
    if (image.isNull() || image.height() <= image.width())
        return false;
    const QColor top = image.pixelColor(image.width() / 2, image.height() / 4);
    const QColor bottom = image.pixelColor(image.width() / 2, image.height() * 3 / 4);
    return top.red() > 200 && top.blue() < 60 && bottom.blue() > 200 && bottom.red() < 60;
}

inline bool write(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

} // namespace OutsidePictures
