// Feeds pictures from outside, of every form, changed here and there, to
// the entry the client calls (OutsidePicture::decode, as the picture workers
// run it): BMPs of each header version, bit depth and compression, bottom-up
// and top-down; PNGs of each colour type, depth and interlacing; baseline,
// progressive, grey, print-colour and arithmetic-coded JPEGs, photos standing
// as an Exif segment says; pictures of a photo's size cut short after their
// first rows. An input picks a picture and the changes to make (bytes set,
// words of telling values put in, spans cut, copied or removed, mostly in
// the header) and the request: bytes a device sent or a file (written into
// the program's temporary folder), kept at a card's size, a face's (1920 x
// 1920) or its own, fitted or covering, the image kept or not, the bytes
// kept, a JPEG for a device. With its first byte zero an input is a picture
// itself, decoded in each of a few such requests. Built as a libFuzzer target
// under clang (TAVREX_LIBFUZZER), else with FuzzDriver's seeded main.
//
// Besides the sanitizers' findings, these end the program with the figures
// (and the input saved, as for the sanitizers):
// - a decode that holds more of the heap than it reserved: the allocator's
//   hooks count what the decoding thread holds, from before the bytes a
//   device sent exist until the decode gives its reservation back, and that
//   must stay within the most it reserved and a little for the readers' own
//   records;
// - a decode that uses more of its thread's time than the bound its declared
//   size gives it, and a margin: watched from a thread of its own, so that a
//   decode that never ends is a finding too;
// - an answer that does not match the request: a refusal other than the
//   header's own, a picture larger than its box or its own size, a JPEG for
//   a device beyond its limit, kept bytes that are not the picture's.

#include "BmpFiles.h"
#include "DecodeMemory.h"
#include "FuzzInput.h"
#include "OutsidePicture.h"
#include "OutsidePictures.h"
#include "ThreadCpuTime.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryDir>
#include <QtEndian>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

extern "C" {
// The allocator's interface (sanitizer/allocator_interface.h, which not
// every compiler installs).
int __sanitizer_install_malloc_and_free_hooks(void (*malloc_hook)(const volatile void *, size_t),
                                              void (*free_hook)(const volatile void *));
size_t __sanitizer_get_allocated_size(const volatile void *p);
int __sanitizer_get_ownership(const volatile void *p);
}

namespace {

// What the decoding thread holds of the heap since the decode began, the
// most it held until it gave its reservation back, and the most it had
// reserved.
thread_local qint64 t_held = 0;
thread_local qint64 t_most = 0;
thread_local qint64 t_reserved = 0;
thread_local bool t_counting = false;
thread_local bool t_gaveBack = false;

void counted(const volatile void *, size_t size)
{
    if (!t_counting)
        return;
    t_held += qint64(size);
    // Nothing else decodes in this program: what is reserved is this
    // decode's.
    const qint64 reserved = DecodeMemory::reserved();
    if (reserved > t_reserved)
        t_reserved = reserved;
    else if (reserved == 0 && t_reserved > 0)
        t_gaveBack = true;
    if (!t_gaveBack && t_held > t_most)
        t_most = t_held;
}

void uncounted(const volatile void *p)
{
    if (t_counting && p && __sanitizer_get_ownership(p))
        t_held -= qint64(__sanitizer_get_allocated_size(p));
}

// The readers' own records beside what they reserve: libpng's and
// libjpeg's structures, a palette, a buffer over the bytes.
constexpr qint64 kRecordBytes = 256 * 1024;

// What a decode may overrun its time bound by: the work between two looks
// at the clock, and giving back what it holds.
constexpr qint64 kTimeMarginMs = 1000;

void quiet(QtMsgType, const QMessageLogContext &, const QString &) {}

enum class Format { Bmp, Png, Jpeg };

struct Seed
{
    Format format;
    QByteArray bytes;
};

QByteArray saved(const QImage &image, const char *format, bool progressive = false)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QImageWriter writer(&buffer, format);
    writer.setProgressiveScanWrite(progressive);
    writer.write(image);
    return bytes;
}

