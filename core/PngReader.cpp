#include "PngReader.h"

#include "CpuBudget.h"
#include "DecodeMemory.h"
#include "PictureSource.h"
#include "RowReducer.h"

#include <QIODevice>
#include <QtEndian>

#include <csetjmp>
#include <cstdlib>
#include <vector>

#include <png.h>

namespace {

// What libpng reads from, and why it stopped: the read function and the row
// callback check the budget, so that neither many chunks nor many rows
// (interlaced pictures read every row once per pass) outlast it.
struct PngSource
{
    PictureSource *bytes = nullptr;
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
    if (size > png_alloc_size_t(qMax<qint64>(source->mostBytes, source->bytes->size())))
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
    if (!source->bytes->read(out, qint64(length)))
        pngStop(png, source, OutsidePicture::Incomplete);
}

void pngRow(png_structp png, png_uint_32, int)
{
    auto *source = static_cast<PngSource *>(png_get_io_ptr(png));
    ++source->rows;
    if (source->rows > source->maxRows)
        pngStop(png, source, OutsidePicture::Incomplete);
    if (source->budget->spent())
        pngStop(png, source, OutsidePicture::TooSlow);
}

// The signature and the header chunk that must follow it.
constexpr int kPngHeadBytes = 8 + 8 + 13;

// The one reading of a PNG's header, for the size checked and the rows
// decoded alike: the signature, then IHDR first, of its own length and with
// values the format allows. QSize() for anything else.
QSize pngHeader(const QByteArray &head)
{
    if (head.size() < kPngHeadBytes || !head.startsWith("\x89PNG\r\n\x1A\n")
        || qFromBigEndian<quint32>(head.constData() + 8) != 13 || head.mid(12, 4) != "IHDR")
        return QSize();
    const auto *field = reinterpret_cast<const uchar *>(head.constData()) + 16;
    const quint32 width = qFromBigEndian<quint32>(field);
    const quint32 height = qFromBigEndian<quint32>(field + 4);
    const int depth = field[8];
    const int type = field[9];
    bool known = false;
    switch (type) {
    case 0:
        known = depth == 1 || depth == 2 || depth == 4 || depth == 8 || depth == 16;
        break;
    case 3:
        known = depth == 1 || depth == 2 || depth == 4 || depth == 8;
        break;
    case 2:
    case 4:
    case 6:
        known = depth == 8 || depth == 16;
        break;
    default:
        break;
    }
    if (!known || field[10] != 0 || field[11] != 0 || field[12] > 1 || width == 0 || height == 0
        || width > 0x7FFFFFFF || height > 0x7FFFFFFF)
        return QSize();
    return QSize(int(width), int(height));
}

} // namespace

QSize PngReader::size(QIODevice *device)
{
    if (!device->seek(0))
        return QSize();
    return pngHeader(device->read(kPngHeadBytes));
}

// The picture in 8 bits a channel, as QImage lays out ARGB32 or RGB32, read
// row by row into one scratch line and brought down to target as the rows
// come. Interlaced pictures come pass by pass, each pass's rows holding
// every few pixels, and are put together in the kept picture. As with
// libjpeg, only what libpng owns and the bytes of rows change between a jump
// point and a jump.
OutsidePicture::Check PngReader::decode(PictureSource &bytes, const QSize &target, const CpuBudget &budget,
                                       DecodeMemory *memory, QImage *image)
{
    const uchar *head = bytes.seek(0) ? bytes.peek(qMin<qint64>(kPngHeadBytes, bytes.size())) : nullptr;
    const QSize declared = head ? pngHeader(QByteArray::fromRawData(reinterpret_cast<const char *>(head),
                                                                    int(qMin<qint64>(kPngHeadBytes, bytes.size()))))
                                : QSize();
    if (!declared.isValid())
        return OutsidePicture::NotAPicture;
    PngSource source;
    source.bytes = &bytes;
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
        // The pixel bound is the check's, not libpng's own limits.
        png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
        png_set_read_fn(png, &source, pngRead);
        // Only the header, the palette, transparency and the rows are used:
        // every other chunk is skipped as it is read, never inflated or kept
        // (compressed text and colour profiles would be).
        static const png_byte unused[] = "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0"
                                         "sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
        png_set_keep_unknown_chunks(png, PNG_HANDLE_CHUNK_NEVER, unused, int(sizeof unused / 5));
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
    if (!readable) {
        png_destroy_read_struct(&png, &info, nullptr);
        return source.stop;
    }
    const QSize size(static_cast<int>(width), static_cast<int>(height));
    if (size != declared) {
        png_destroy_read_struct(&png, &info, nullptr);
        return OutsidePicture::NotAPicture;
    }
    const QSize kept = target.boundedTo(size);
    // What the source holds of the file while it decodes; libpng's two rows,
    // at most 8 bytes a pixel and a little, its inflater, our line.
    const qint64 rowBytes = qint64(width) * 8 + 4096;
    if (!memory->reserve(bytes.heldBytes() + 2 * rowBytes + 1024 * 1024 + qint64(width) * 4
                         + RowReducer::bytesFor(size, kept, interlaced))) {
        png_destroy_read_struct(&png, &info, nullptr);
        return OutsidePicture::TooLarge;
    }
    bytes.widen();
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
