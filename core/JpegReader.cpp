#include "JpegReader.h"

#include "CpuBudget.h"
#include "DecodeMemory.h"
#include "PictureSource.h"
#include "RowReducer.h"

#include <QIODevice>
#include <QTransform>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace {

// Reads a header forward through a small window of the device, so that
// walking it costs no call per byte, seeks past the segments it does not
// read, and ends at kMaxHeaderBytes whatever the device holds.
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

    // Up to count bytes, fewer where the device ends.
    QByteArray read(int count)
    {
        QByteArray out;
        while (out.size() < count) {
            if (m_at == m_window.size() && !fill())
                break;
            const int step = qMin(count - out.size(), m_window.size() - m_at);
            out.append(m_window.constData() + m_at, step);
            m_at += step;
        }
        return out;
    }

    // Past count bytes: what the window holds, then a seek past the rest,
    // which counts towards the bound as if it were read.
    bool skip(qint64 count)
    {
        if (count < 0)
            return false;
        const int held = int(qMin<qint64>(count, m_window.size() - m_at));
        m_at += held;
        count -= held;
        if (count == 0)
            return true;
        const qint64 to = m_device->pos() + count;
        if (m_passed + count > OutsidePicture::kMaxHeaderBytes || to > m_device->size() || !m_device->seek(to))
            return false;
        m_passed += count;
        return true;
    }

private:
    bool fill()
    {
        const qint64 left = OutsidePicture::kMaxHeaderBytes - m_passed;
        if (left <= 0)
            return false;
        m_window = m_device->read(qMin(left, PictureSource::kHeadWindowBytes));
        m_at = 0;
        m_passed += m_window.size();
        return !m_window.isEmpty();
    }

    QIODevice *m_device;
    QByteArray m_window;
    int m_at = 0;
    qint64 m_passed = 0;
};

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

// The work a picture's scans may make libjpeg do, in blocks of coefficients
// gone over: each scan goes over every block of its components, whatever
// its data holds, so a file of a few hundred bytes can declare a large
// picture and repeat its scans. libjpeg's own progression goes over each
// block of a grey or luma picture six times (chroma four), and encoders that
// choose their scans stay below that; arithmetic coding writes a blank block
// of such a scan in no more than a few bits of a byte, so a blank picture's
// bytes buy next to nothing. Eight visits a block, and more for every byte
// of the file, take every ordinary picture, while repeated scans are refused
// once they have had that. A few hundred bytes reach a picture of no more
// coefficients than kCoefficientFloorBytes allows (below), so their work
// stays a fraction of a second.
constexpr qint64 kVisitsPerBlock = 8;
constexpr qint64 kVisitsPerByte = 32;

// A picture of several scans keeps every coefficient of the whole picture
// until its last scan, 128 bytes a block. Huffman coding writes at least a
// bit for each block's first coefficient, so a Huffman-coded file never
// claims more than 1024 bytes of coefficients for each of its bytes; only
// arithmetic coding packs blank blocks tighter. A file may claim that much,
// or the floor, whichever is more: a few hundred bytes then cannot claim
// most of what all decodes share, while flat maps of any size are taken.
constexpr qint64 kCoefficientBytesPerByte = 1024;
constexpr qint64 kCoefficientFloorBytes = 64LL * 1024 * 1024;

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
    // The blocks the scans so far went over, and how many they may.
    qint64 visits = 0;
    qint64 allowedVisits = 0;
    int countedScan = 0;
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

// The blocks one scan goes over, padding of its rows included.
qint64 scanBlocks(const jpeg_decompress_struct &info)
{
    qint64 blocks = 0;
    for (int c = 0; c < info.comps_in_scan; ++c) {
        const jpeg_component_info *component = info.cur_comp_info[c];
        blocks += qint64(component->width_in_blocks) * component->height_in_blocks;
    }
    return blocks;
}

// Called for every row of blocks read in and every row put out. A scan's
// blocks are counted when it begins, before any of them is gone over.
void jpegProgress(j_common_ptr info)
{
    JpegGuard *guard = guardOf(info);
    const auto *decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number != guard->countedScan) {
        guard->countedScan = decompress->input_scan_number;
        guard->visits += scanBlocks(*decompress);
    }
    if (decompress->input_scan_number > OutsidePicture::kMaxJpegScans || guard->visits > guard->allowedVisits
        || guard->budget->spent()) {
        guard->tooSlow = true;
        std::longjmp(guard->jump, 1);
    }
}