QImage colours(const QSize &size)
{
    QImage image(size, QImage::Format_ARGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, BmpFiles::sourceColour(x, y));
    return image;
}

// A changed PNG with each chunk's check sum made right again, so that the
// change reaches the reader rather than stopping at the sum.
void resummed(QByteArray *bytes)
{
    if (!bytes->startsWith("\x89PNG"))
        return;
    int at = 8;
    while (at + 12 <= bytes->size()) {
        const quint32 length = qFromBigEndian<quint32>(bytes->constData() + at);
        if (length > quint32(bytes->size() - at - 12))
            return;
        const quint32 sum = quint32(crc32(0, reinterpret_cast<const Bytef *>(bytes->constData() + at + 4),
                                          uInt(length + 4)));
        qToBigEndian(sum, bytes->data() + at + 8 + int(length));
        at += 12 + int(length);
    }
}

std::vector<Seed> makeSeeds()
{
    std::vector<Seed> seeds;
    const QSize small(13, 7);
    // BMP: every header version with every depth it holds, plain and top-down;
    // runs; masks in the header and after it.
    for (quint32 header : {12u, 16u, 40u, 52u, 56u, 64u, 108u, 124u}) {
        for (int depth : {1, 4, 8, 16, 24, 32}) {
            if (header == 12 && depth >= 16)
                continue;
            for (bool topDown : {false, true}) {
                if (header == 12 && topDown)
                    continue;
                BmpFiles::Form form;
                form.header = header;
                form.depth = depth;
                form.topDown = topDown;
                seeds.push_back({Format::Bmp, BmpFiles::bmp(small, form)});
            }
        }
    }
    for (int depth : {4, 8}) {
        BmpFiles::Form form;
        form.depth = depth;
        form.compression = depth == 8 ? BmpFiles::Rle8 : BmpFiles::Rle4;
        seeds.push_back({Format::Bmp, BmpFiles::bmp(QSize(21, 9), form)});
    }
    for (quint32 header : {40u, 52u, 56u, 108u, 124u}) {
        for (int depth : {16, 32}) {
            for (quint32 compression : {quint32(BmpFiles::Fields), quint32(BmpFiles::AlphaFields)}) {
                BmpFiles::Form form;
                form.header = header;
                form.depth = depth;
                form.compression = compression;
                form.red = depth == 16 ? 0xF800 : 0x00FF0000;
                form.green = depth == 16 ? 0x07E0 : 0x0000FF00;
                form.blue = depth == 16 ? 0x001F : 0x000000FF;
                form.alpha = depth == 16 ? 0 : 0xFF000000;
                seeds.push_back({Format::Bmp, BmpFiles::bmp(small, form)});
            }
        }
    }
    // PNG: grey, grey and alpha, colour, colour and alpha in 8 and 16 bits,
    // plain and interlaced; palettes with and without transparency; 1 bit.
    for (int depth : {8, 16})
        for (bool alpha : {false, true})
            for (bool interlaced : {false, true})
                for (bool grey : {false, true})
                    seeds.push_back({Format::Png, OutsidePictures::png(QSize(11, 9), depth, alpha, interlaced, grey)});
    QImage indexed = colours(small).convertToFormat(QImage::Format_Indexed8);
    seeds.push_back({Format::Png, saved(indexed, "PNG")});
    indexed.setColor(0, qRgba(10, 20, 30, 40));
    seeds.push_back({Format::Png, saved(indexed, "PNG")});
    seeds.push_back({Format::Png, saved(colours(small).convertToFormat(QImage::Format_Mono), "PNG")});
    // Text, compressed text and a colour profile before the rows.
    const QByteArray plainPng = OutsidePictures::png(QSize(11, 9));
    const QByteArray z = qCompress(QByteArray(4000, 'a')).mid(4);
    seeds.push_back({Format::Png, plainPng.left(33) + OutsidePictures::pngChunk("tEXt", QByteArray("Title\0x", 7))
                                      + OutsidePictures::pngChunk("zTXt", QByteArray("Note\0\0", 6) + z)
                                      + OutsidePictures::pngChunk("iCCP", QByteArray("p\0\0", 3) + z)
                                      + plainPng.mid(33)});
    // JPEG: baseline and progressive colour, grey, print colours, arithmetic.
    seeds.push_back({Format::Jpeg, saved(colours(QSize(19, 11)).convertToFormat(QImage::Format_RGB32), "JPEG")});
    seeds.push_back(
        {Format::Jpeg, saved(colours(QSize(19, 11)).convertToFormat(QImage::Format_RGB32), "JPEG", true)});
    for (bool progressive : {false, true})
        for (bool cmyk : {false, true})
            for (bool arithmetic : {false, true})
                seeds.push_back(
                    {Format::Jpeg, OutsidePictures::fromCoefficients(QSize(24, 16), progressive, cmyk, arithmetic)});
    // Photos standing as an Exif segment says, in both byte orders.
    const QByteArray standing = saved(colours(QSize(19, 11)).convertToFormat(QImage::Format_RGB32), "JPEG");
    for (int orientation : {3, 6, 7})
        for (bool bigEndian : {false, true})
            seeds.push_back({Format::Jpeg, OutsidePictures::withOrientation(standing, orientation, bigEndian)});
    // Large enough for a JPEG for a device to be made again at half its
    // size when it is beyond the limit.
    const QImage larger = colours(QSize(96, 72)).convertToFormat(QImage::Format_RGB32);
    seeds.push_back({Format::Jpeg, saved(larger, "JPEG")});
    seeds.push_back({Format::Png, saved(larger, "PNG")});
    // A photo's size declared, and the rows of a small picture after it: a
    // decode reserves and makes what the photo's size takes at the size it
    // is kept at, then finds its rows cut short.
    const QSize photo(2560, 1920);
    // An interlaced one's sums of every kept row take 32 bytes a kept pixel:
    // a panorama's are enough to tell.
    const QSize panorama(3840, 384);
    for (int depth : {8, 16}) {
        for (bool interlaced : {false, true}) {
            const QSize declared = interlaced ? panorama : photo;
            QByteArray declaring = OutsidePictures::png(QSize(11, 9), depth, depth == 16, interlaced);
            qToBigEndian(quint32(declared.width()), declaring.data() + 16);
            qToBigEndian(quint32(declared.height()), declaring.data() + 20);
            resummed(&declaring);
            seeds.push_back({Format::Png, declaring});
        }
    }
    for (bool progressive : {false, true})
        seeds.push_back({Format::Jpeg, OutsidePictures::jpegDeclaring(
                                           photo, saved(colours(QSize(19, 11)).convertToFormat(QImage::Format_RGB32),
                                                        "JPEG", progressive))});
    seeds.push_back({Format::Bmp, OutsidePictures::runLengthBmp(photo, true)});
    return seeds;
}

