#include "OutsidePicture.h"

#include "CoreLog.h"
#include "DecodeMemory.h"
#include "OutsideFile.h"
#include "RowReducer.h"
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
#include <cstdlib>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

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
    CpuBudget(qint64 beganNs, int ms)
        : m_end(beganNs + qint64(ms) * 1000 * 1000)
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
    bool tooLarge = false;
};

JpegGuard *guardOf(j_common_ptr info)
{
    return reinterpret_cast<JpegGuard *>(reinterpret_cast<char *>(info->err) - offsetof(JpegGuard, error));
}

void jpegError(j_common_ptr info)
{
    JpegGuard *guard = guardOf(info);
    const int code = guard->error.msg_code;
    if (code == JERR_OUT_OF_MEMORY || code == JERR_NO_BACKING_STORE)
        guard->tooLarge = true;
    std::longjmp(guard->jump, 1);
}

// The decode ends where the data does: libjpeg would go on over every block
// of the picture with nothing to put in them.
void jpegMessage(j_common_ptr info, int level)
{
    JpegGuard *guard = guardOf(info);
    if (level < 0 && (guard->error.msg_code == JWRN_JPEG_EOF || guard->error.msg_code == JWRN_HIT_MARKER)) {
        guard->cut = true;
        std::longjmp(guard->jump, 1);
    }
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

// What libjpeg holds for a picture once its header is read: a picture of
// several scans keeps every coefficient of the whole picture until its last
// scan, whatever size it is put out at; then a few rows of each component.
qint64 jpegLibraryBytes(const jpeg_decompress_struct &info)
{
    qint64 bytes = 4LL * 1024 * 1024;
    const bool wholeFile = jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&info)) || info.buffered_image;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info &component = info.comp_info[c];
        if (wholeFile)
            bytes += qint64(component.width_in_blocks) * component.height_in_blocks * qint64(sizeof(JBLOCK));
    }
    bytes += qint64(info.image_width) * info.num_components * info.max_v_samp_factor * DCTSIZE * 4;
    return bytes;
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

void greyRowToRgb(const uchar *row, QRgb *out, int width)
{
    for (int x = 0; x < width; ++x)
        out[x] = qRgb(row[x], row[x], row[x]);
}

// One pass over the whole file, scaled by libjpeg so that it still covers
// target and brought down to target as its rows come: tells whether it is
// whole and, when image is given, keeps what it decoded. Only what libjpeg
// owns and the bytes of rows change between a jump point and a jump, so that
// no object of ours is left in an undefined state.
OutsidePicture::Check jpegDecode(const QByteArray &data, const QSize &target, const CpuBudget &budget,
                                 DecodeMemory *memory, QImage *image)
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
    qint64 libraryBytes = 0;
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
            libraryBytes = jpegLibraryBytes(info);
        }
    }
    if (output.isEmpty()) {
        jpeg_destroy_decompress(&info);
        return guard.tooSlow ? OutsidePicture::TooSlow : OutsidePicture::Incomplete;
    }
    // Without a picture to keep, rows go to one scratch line.
    const bool keep = image != nullptr;
    const QSize kept = target.boundedTo(output);
    const qint64 rowBytes = qint64(output.width()) * 4;
    if (!memory->reserve(libraryBytes + 2 * rowBytes + (keep ? RowReducer::bytesFor(output, kept, false) : 0))) {
        jpeg_destroy_decompress(&info);
        return OutsidePicture::TooLarge;
    }
    info.mem->max_memory_to_use = long(libraryBytes);
    std::unique_ptr<RowReducer> reducer;
    if (keep) {
        reducer.reset(new RowReducer(output, kept, false, false));
        if (!reducer->isValid()) {
            jpeg_destroy_decompress(&info);
            return OutsidePicture::TooLarge;
        }
    }
    std::vector<uchar> line(static_cast<size_t>(rowBytes));
    std::vector<QRgb> grey(space == JCS_GRAYSCALE && keep ? size_t(output.width()) : 0);
    uchar *const bits = line.data();
    volatile bool whole = false;
    if (setjmp(guard.jump) == 0) {
        jpeg_start_decompress(&info);
        while (info.output_scanline < info.output_height && !guard.cut) {
            JSAMPROW row = bits;
            const int y = int(info.output_scanline);
            if (jpeg_read_scanlines(&info, &row, 1) != 1 || !keep)
                continue;
            if (space == JCS_GRAYSCALE) {
                greyRowToRgb(bits, grey.data(), output.width());
                reducer->addRow(y, grey.data());
                continue;
            }
            if (space == JCS_CMYK)
                cmykRowToRgb(bits, output.width());
            reducer->addRow(y, reinterpret_cast<const QRgb *>(bits));
        }
        if (!guard.cut)
            jpeg_finish_decompress(&info);
        whole = !guard.cut;
    }
    jpeg_destroy_decompress(&info);
    if (guard.tooSlow)
        return OutsidePicture::TooSlow;
    if (guard.tooLarge)
        return OutsidePicture::TooLarge;
    if (!whole)
        return OutsidePicture::Incomplete;
    if (keep)
        *image = reducer->take();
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
    // The most libpng may allocate at once: no chunk is longer than the
    // file, and only once the decode has its memory, a row of pixels.
    qint64 mostBytes = 1024 * 1024;
    OutsidePicture::Check stop = OutsidePicture::Incomplete;
};

