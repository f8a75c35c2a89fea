// Feeds the picture readers pictures of every form, changed here and there:
// BMPs of each header version, bit depth and compression, bottom-up and
// top-down; PNGs of each colour type, depth and interlacing; baseline,
// progressive, grey, print-colour and arithmetic-coded JPEGs. An input picks
// a picture and the changes to make (bytes set, words of telling values put
// in, spans cut, copied or removed, mostly in the header), or, with its first
// byte zero, is a picture itself. Each goes through the header check and the
// decode as a worker runs them, at the picture's own size or a card's, its
// bytes held in memory or (a PNG or a BMP) read from a file as the reader
// asks for them. Built
// as a libFuzzer target under clang (TAVREX_LIBFUZZER), else with
// FuzzDriver's seeded main.
//
// Besides the sanitizers' findings, a decode that holds more of the heap
// than it reserved is a finding: the allocator's hooks count what the
// decoding thread holds from before the file's bytes exist until the decode
// ends, and that must stay within the decode's reservation and a little for
// the readers' own records.

#include "BmpFiles.h"
#include "BmpReader.h"
#include "CpuBudget.h"
#include "DecodeMemory.h"
#include "FuzzInput.h"
#include "JpegReader.h"
#include "OutsidePicture.h"
#include "OutsidePictures.h"
#include "PictureSource.h"
#include "PngReader.h"
#include "ThreadCpuTime.h"

#include <QBuffer>
#include <QFile>
#include <QImageWriter>
#include <QTemporaryFile>
#include <QVector>
#include <QtEndian>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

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

// What the thread holds of the heap, and the most it held, since the last
// start.
thread_local qint64 t_held = 0;
thread_local qint64 t_most = 0;

void counted(const volatile void *, size_t size)
{
    t_held += qint64(size);
    if (t_held > t_most)
        t_most = t_held;
}

void uncounted(const volatile void *p)
{
    if (p && __sanitizer_get_ownership(p))
        t_held -= qint64(__sanitizer_get_allocated_size(p));
}

// The readers' own records beside what they reserve: libpng's and
// libjpeg's structures, a palette, a buffer over the bytes.
constexpr qint64 kRecordBytes = 256 * 1024;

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
    const QByteArray photo = saved(colours(QSize(19, 11)).convertToFormat(QImage::Format_RGB32), "JPEG");
    for (int orientation : {3, 6, 7})
        for (bool bigEndian : {false, true})
            seeds.push_back({Format::Jpeg, OutsidePictures::withOrientation(photo, orientation, bigEndian)});
    return seeds;
}

Format formatOf(const QByteArray &bytes, bool *known)
{
    *known = true;
    if (bytes.startsWith("BM"))
        return Format::Bmp;
    if (bytes.startsWith("\x89PNG"))
        return Format::Png;
    if (bytes.startsWith("\xFF\xD8"))
        return Format::Jpeg;
    *known = false;
    return Format::Bmp;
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

// The size a worker keeps a picture of that size at: its own, or fitted
// into a card.
QSize keptSize(const QSize &size, const QSize &card)
{
    if (!card.isValid())
        return size;
    return size.scaled(card, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)).boundedTo(size);
}