// Values that sizes, offsets and counts turn on.
const quint32 kTelling[] = {0,          1,          2,          3,          6,          8,          12,
                            16,         20,         40,         52,         56,         64,         108,
                            124,        255,        256,        0x7FFF,     0xFFFF,     0x10000,    0x7FFFFFFF,
                            0x80000000, 0xFFFFFFFF, 0xFFFFFFFE, 0x00FF0000, 0xFF000000, 8192,       15859933};

QByteArray mutated(FuzzInput &in, const std::vector<Seed> &seeds)
{
    QByteArray bytes = seeds[in.take<uint16_t>() % seeds.size()].bytes;
    const int changes = 1 + in.take<uint8_t>() % 4;
    for (int c = 0; c < changes && !bytes.isEmpty(); ++c) {
        const uint8_t what = in.take<uint8_t>();
        // Most changes fall in the header.
        const int reach = what & 0x80 ? bytes.size() : qMin(bytes.size(), 160);
        const int at = int(in.take<uint32_t>() % uint32_t(reach));
        switch (what % 6) {
        case 0:
            bytes[at] = char(in.take<uint8_t>());
            break;
        case 1: {
            const quint32 value = kTelling[in.take<uint8_t>() % (sizeof kTelling / sizeof kTelling[0])];
            const bool big = in.take<uint8_t>() & 1;
            for (int i = 0; i < 4 && at + i < bytes.size(); ++i)
                bytes[at + i] = char(big ? value >> (24 - 8 * i) : value >> (8 * i));
            break;
        }
        case 2:
            bytes.truncate(at);
            break;
        case 3: {
            const int length = qMin(int(in.take<uint16_t>() % 512), bytes.size() - at);
            const int to = int(in.take<uint32_t>() % uint32_t(bytes.size()));
            bytes.insert(to, bytes.mid(at, length).repeated(1 + in.take<uint8_t>() % 8));
            break;
        }
        case 4:
            bytes[at] = char(bytes[at] ^ (1 << (in.take<uint8_t>() % 8)));
            break;
        default:
            bytes.remove(at, 1 + in.take<uint8_t>() % 64);
            break;
        }
    }
    return bytes;
}