// libjpeg's source: the picture's bytes as the decode asks for them, a
// window of a file at a time or bytes in memory at once. Where they end, the
// decode is cut short.
struct JpegSource
{
    jpeg_source_mgr manager;
    PictureSource *bytes = nullptr;
};

JpegSource *sourceOf(j_decompress_ptr info)
{
    return reinterpret_cast<JpegSource *>(reinterpret_cast<char *>(info->src) - offsetof(JpegSource, manager));
}

void jpegSourceStart(j_decompress_ptr)
{
}

boolean jpegSourceFill(j_decompress_ptr info)
{
    JpegSource *source = sourceOf(info);
    qint64 count = 0;
    const uchar *bytes = source->bytes->next(&count);
    if (!bytes) {
        // As libjpeg's own sources do: a warning, then an end marker.
        static const JOCTET end[] = {0xFF, JPEG_EOI};
        WARNMS(info, JWRN_JPEG_EOF);
        source->manager.next_input_byte = end;
        source->manager.bytes_in_buffer = sizeof end;
        return TRUE;
    }
    source->manager.next_input_byte = bytes;
    source->manager.bytes_in_buffer = size_t(count);
    return TRUE;
}

// Segments the decode does not use are passed over unread.
void jpegSourceSkip(j_decompress_ptr info, long count)
{
    if (count <= 0)
        return;
    JpegSource *source = sourceOf(info);
    jpeg_source_mgr &manager = source->manager;
    if (size_t(count) <= manager.bytes_in_buffer) {
        manager.next_input_byte += count;
        manager.bytes_in_buffer -= size_t(count);
        return;
    }
    const qint64 beyond = qint64(count) - qint64(manager.bytes_in_buffer);
    manager.next_input_byte += manager.bytes_in_buffer;
    manager.bytes_in_buffer = 0;
    PictureSource &bytes = *source->bytes;
    if (!bytes.seek(bytes.position() + beyond))
        bytes.seek(bytes.size());
}

void jpegSourceEnd(j_decompress_ptr)
{
}