// libpng clears what it allocates for a chunk, so a chunk declaring a
// gigabyte in a file of a few bytes costs seconds before its first read
// finds the data missing; it is refused room instead, and skipped.
png_voidp pngAllocate(png_structp png, png_alloc_size_t size)
{
    const auto *source = static_cast<const PngSource *>(png_get_mem_ptr(png));
    if (size > png_alloc_size_t(qMax<qint64>(source->mostBytes, source->data->size())))
        return nullptr;
    return std::malloc(size);
}

void pngFree(png_structp, png_voidp data)
{
    std::free(data);
}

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

// The picture in 8 bits a channel, as QImage lays out ARGB32 or RGB32, read
// row by row into one scratch line and brought down to target as the rows
// come. Interlaced pictures come pass by pass, each pass's rows holding
// every few pixels, and are put together in the kept picture. As with
// libjpeg, only what libpng owns and the bytes of rows change between a jump
// point and a jump.
OutsidePicture::Check pngDecode(const QByteArray &data, const QSize &target, const CpuBudget &budget,
                                DecodeMemory *memory, QImage *image)
{
    PngSource source;
    source.data = &data;
    source.budget = &budget;
    png_structp png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, nullptr, pngError, pngWarning, &source,
                                               pngAllocate, pngFree);
    if (!png)
        return OutsidePicture::NotAPicture;
    png_infop info = png_create_info_struct(png);
    if (!info) {
        png_destroy_read_struct(&png, nullptr, nullptr);
        return OutsidePicture::NotAPicture;
    }
    // Set between the jump point and a jump that may follow.
    volatile png_uint_32 width = 0;
    volatile png_uint_32 height = 0;
    volatile bool alpha = false;
    volatile bool interlaced = false;
    volatile bool readable = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        png_set_read_fn(png, &source, pngRead);
        png_set_read_status_fn(png, pngRow);
        png_read_info(png, info);
        width = png_get_image_width(png, info);
        height = png_get_image_height(png, info);
        const int type = png_get_color_type(png, info);
        const bool withAlpha = (type & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
        alpha = withAlpha;
        interlaced = png_get_interlace_type(png, info) == PNG_INTERLACE_ADAM7;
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
        readable = true;
    }
    if (!readable || width == 0 || height == 0 || width > 0x7FFFFFFF || height > 0x7FFFFFFF) {
        png_destroy_read_struct(&png, &info, nullptr);
        return source.stop;
    }
    const QSize size(static_cast<int>(width), static_cast<int>(height));
    const QSize kept = target.boundedTo(size);
    // libpng's two rows, at most 8 bytes a pixel and a little, its
    // inflater, our line.
    const qint64 rowBytes = qint64(width) * 8 + 4096;
    if (!memory->reserve(2 * rowBytes + 1024 * 1024 + qint64(width) * 4
                         + RowReducer::bytesFor(size, kept, interlaced))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return OutsidePicture::TooLarge;
    }
    source.mostBytes = qMax(source.mostBytes, rowBytes);
    if (setjmp(png_jmpbuf(png)) == 0) {
        // Passes are read as they are written, without libpng putting them
        // together in a picture of the whole size.
        png_read_update_info(png, info);
        readable = png_get_rowbytes(png, info) == size_t(png_get_image_width(png, info)) * 4;
    } else {
        readable = false;
    }
    if (!readable) {
        png_destroy_read_struct(&png, &info, nullptr);
        return source.stop;
    }
    RowReducer reducer(size, kept, interlaced, alpha);
    std::vector<QRgb> line(width);
    if (!reducer.isValid()) {
        png_destroy_read_struct(&png, &info, nullptr);
        return OutsidePicture::TooLarge;
    }
    // Passes of no pixels have no rows.
    source.maxRows = 0;
    for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
        if (!interlaced)
            source.maxRows = height;
        else if (PNG_PASS_COLS(width, pass) != 0)
            source.maxRows += PNG_PASS_ROWS(height, pass);
    }
    auto *const bits = reinterpret_cast<png_bytep>(line.data());
    volatile bool whole = false;
    if (setjmp(png_jmpbuf(png)) == 0) {
        for (int pass = 0; pass < (interlaced ? 7 : 1); ++pass) {
            const png_uint_32 columns = interlaced ? PNG_PASS_COLS(width, pass) : width;
            const png_uint_32 rows = interlaced ? PNG_PASS_ROWS(height, pass) : height;
            if (columns == 0 || rows == 0)
                continue;
            const int first = interlaced ? int(PNG_COL_FROM_PASS_COL(0, pass)) : 0;
            const int step = interlaced ? int(PNG_PASS_COL_OFFSET(pass)) : 1;
            for (png_uint_32 r = 0; r < rows; ++r) {
                png_read_row(png, bits, nullptr);
                const int y = int(interlaced ? PNG_ROW_FROM_PASS_ROW(r, pass) : r);
                reducer.addRow(y, line.data(), first, step, int(columns));
            }
        }
        png_read_end(png, nullptr);
        whole = true;
    }
    png_destroy_read_struct(&png, &info, nullptr);
    if (!whole)
        return source.stop;
    *image = reducer.take();
    return OutsidePicture::Ok;
}