// The request as the client's places make it: where the picture comes from,
// the size it is kept at and how, and what comes back with it.
struct Form
{
    bool fromFile = false;
    QSize kept;
    Qt::AspectRatioMode fit = Qt::KeepAspectRatio;
    bool keepImage = true;
    bool keepBytes = false;
    qint64 jpegWithin = 0;
    bool waitedFor = false;
    // A picture of more than kLargePixels goes at its own size, or covering
    // a box (at its own size again, when it is a thin strip), only with this.
    bool large = false;
};

// At its own size such a picture costs up to a second of the sanitizers'
// time: one in a while is enough, the others are kept at a card's size.
constexpr qint64 kLargePixels = 8LL * 1024 * 1024;

const QSize kCard(160, 120);
const QSize kFace(OutsidePicture::kFaceSide, OutsidePicture::kFaceSide);
// Own size, a card's and a face's twice as often as the rest.
const QSize kKept[] = {QSize(), kCard, kFace, QSize(64, 64), QSize(), kCard, kFace, QSize(1, 1)};
// A face terminal's limit, and one no picture meets.
const qint64 kJpegWithin[] = {0, 0, 1024 * 1024, 256};

Form formOf(uint16_t how)
{
    Form form;
    form.fromFile = how & 1;
    form.kept = kKept[(how >> 1) & 7];
    form.fit = how & 0x10 ? Qt::KeepAspectRatioByExpanding : Qt::KeepAspectRatio;
    form.keepImage = !(how & 0x20);
    form.keepBytes = how & 0x40;
    form.jpegWithin = kJpegWithin[(how >> 7) & 3];
    form.waitedFor = how & 0x200;
    form.large = ((how >> 10) & 7) == 0;
    return form;
}