void setJpegSource(j_decompress_ptr info, JpegSource *source, PictureSource *bytes)
{
    source->bytes = bytes;
    source->manager.init_source = jpegSourceStart;
    source->manager.fill_input_buffer = jpegSourceFill;
    source->manager.skip_input_data = jpegSourceSkip;
    source->manager.resync_to_restart = jpeg_resync_to_restart;
    source->manager.term_source = jpegSourceEnd;
    source->manager.next_input_byte = nullptr;
    source->manager.bytes_in_buffer = 0;
    info->src = &source->manager;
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

// The coefficients libjpeg keeps for a picture of several scans: every one
// of the whole picture until its last scan, whatever size it is put out at.
qint64 jpegCoefficientBytes(const jpeg_decompress_struct &info)
{
    if (!jpeg_has_multiple_scans(const_cast<j_decompress_ptr>(&info)) && !info.buffered_image)
        return 0;
    qint64 bytes = 0;
    for (int c = 0; c < info.num_components; ++c) {
        const jpeg_component_info &component = info.comp_info[c];
        bytes += qint64(component.width_in_blocks) * component.height_in_blocks * qint64(sizeof(JBLOCK));
    }
    return bytes;
}

// What libjpeg holds for a picture once its header is read: its
// coefficients, then a few rows of each component.
qint64 jpegLibraryBytes(const jpeg_decompress_struct &info)
{
    return 4LL * 1024 * 1024 + jpegCoefficientBytes(info)
        + qint64(info.image_width) * info.num_components * info.max_v_samp_factor * DCTSIZE * 4;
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

// The orientation an Exif segment's first directory gives (tag 0x0112, one
// short), in either byte order; 1 when it gives none of the eight.
int exifOrientation(const QByteArray &segment)
{
    static const QByteArray exif("Exif\0\0", 6);
    if (!segment.startsWith(exif))
        return 1;
    const auto *tiff = reinterpret_cast<const uchar *>(segment.constData()) + exif.size();
    const qint64 size = segment.size() - exif.size();
    if (size < 8 || (tiff[0] != tiff[1]) || (tiff[0] != 'I' && tiff[0] != 'M'))
        return 1;
    const bool big = tiff[0] == 'M';
    const auto u16 = [tiff, big](qint64 at) {
        return big ? (tiff[at] << 8) | tiff[at + 1] : tiff[at] | (tiff[at + 1] << 8);
    };
    const auto u32 = [tiff, big](qint64 at) {
        return big ? (quint32(tiff[at]) << 24) | (quint32(tiff[at + 1]) << 16) | (quint32(tiff[at + 2]) << 8) | tiff[at + 3]
                   : tiff[at] | (quint32(tiff[at + 1]) << 8) | (quint32(tiff[at + 2]) << 16) | (quint32(tiff[at + 3]) << 24);
    };
    if (u16(2) != 42)
        return 1;
    const qint64 directory = u32(4);
    if (directory + 2 > size)
        return 1;
    const int entries = u16(directory);
    for (int i = 0; i < entries; ++i) {
        const qint64 entry = directory + 2 + 12LL * i;
        if (entry + 12 > size)
            break;
        if (u16(entry) != 0x0112)
            continue;
        const int orientation = u16(entry + 8);
        return u16(entry + 2) == 3 && u32(entry + 4) == 1 && orientation >= 1 && orientation <= 8 ? orientation : 1;
    }
    return 1;
}

// The picture as it stands: mirrored and turned by quarters as its Exif
// orientation says.
QImage upright(QImage image, int orientation)
{
    switch (orientation) {
    case 2:
        return std::move(image).mirrored(true, false);
    case 3:
        return std::move(image).mirrored(true, true);
    case 4:
        return std::move(image).mirrored(false, true);
    case 5:
        return image.transformed(QTransform().rotate(90)).mirrored(true, false);
    case 6:
        return image.transformed(QTransform().rotate(90));
    case 7:
        return image.transformed(QTransform().rotate(90)).mirrored(false, true);
    case 8:
        return image.transformed(QTransform().rotate(270));
    default:
        return image;
    }
}

} // namespace

bool JpegReader::swapsSides(int orientation)
{
    return orientation >= 5 && orientation <= 8;
}

// Walks the markers up to the frame header for the picture's size, without
// reading the data that follows, through at most kMaxHeaderBytes and
// kMaxHeaderSegments; an empty size when there is none within them. The
// first Exif segment gives the orientation, also one that comes after the
// frame header, before the first scan.
QSize JpegReader::size(QIODevice *device, int *orientation)
{
    const QSize none(0, 0);
    if (orientation)
        *orientation = 1;
    if (!device->seek(0))
        return none;
    HeaderReader header(device);
    uchar byte = 0;
    if (!header.byte(&byte) || byte != 0xFF || !header.byte(&byte) || byte != 0xD8)
        return none;
    QSize size;
    bool exifSeen = false;
    for (int segments = 0; segments < OutsidePicture::kMaxHeaderSegments; ++segments) {
        // libjpeg skips stray bytes before a marker; so does this.
        if (!header.toMarker() || !header.byte(&byte))
            break;
        uchar marker = 0xFF;
        while (marker == 0xFF) {
            if (!header.byte(&marker))
                break;
        }
        if (marker == 0xFF)
            break;
        if (marker == 0x00 || marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7))
            continue;
        if (marker == 0xD8 || marker == 0xD9 || marker == 0xDA)
            break;
        uchar high = 0;
        uchar low = 0;
        if (!header.byte(&high) || !header.byte(&low))
            break;
        const int segment = (high << 8) | low;
        if (segment < 2)
            break;
        if (size.isEmpty() && marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8
            && marker != 0xCC) {
            // A frame shorter than its own fields is no picture.
            if (segment < 2 + 5)
                return none;
            uchar frame[5] = {};
            for (uchar &b : frame) {
                if (!header.byte(&b))
                    return none;
            }
            size = QSize((frame[3] << 8) | frame[4], (frame[1] << 8) | frame[2]);
            if (!orientation || exifSeen)
                return size;
            if (!header.skip(segment - 2 - 5))
                break;
            continue;
        }
        if (marker == 0xE1 && orientation && !exifSeen) {
            const QByteArray body = header.read(segment - 2);
            if (body.size() != segment - 2)
                break;
            if (body.startsWith(QByteArray("Exif\0\0", 6))) {
                exifSeen = true;
                *orientation = exifOrientation(body);
                if (!size.isEmpty())
                    return size;
            }
            continue;
        }
        if (!header.skip(segment - 2))
            break;
    }
    return size.isEmpty() ? none : size;
}