// ---- BMP --------------------------------------------------------------------

// The pixel masks of a BMP of 16 or 32 bits a pixel: where each channel sits
// and how wide it is.
struct BmpChannel
{
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;
};

BmpChannel bmpChannel(quint32 mask)
{
    BmpChannel channel;
    channel.mask = mask;
    if (mask == 0)
        return channel;
    while (!(mask & 1)) {
        mask >>= 1;
        ++channel.shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++channel.bits;
    }
    return channel;
}

int bmpChannelValue(quint32 pixel, const BmpChannel &channel, int none)
{
    if (channel.bits == 0)
        return none;
    const quint32 value = (pixel & channel.mask) >> channel.shift;
    const quint32 most = (channel.bits >= 32 ? 0xFFFFFFFFu : (1u << channel.bits) - 1);
    return int((quint64(value) * 255 + most / 2) / most);
}

// A BMP's header, as far as its rows need it.
struct BmpLayout
{
    int width = 0;
    int height = 0;
    bool topDown = false;
    int depth = 0;
    quint32 compression = 0;
    qsizetype rowsAt = 0;
    QVector<QRgb> palette;
    BmpChannel red, green, blue, alpha;
};

enum BmpCompression : quint32 { BmpPlain = 0, BmpRle8 = 1, BmpRle4 = 2, BmpFields = 3, BmpAlphaFields = 6 };