// The file a picture is read from, in the program's temporary folder:
// written through its descriptor, outside the count.
class PictureFile
{
public:
    PictureFile()
    {
        if (!m_dir.isValid())
            std::abort();
        m_path = m_dir.filePath(QStringLiteral("picture"));
        m_fd = ::open(QFile::encodeName(m_path).constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
        if (m_fd < 0)
            std::abort();
    }
    const QString &write(const QByteArray &bytes)
    {
        // Cut to its size after the write: a file cut to nothing is
        // written out to the disk at once.
        if (::pwrite(m_fd, bytes.constData(), size_t(bytes.size()), 0) != bytes.size()
            || ::ftruncate(m_fd, bytes.size()) != 0)
            std::abort();
        return m_path;
    }

private:
    QTemporaryDir m_dir;
    QString m_path;
    int m_fd = -1;
};

// Watches the thread time of the decode under way from a thread of its
// own: one that goes past its bound and the margin, ending or not, ends the
// program with its figures.
class TimeWatch
{
public:
    TimeWatch()
        : m_thread([this] { watch(); })
    {
        m_thread.detach();
    }
    void begin(qint64 boundMs, const char *figures)
    {
        std::lock_guard<std::mutex> lock(m_lock);
        if (pthread_getcpuclockid(pthread_self(), &m_clock) != 0)
            std::abort();
        m_began = threadCpuNanoseconds();
        m_boundMs = boundMs;
        std::snprintf(m_figures, sizeof m_figures, "%s", figures);
        m_running = true;
    }
    // The decode's thread time, checked.
    qint64 end()
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_running = false;
        const qint64 usedMs = (threadCpuNanoseconds() - m_began) / 1000000;
        judge(usedMs);
        return usedMs;
    }

private:
    void watch()
    {
        for (;;) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            std::lock_guard<std::mutex> lock(m_lock);
            timespec now{};
            if (m_running && clock_gettime(m_clock, &now) == 0)
                judge((qint64(now.tv_sec) * 1000000000 + now.tv_nsec - m_began) / 1000000);
        }
    }
    void judge(qint64 usedMs) const
    {
        if (usedMs <= m_boundMs + kTimeMarginMs)
            return;
        std::fprintf(stderr, "%s: %lld ms of its thread's time so far, its bound %lld ms\n", m_figures,
                     static_cast<long long>(usedMs), static_cast<long long>(m_boundMs));
        std::abort();
    }

    std::mutex m_lock;
    clockid_t m_clock{};
    qint64 m_began = 0;
    qint64 m_boundMs = 0;
    bool m_running = false;
    char m_figures[256] = {};
    std::thread m_thread;
};

PictureFile *s_file = nullptr;
TimeWatch *s_watch = nullptr;
// Set while the crafted pictures are decoded: a finding then is not the
// input's.
bool s_crafted = false;

[[noreturn]] void finding(const char *figures, const char *what)
{
    std::fprintf(stderr, "%s: %s\n", figures, what);
    std::abort();
}

// Whether the kept picture is what the request asked for: within the box
// (or covering it) and no larger than its own size, or at its own size.
bool keptAsAsked(const QSize &image, const QSize &declared, const Form &form)
{
    if (image == declared)
        return true;
    if (image.isEmpty() || image.width() > declared.width() || image.height() > declared.height()
        || !form.kept.isValid())
        return false;
    if (form.fit == Qt::KeepAspectRatioByExpanding)
        return image.width() >= form.kept.width() && image.height() >= form.kept.height();
    return image.width() <= form.kept.width() && image.height() <= form.kept.height();
}