// One pass over the whole file, read as libjpeg asks for it, scaled by
// libjpeg so that it still covers target and brought down to target as its
// rows come, then turned as its orientation says: tells whether it is whole
// and, when image is given, keeps what it decoded. Only what libjpeg owns
// and the bytes of rows change between a jump point and a jump, so that no
// object of ours is left in an undefined state.
OutsidePicture::Check JpegReader::decode(PictureSource &bytes, const QSize &declared, const QSize &target,
                                        const CpuBudget &budget, DecodeMemory *memory, QImage *image,
                                        int orientation)
{
    // Rows come as the picture is stored, before it is turned.
    const QSize stored = swapsSides(orientation) ? target.transposed() : target;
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
    qint64 coefficientBytes = 0;
    JpegSource source;
    setJpegSource(&info, &source, &bytes);
    // The file is read from its start again, so the size its header gives
    // libjpeg must be the size that was checked.
    volatile bool otherSize = false;
    if (setjmp(guard.jump) == 0 && bytes.seek(0)) {
        if (jpeg_read_header(&info, TRUE) == JPEG_HEADER_OK) {
            if (QSize(int(info.image_width), int(info.image_height)) != declared) {
                otherSize = true;
            } else {
                info.scale_num = 1;
                info.scale_denom = jpegDenominator(QSize(int(info.image_width), int(info.image_height)), stored);
                if (!image) {
                    info.dct_method = JDCT_IFAST;
                    info.do_fancy_upsampling = FALSE;
                }
                info.out_color_space = jpegOutputSpace(info.jpeg_color_space);
                jpeg_calc_output_dimensions(&info);
                output = QSize(int(info.output_width), int(info.output_height));
                space = info.out_color_space;
                libraryBytes = jpegLibraryBytes(info);
                coefficientBytes = jpegCoefficientBytes(info);
                qint64 blocks = 0;
                for (int c = 0; c < info.num_components; ++c)
                    blocks += qint64(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
                guard.allowedVisits = kVisitsPerBlock * blocks + kVisitsPerByte * bytes.size();
            }
        }
    }
    if (output.isEmpty()) {
        jpeg_destroy_decompress(&info);
        if (otherSize)
            return OutsidePicture::NotAPicture;
        return guard.tooSlow ? OutsidePicture::TooSlow : OutsidePicture::Incomplete;
    }
    if (coefficientBytes > qMax(kCoefficientFloorBytes, kCoefficientBytesPerByte * bytes.size())) {
        jpeg_destroy_decompress(&info);
        return OutsidePicture::TooMuchMemory;
    }
    // Without a picture to keep, rows go to one scratch line.
    const bool keep = image != nullptr;
    const QSize kept = stored.boundedTo(output);
    const qint64 rowBytes = qint64(output.width()) * 4;
    const qint64 reducerBytes = keep ? RowReducer::bytesFor(output, kept, false) : 0;
    // A picture is turned once libjpeg has let go of its memory, into a
    // picture of its size.
    const qint64 turnBytes = keep && orientation > 1 && orientation <= 8 ? qint64(kept.width()) * kept.height() * 4 : 0;
    // What the source holds of the file while it decodes counts too.
    if (!memory->reserve(bytes.heldBytes()
                         + qMax(libraryBytes + 2 * rowBytes + reducerBytes, reducerBytes + turnBytes))) {
        jpeg_destroy_decompress(&info);
        return OutsidePicture::TooMuchMemory;
    }
    bytes.widen();
    info.mem->max_memory_to_use = long(libraryBytes);
    std::unique_ptr<RowReducer> reducer;
    if (keep) {
        reducer.reset(new RowReducer(output, kept, false, false));
        if (!reducer->isValid()) {
            jpeg_destroy_decompress(&info);
            return OutsidePicture::TooMuchMemory;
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
        return OutsidePicture::TooMuchMemory;
    if (!whole)
        return OutsidePicture::Incomplete;
    if (keep)
        *image = upright(reducer->take(), orientation);
    return OutsidePicture::Ok;
}