bool bmpLayout(const QByteArray &data, BmpLayout *layout)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const auto le16 = [bytes](qsizetype at) { return qFromLittleEndian<quint16>(bytes + at); };
    const auto le32 = [bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes + at); };
    if (data.size() < 26 || !data.startsWith("BM"))
        return false;
    const quint32 headerSize = le32(14);
    if (headerSize < 12 || qint64(headerSize) + 14 > data.size())
        return false;
    layout->rowsAt = qsizetype(le32(10));
    int paletteEntry = 4;
    if (headerSize == 12) {
        layout->width = le16(18);
        layout->height = le16(20);
        layout->depth = le16(24);
        paletteEntry = 3;
    } else {
        if (headerSize < 40)
            return false;
        layout->width = int(le32(18));
        const qint32 height = qint32(le32(22));
        layout->topDown = height < 0;
        layout->height = height == std::numeric_limits<qint32>::min() ? 0 : qAbs(height);
        layout->depth = le16(28);
        layout->compression = le32(30);
    }
    if (layout->width <= 0 || layout->height <= 0)
        return false;
    qsizetype at = 14 + qsizetype(headerSize);
    const quint32 compression = layout->compression;
    if (compression == BmpFields || compression == BmpAlphaFields) {
        if (layout->depth != 16 && layout->depth != 32)
            return false;
        // Masks follow a short header, or lie within a longer one.
        const qsizetype masksAt = headerSize >= 52 ? 54 : at;
        const int count = compression == BmpAlphaFields || headerSize >= 56 ? 4 : 3;
        if (masksAt + 4 * count > data.size())
            return false;
        layout->red = bmpChannel(le32(masksAt));
        layout->green = bmpChannel(le32(masksAt + 4));
        layout->blue = bmpChannel(le32(masksAt + 8));
        if (count == 4)
            layout->alpha = bmpChannel(le32(masksAt + 12));
        if (headerSize < 52)
            at += 4 * count;
    } else if (compression == BmpPlain && (layout->depth == 16 || layout->depth == 32)) {
        const bool wide = layout->depth == 32;
        layout->red = bmpChannel(wide ? 0x00FF0000u : 0x7C00u);
        layout->green = bmpChannel(wide ? 0x0000FF00u : 0x03E0u);
        layout->blue = bmpChannel(wide ? 0x000000FFu : 0x001Fu);
    } else if (!(compression == BmpPlain && (layout->depth == 1 || layout->depth == 4 || layout->depth == 8
                                             || layout->depth == 24))
               && !(compression == BmpRle8 && layout->depth == 8)
               && !(compression == BmpRle4 && layout->depth == 4)) {
        return false;
    }
    if (layout->depth <= 8) {
        const quint32 used = headerSize >= 40 ? le32(46) : 0;
        const int colours = used == 0 || used > (1u << layout->depth) ? 1 << layout->depth : int(used);
        layout->palette.fill(qRgb(0, 0, 0), 1 << layout->depth);
        for (int i = 0; i < colours && at + paletteEntry * (i + 1) <= data.size(); ++i) {
            const uchar *entry = bytes + at + paletteEntry * i;
            layout->palette[i] = qRgb(entry[2], entry[1], entry[0]);
        }
    }
    return layout->rowsAt > 0 && layout->rowsAt <= data.size();
}

// Rows read from the file one at a time, whichever way they are stored, and
// given to the reducer as they come.
class BmpRows
{
public:
    BmpRows(const BmpLayout &layout, RowReducer *reducer)
        : m_layout(layout)
        , m_reducer(reducer)
        , m_line(size_t(layout.width), layout.palette.isEmpty() ? 0 : layout.palette.at(0))
    {
    }
    QRgb *line() { return m_line.data(); }
    // Row n in the order of the file.
    void put(int n)
    {
        m_reducer->addRow(m_layout.topDown ? n : m_layout.height - 1 - n, m_line.data());
    }
    void clear() { std::fill(m_line.begin(), m_line.end(), m_layout.palette.isEmpty() ? 0 : m_layout.palette.at(0)); }

private:
    const BmpLayout &m_layout;
    RowReducer *m_reducer;
    std::vector<QRgb> m_line;
};

OutsidePicture::Check bmpPlainRows(const QByteArray &data, const BmpLayout &layout, const CpuBudget &budget,
                                   BmpRows *rows)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype stride = ((qsizetype(layout.width) * layout.depth + 31) / 32) * 4;
    if (qint64(layout.rowsAt) + qint64(stride) * layout.height > data.size())
        return OutsidePicture::Incomplete;
    for (int n = 0; n < layout.height; ++n) {
        if (n % 16 == 0 && budget.spent())
            return OutsidePicture::TooSlow;
        const uchar *in = bytes + layout.rowsAt + stride * n;
        QRgb *out = rows->line();
        for (int x = 0; x < layout.width; ++x) {
            switch (layout.depth) {
            case 1:
            case 4:
            case 8: {
                const int bit = x * layout.depth;
                const int index = (in[bit / 8] >> (8 - layout.depth - bit % 8)) & ((1 << layout.depth) - 1);
                out[x] = layout.palette.at(index);
                break;
            }
            case 24:
                out[x] = qRgb(in[3 * x + 2], in[3 * x + 1], in[3 * x]);
                break;
            default: {
                const quint32 pixel = layout.depth == 16 ? qFromLittleEndian<quint16>(in + 2 * x)
                                                         : qFromLittleEndian<quint32>(in + 4 * x);
                out[x] = qRgba(bmpChannelValue(pixel, layout.red, 0), bmpChannelValue(pixel, layout.green, 0),
                               bmpChannelValue(pixel, layout.blue, 0), bmpChannelValue(pixel, layout.alpha, 255));
                break;
            }
            }
        }
        rows->put(n);
    }
    return OutsidePicture::Ok;
}