// One picture through the entry the client calls, as a worker runs it.
void decodeOne(const QByteArray &picked, const Form &asked)
{
    const QString &path = s_file->write(picked);
    // The header as the client reads it alone: what the decode's bound and
    // the kept size follow.
    QSize declared;
    const OutsidePicture::Check header = OutsidePicture::readHeader(path, &declared);
    const qint64 pixels = qint64(declared.width()) * declared.height();
    Form form = asked;
    if (pixels > kLargePixels && !form.large
        && (!form.kept.isValid() || form.fit == Qt::KeepAspectRatioByExpanding)) {
        form.kept = kCard;
        form.fit = Qt::KeepAspectRatio;
    }
    // The kept picture encoded for a device costs its pixels again.
    const qint64 boundMs = OutsidePicture::decodeCpuMs(form.jpegWithin > 0 ? 2 * pixels : pixels);
    char figures[256];
    std::snprintf(figures, sizeof figures,
                  "%s decode of %dx%d (%lld bytes, from %s) kept at %dx%d%s%s%s, jpeg within %lld",
                  s_crafted ? "a crafted picture's" : "a", declared.width(), declared.height(),
                  static_cast<long long>(picked.size()), form.fromFile ? "a file" : "bytes", form.kept.width(),
                  form.kept.height(),
                  form.fit == Qt::KeepAspectRatioByExpanding ? " covering" : "",
                  form.keepImage ? "" : ", no image", form.keepBytes ? ", bytes kept" : "",
                  static_cast<long long>(form.jpegWithin));

    OutsidePicture::Request request;
    request.kept = form.kept;
    request.fit = form.fit;
    request.keepImage = form.keepImage;
    request.keepBytes = form.keepBytes;
    request.jpegWithin = form.jpegWithin;
    request.waitedFor = form.waitedFor;
    request.stop = std::make_shared<std::atomic<bool>>(false);
    if (form.fromFile)
        request.path = path;
    t_held = 0;
    t_most = 0;
    t_reserved = 0;
    t_gaveBack = false;
    t_counting = true;
    // The bytes a device sent are made within the count: a decode reserves
    // them too.
    if (!form.fromFile)
        request.data = QByteArray(picked.constData(), picked.size());
    const qint64 sent = request.data.size();
    s_watch->begin(boundMs, figures);
    OutsidePicture::Result result = OutsidePicture::decode(request);
    const qint64 usedMs = s_watch->end();
    t_counting = false;

    // Bytes a device sent are the caller's: held by the decode only once
    // it reserved them.
    const qint64 allowed = (t_reserved > 0 ? t_reserved : sent) + kRecordBytes;
    if (t_most > allowed) {
        std::fprintf(stderr, "%s held %lld bytes, reserving %lld (check %d, %lld ms)\n", figures,
                     static_cast<long long>(t_most), static_cast<long long>(t_reserved), int(result.check),
                     static_cast<long long>(usedMs));
        std::abort();
    }
    if (result.check == OutsidePicture::OnWindowThread)
        finding(figures, "refused as on the window's thread");
    // The header is read once, by the code that decodes: a refusal is the
    // header's own, and a picture decoded is the one it declared.
    if (header != OutsidePicture::Ok && result.check != header)
        finding(figures, "refused otherwise than its header");
    if (result.check != OutsidePicture::Ok) {
        if (!result.image.isNull() || !result.jpeg.isEmpty() || !result.bytes.isEmpty())
            finding(figures, "refused, yet with a picture");
        return;
    }
    if (header != OutsidePicture::Ok)
        finding(figures, "decoded, though its header was refused");
    if (form.keepImage != !result.image.isNull())
        finding(figures, form.keepImage ? "decoded without its image" : "decoded with an image not asked for");
    if (form.keepImage && !keptAsAsked(result.image.size(), declared, form)) {
        std::fprintf(stderr, "%s: kept at %dx%d\n", figures, result.image.width(), result.image.height());
        std::abort();
    }
    if (form.keepBytes != !result.bytes.isEmpty() || (form.keepBytes && result.bytes != picked))
        finding(figures, "kept bytes that are not the picture's");
    if (form.jpegWithin > 0
        && (result.jpeg.size() > form.jpegWithin || !result.jpeg.startsWith("\xFF\xD8")))
        finding(figures, "a JPEG for a device beyond its limit, or none");
    if (form.jpegWithin == 0 && !result.jpeg.isEmpty())
        finding(figures, "a JPEG not asked for");
}

// A picture itself goes as bytes at its own size, as a file kept whole, as
// a card's file and bytes, and as a face for a device from a file and from
// bytes.
const uint16_t kEveryWay[] = {0x000, 0x041, 0x003, 0x012, 0x125, 0x304};

void decodeEveryWay(const QByteArray &picture)
{
    for (uint16_t how : kEveryWay)
        decodeOne(picture, formOf(how));
}

