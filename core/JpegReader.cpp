#include "JpegReader.h"

#include "CpuBudget.h"
#include "DecodeMemory.h"
#include "RowReducer.h"

#include <QIODevice>

#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

#include <jpeglib.h>
#include <jerror.h>

namespace {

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
// picture and repeat its scans. A picture's scans go over each block a few
// times at most (cameras and phones write up to a dozen scans, each of one
// component or of all), and its data holds at least a bit for most of
// those: two visits a block, and more for every byte of the file, cover
// every ordinary picture many times over, down to a blank one, while a
// small file declaring a large picture is refused after two visits, about a
// second of a slow worker at the largest size.
constexpr qint64 kVisitsPerBlock = 2;
constexpr qint64 kVisitsPerByte = 32;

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

} // namespace

// Walks the markers up to the frame header for the picture's size, without
// reading the data that follows, through at most kMaxHeaderBytes and
// kMaxHeaderSegments; an empty size when there is none within them.
QSize JpegReader::size(QIODevice *device)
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

// One pass over the whole file, scaled by libjpeg so that it still covers
// target and brought down to target as its rows come: tells whether it is
// whole and, when image is given, keeps what it decoded. Only what libjpeg
// owns and the bytes of rows change between a jump point and a jump, so that
// no object of ours is left in an undefined state.
OutsidePicture::Check JpegReader::decode(const QByteArray &data, const QSize &target, const CpuBudget &budget,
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
            qint64 blocks = 0;
            for (int c = 0; c < info.num_components; ++c)
                blocks += qint64(info.comp_info[c].width_in_blocks) * info.comp_info[c].height_in_blocks;
            guard.allowedVisits = kVisitsPerBlock * blocks + kVisitsPerByte * data.size();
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
    // The file's bytes are held while it decodes: they count too.
    if (!memory->reserve(data.size() + libraryBytes + 2 * rowBytes
                         + (keep ? RowReducer::bytesFor(output, kept, false) : 0))) {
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