// The file a picture is read from, as a worker reads a file: written
// through its descriptor, so that no buffer of the writing is counted, and
// read to the picture's size, as a file judged at that size and grown since.
bool writePictureFile(const QByteArray &bytes, QFile *file)
{
    static QTemporaryFile written;
    if (!written.isOpen() && !written.open())
        return false;
    if (::pwrite(written.handle(), bytes.constData(), size_t(bytes.size()), 0) != bytes.size())
        return false;
    file->setFileName(written.fileName());
    return file->open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

void decodeOne(const QByteArray &picked, const QSize &card, bool fromFile = false)
{
    bool known = false;
    const Format format = formatOf(picked, &known);
    if (!known)
        return;
    // A PNG's or a BMP's file is read as its reader asks; a JPEG's is held.
    QFile file;
    if (fromFile && format != Format::Jpeg && !writePictureFile(picked, &file))
        std::abort();
    t_held = 0;
    t_most = 0;
    // Bytes held are made within the count: a decode reserves them too.
    const QByteArray bytes = file.isOpen() ? picked : QByteArray(picked.constData(), picked.size());
    QSize size;
    int orientation = 1;
    {
        QBuffer device;
        device.setData(bytes);
        device.open(QIODevice::ReadOnly);
        size = format == Format::Bmp ? BmpReader::size(&device)
            : format == Format::Png  ? PngReader::size(&device)
                                     : JpegReader::size(&device, &orientation);
    }
    if (!size.isValid() || size.isEmpty() || qint64(size.width()) * size.height() > OutsidePicture::kMaxPixels)
        return;
    // Kept as it stands.
    if (JpegReader::swapsSides(orientation))
        size.transpose();
    // A large picture at its own size is what the memory bound is for, and
    // costs a second of the sanitizers' time: one in a while is enough.
    QSize shown = card;
    if (!shown.isValid() && qint64(size.width()) * size.height() > 4 * 1024 * 1024)
        shown = QSize(160, 120);
    const QSize target = keptSize(size, shown);
    DecodeMemory memory;
    const CpuBudget budget(threadCpuNanoseconds(), 300);
    QImage image;
    OutsidePicture::Check check = OutsidePicture::NotAPicture;
    PictureSource source = file.isOpen() ? PictureSource(&file, bytes.size()) : PictureSource(bytes);
    switch (format) {
    case Format::Bmp:
        check = BmpReader::decode(source, target, budget, &memory, &image);
        break;
    case Format::Png:
        check = PngReader::decode(source, target, budget, &memory, &image);
        break;
    case Format::Jpeg:
        check = JpegReader::decode(bytes, target, budget, &memory, &image, orientation);
        break;
    }
    if (check == OutsidePicture::Ok && image.size() != target && format != Format::Jpeg) {
        std::fprintf(stderr, "decoded %dx%d, kept at %dx%d\n", image.width(), image.height(), target.width(),
                     target.height());
        std::abort();
    }
    if (t_most > memory.bytes() + kRecordBytes) {
        std::fprintf(stderr, "a decode of %dx%d kept at %dx%d held %lld bytes, reserving %lld (check %d)\n",
                     size.width(), size.height(), target.width(), target.height(), static_cast<long long>(t_most),
                     static_cast<long long>(memory.bytes()), int(check));
        std::abort();
    }
}

// Pictures crafted against the readers, decoded once a run before the
// inputs: each was a finding.
void decodeCrafted()
{
    BmpFiles::Form form;
    form.depth = 8;
    QByteArray wide = BmpFiles::bmp(QSize(1, 1), form);
    // 33,554,440 x 1 in 64 bytes: the reducer's tables at their own size.
    wide.replace(18, 4, BmpFiles::le32(33554440));
    decodeOne(wide, QSize(64, 64));
    // A PNG of 16 x 16 and 4 MB of a chunk of its maker's: its bytes are
    // held while it decodes. With 4 MB of text instead, the text was kept too.
    const QByteArray png = OutsidePictures::png(QSize(16, 16));
    const QByteArray filler(4 << 20, 'x');
    decodeOne(png.left(33) + OutsidePictures::pngChunk("prVt", filler) + png.mid(33), QSize());
    // Read from its file, only the source's window is held.
    decodeOne(png.left(33) + OutsidePictures::pngChunk("prVt", filler) + png.mid(33), QSize(), true);
    decodeOne(png.left(33) + OutsidePictures::pngChunk("tEXt", QByteArray("Title\0", 6) + filler) + png.mid(33),
              QSize());
    // A JPEG of 19 x 11 behind 6 MB of comments: its bytes are held too.
    QByteArray comments;
    for (int i = 0; i < 96; ++i)
        comments += QByteArray("\xff\xfe\xff\xff", 4) + QByteArray(65533, 'c');
    const QByteArray jpeg = saved(colours(QSize(19, 11)).convertToFormat(QImage::Format_RGB32), "JPEG");
    decodeOne(jpeg.left(2) + comments + jpeg.mid(2), QSize());
}

const QSize kCards[] = {QSize(), QSize(64, 64), QSize(160, 120), QSize(1, 1)};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const bool ready = []() {
        qInstallMessageHandler(quiet);
        __sanitizer_install_malloc_and_free_hooks(counted, uncounted);
        decodeCrafted();
        return true;
    }();
    static const std::vector<Seed> seeds = makeSeeds();
    Q_UNUSED(ready);

    FuzzInput in(data, size);
    const uint8_t mode = in.take<uint8_t>();
    const QSize card = kCards[(mode >> 4) % 4];
    if (mode == 0) {
        size_t got = 0;
        const uint8_t *picture = in.span(in.left(), &got);
        decodeOne(QByteArray(reinterpret_cast<const char *>(picture), int(got)), card);
        return 0;
    }
    QByteArray picture = mutated(in, seeds);
    resummed(&picture);
    decodeOne(picture, card, mode & 1);
    return 0;
}