// Pictures crafted against the readers, decoded once a run before the
// inputs: each was a finding, or would be one without a bound.
void decodeCrafted()
{
    s_crafted = true;
    Form card;
    card.kept = QSize(64, 64);
    Form own;
    Form ownFile;
    ownFile.fromFile = true;
    BmpFiles::Form form;
    form.depth = 8;
    QByteArray wide = BmpFiles::bmp(QSize(1, 1), form);
    // 33,554,440 x 1 in 64 bytes: the reducer's tables at their own size.
    wide.replace(18, 4, BmpFiles::le32(33554440));
    decodeOne(wide, card);
    // A PNG of 16 x 16 and 4 MB of a chunk of its maker's: its bytes are
    // held while it decodes. With 4 MB of text instead, the text was kept too.
    const QByteArray png = OutsidePictures::png(QSize(16, 16));
    const QByteArray filler(4 << 20, 'x');
    const QByteArray makers = png.left(33) + OutsidePictures::pngChunk("prVt", filler) + png.mid(33);
    decodeOne(makers, own);
    // Read from its file, only the source's window is held; kept, the file
    // is held whole.
    decodeOne(makers, ownFile);
    Form keptFile = ownFile;
    keptFile.keepBytes = true;
    decodeOne(makers, keptFile);
    decodeOne(png.left(33) + OutsidePictures::pngChunk("tEXt", QByteArray("Title\0", 6) + filler) + png.mid(33),
              own);
    // A JPEG of 19 x 11 behind 6 MB of comments: its bytes are held too.
    QByteArray comments;
    for (int i = 0; i < 96; ++i)
        comments += QByteArray("\xff\xfe\xff\xff", 4) + QByteArray(65533, 'c');
    const QByteArray jpeg = saved(colours(QSize(19, 11)).convertToFormat(QImage::Format_RGB32), "JPEG");
    const QByteArray commented = jpeg.left(2) + comments + jpeg.mid(2);
    decodeOne(commented, own);
    decodeOne(commented, ownFile);
    // 132 KB declaring a progressive, arithmetic-coded JPEG of 2048 x 2048
    // whose last scan comes 12,000 times: each scan goes over every block of
    // the picture, its data run out at once, and all of them take longer
    // than its time bound. Its work is bounded by its bytes, far within its
    // time.
    QByteArray scans = OutsidePictures::fromCoefficients(QSize(24, 16), true, false, true);
    const int frame = scans.indexOf(QByteArray("\xFF\xCA", 2));
    const int lastScan = scans.lastIndexOf(QByteArray("\xFF\xDA", 2));
    const int end = scans.lastIndexOf(QByteArray("\xFF\xD9", 2));
    if (frame < 0 || lastScan < frame || end < lastScan)
        std::abort();
    qToBigEndian(quint16(2048), scans.data() + frame + 5);
    qToBigEndian(quint16(2048), scans.data() + frame + 7);
    scans = scans.left(end) + scans.mid(lastScan, end - lastScan).repeated(12000) + scans.mid(end);
    decodeOne(scans, card);
    s_crafted = false;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = []() {
        qInstallMessageHandler(quiet);
        s_file = new PictureFile;
        s_watch = new TimeWatch;
        __sanitizer_install_malloc_and_free_hooks(counted, uncounted);
        decodeCrafted();
        return true;
    }();
    static const std::vector<Seed> seeds = makeSeeds();
    Q_UNUSED(ready);

    FuzzInput in(data, size);
    const uint8_t mode = in.take<uint8_t>();
    if (mode == 0) {
        size_t got = 0;
        const uint8_t *picture = in.span(in.left(), &got);
        decodeEveryWay(QByteArray(reinterpret_cast<const char *>(picture), int(got)));
        return 0;
    }
    const Form form = formOf(in.take<uint16_t>());
    QByteArray picture = mutated(in, seeds);
    resummed(&picture);
    decodeOne(picture, form);
    return 0;
}