// Runs of one or two colours, literal stretches, ends of rows and jumps
// ahead. A picture whose data stops before its last row is not whole: its
// end is where the data ends, not after the rows it declares.
OutsidePicture::Check bmpRunRows(const QByteArray &data, const BmpLayout &layout, const CpuBudget &budget,
                                 BmpRows *rows)
{
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    const qsizetype end = data.size();
    const bool four = layout.compression == BmpRle4;
    qsizetype at = layout.rowsAt;
    int n = 0;
    int x = 0;
    const auto colour = [&layout](int index) { return layout.palette.at(index & (layout.palette.size() - 1)); };
    const auto put = [&](int index) {
        if (x < layout.width)
            rows->line()[x] = colour(index);
        ++x;
    };
    const auto nextRow = [&]() {
        rows->put(n);
        rows->clear();
        ++n;
        x = 0;
        return n % 16 != 0 || !budget.spent();
    };
    while (n < layout.height) {
        if (at + 2 > end)
            return OutsidePicture::Incomplete;
        const int first = bytes[at];
        const int second = bytes[at + 1];
        at += 2;
        if (first > 0) {
            for (int i = 0; i < first; ++i)
                put(four ? (i % 2 ? second & 0x0F : second >> 4) : second);
            continue;
        }
        if (second == 0) {
            if (!nextRow())
                return OutsidePicture::TooSlow;
        } else if (second == 1) {
            // The end of the picture: whole only on its last row.
            if (n != layout.height - 1)
                return OutsidePicture::Incomplete;
            rows->put(n);
            return OutsidePicture::Ok;
        } else if (second == 2) {
            if (at + 2 > end)
                return OutsidePicture::Incomplete;
            const int right = bytes[at];
            const int down = bytes[at + 1];
            at += 2;
            for (int i = 0; i < down && n < layout.height; ++i) {
                const int column = x;
                if (!nextRow())
                    return OutsidePicture::TooSlow;
                x = column;
            }
            x += right;
        } else {
            const int count = second;
            const qsizetype length = four ? (count + 1) / 2 : count;
            if (at + length > end)
                return OutsidePicture::Incomplete;
            for (int i = 0; i < count; ++i)
                put(four ? (i % 2 ? bytes[at + i / 2] & 0x0F : bytes[at + i / 2] >> 4) : bytes[at + i]);
            at += (length + 1) & ~qsizetype(1);
        }
    }
    return OutsidePicture::Ok;
}

// BMP is read here rather than with Qt's reader, which makes the whole
// picture at its own size and cannot be stopped.
OutsidePicture::Check bmpDecode(const QByteArray &data, const QSize &target, const CpuBudget &budget,
                                DecodeMemory *memory, QImage *image)
{
    BmpLayout layout;
    if (!bmpLayout(data, &layout))
        return OutsidePicture::Incomplete;
    const QSize size(layout.width, layout.height);
    const QSize kept = target.boundedTo(size);
    const bool alpha = layout.alpha.bits > 0;
    if (!memory->reserve(qint64(layout.width) * 4 + RowReducer::bytesFor(size, kept, false)))
        return OutsidePicture::TooLarge;
    RowReducer reducer(size, kept, false, alpha);
    if (!reducer.isValid())
        return OutsidePicture::TooLarge;
    BmpRows rows(layout, &reducer);
    const bool runs = layout.compression == BmpRle8 || layout.compression == BmpRle4;
    const OutsidePicture::Check check
        = runs ? bmpRunRows(data, layout, budget, &rows) : bmpPlainRows(data, layout, budget, &rows);
    if (check == OutsidePicture::Ok)
        *image = reducer.take();
    return check;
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
                                                    : OutsidePicture::decodeCpuMs(pixels(size) + encoded));
    QImage decoded;
    {
        DecodeMemory memory;
        switch (format) {
        case Format::Jpeg:
            result.check = jpegDecode(data, target, budget, &memory, keep ? &decoded : nullptr);
            break;
        case Format::Png:
            result.check = pngDecode(data, target, budget, &memory, &decoded);
            break;
        case Format::Bmp:
            result.check = bmpDecode(data, target, budget, &memory, &decoded);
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
