#include "BmpReader.h"

#include "CpuBudget.h"
#include "DecodeMemory.h"
#include "PictureSource.h"
#include "RowReducer.h"

#include <QIODevice>
#include <QVector>
#include <QtEndian>

#include <algorithm>
#include <limits>
#include <vector>

namespace {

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

int bmpChannelValue(quint32 value, int bits)
{
    const quint32 most = (bits >= 32 ? 0xFFFFFFFFu : (1u << bits) - 1);
    return int((quint64(value) * 255 + most / 2) / most);
}

// A channel's value of 0 to 255 from a pixel through its mask, its bits
// widened (or, past a gap in the mask, cut to their low byte): looked up
// where the mask spans at most 12 bits, which is every mask writers use.
class BmpChannelScale
{
public:
    BmpChannelScale(const BmpChannel &channel, int none)
        : m_channel(channel)
        , m_none(uchar(none))
    {
        const quint32 most = channel.bits > 0 ? channel.mask >> channel.shift : 0;
        if (channel.bits > 0 && most < 4096) {
            m_table.resize(size_t(most) + 1);
            for (quint32 v = 0; v <= most; ++v)
                m_table[v] = uchar(bmpChannelValue(v, channel.bits));
        }
    }
    quint32 operator()(quint32 pixel) const
    {
        if (m_channel.bits == 0)
            return m_none;
        const quint32 value = (pixel & m_channel.mask) >> m_channel.shift;
        return m_table.empty() ? quint32(bmpChannelValue(value, m_channel.bits)) & 0xFF : m_table[value];
    }

private:
    BmpChannel m_channel;
    uchar m_none;
    std::vector<uchar> m_table;
};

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

// The info header's sizes: the first version's, OS/2's short and long ones,
// and the five of Windows. Any other is no BMP these readers know.
bool bmpKnownHeader(quint32 size)
{
    switch (size) {
    case 12:
    case 16:
    case 40:
    case 52:
    case 56:
    case 64:
    case 108:
    case 124:
        return true;
    default:
        return false;
    }
}

// How much of a file's start holds its header, masks and palette at most.
constexpr qint64 kBmpHeadBytes = 14 + 124 + 16 + 256 * 4;

// The one reading of a BMP's header, for the size checked and the rows
// decoded alike: bytes are the file's first available bytes (all of them, or
// at least its head), fileSize the whole file's. False for anything these
// readers cannot read: an unknown header, compression or depth, no planes,
// no size.
bool bmpLayout(const uchar *bytes, qint64 available, qint64 fileSize, BmpLayout *layout)
{
    const auto le16 = [bytes](qsizetype at) { return qFromLittleEndian<quint16>(bytes + at); };
    const auto le32 = [bytes](qsizetype at) { return qFromLittleEndian<quint32>(bytes + at); };
    if (available < 18 || bytes[0] != 'B' || bytes[1] != 'M')
        return false;
    const quint32 headerSize = le32(14);
    if (!bmpKnownHeader(headerSize) || qint64(headerSize) + 14 > available)
        return false;
    layout->rowsAt = qsizetype(le32(10));
    int paletteEntry = 4;
    int planes = 0;
    if (headerSize == 12) {
        layout->width = le16(18);
        layout->height = le16(20);
        planes = le16(22);
        layout->depth = le16(24);
        paletteEntry = 3;
    } else {
        const qint32 width = qint32(le32(18));
        const qint32 height = qint32(le32(22));
        if (width <= 0 || height == 0 || height == std::numeric_limits<qint32>::min())
            return false;
        layout->width = width;
        layout->topDown = height < 0;
        layout->height = qAbs(height);
        planes = le16(26);
        layout->depth = le16(28);
        // OS/2's short header ends before the compression.
        layout->compression = headerSize >= 40 ? le32(30) : BmpPlain;
    }
    if (planes != 1 || layout->width <= 0 || layout->height <= 0)
        return false;
    // OS/2's long header gives 3 and 4 other meanings (Huffman-coded
    // 1-bit rows, runs of 24 bits), which these readers do not read.
    const bool os2 = headerSize == 16 || headerSize == 64;
    qsizetype at = 14 + qsizetype(headerSize);
    const quint32 compression = layout->compression;
    if (compression == BmpFields || compression == BmpAlphaFields) {
        if (os2 || (layout->depth != 16 && layout->depth != 32))
            return false;
        // Masks follow a short header, or lie within a longer one, the alpha
        // mask only from 56 bytes on.
        const qsizetype masksAt = headerSize >= 52 ? 54 : at;
        const int count = headerSize >= 52 ? (headerSize >= 56 ? 4 : 3) : (compression == BmpAlphaFields ? 4 : 3);
        if (masksAt + 4 * count > available)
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
        for (int i = 0; i < colours && at + paletteEntry * (i + 1) <= available; ++i) {
            const uchar *entry = bytes + at + paletteEntry * i;
            layout->palette[i] = qRgb(entry[2], entry[1], entry[0]);
        }
    }
    return layout->rowsAt > 0 && layout->rowsAt <= fileSize;
}

// The budget checked once for so many pixels of work, wherever in the rows
// they fall: a row can be millions of pixels wide, or a picture millions of
// rows of one pixel, and the thread's clock is a system call.
class BmpPace
{
public:
    static constexpr qint64 kUnits = 64 * 1024;

    explicit BmpPace(const CpuBudget &budget)
        : m_budget(budget)
    {
    }
    // False once the budget is spent.
    bool go(qint64 units)
    {
        m_units += units;
        if (m_units < kUnits)
            return true;
        m_units = 0;
        return !m_budget.spentNow();
    }

private:
    const CpuBudget &m_budget;
    qint64 m_units = 0;
};

// Rows coded in runs, put together in one line each, whichever way they are
// stored, and given to the reducer as they end, a wide row in pieces between
// checks of the budget.
class BmpRows
{
public:
    BmpRows(const BmpLayout &layout, RowReducer *reducer, BmpPace *pace)
        : m_layout(layout)
        , m_reducer(reducer)
        , m_pace(pace)
        , m_line(size_t(layout.width), layout.palette.isEmpty() ? 0 : layout.palette.at(0))
    {
    }
    QRgb *line() { return m_line.data(); }
    // Row n in the order of the file; false once the budget is spent.
    bool put(int n)
    {
        const int y = m_layout.topDown ? n : m_layout.height - 1 - n;
        for (qint64 first = 0; first < m_layout.width; first += BmpPace::kUnits) {
            const int count = int(qMin<qint64>(BmpPace::kUnits, m_layout.width - first));
            m_reducer->addRow(y, m_line.data() + first, int(first), 1, count);
            if (!m_pace->go(count))
                return false;
        }
        return true;
    }
    bool clear()
    {
        std::fill(m_line.begin(), m_line.end(), m_layout.palette.isEmpty() ? 0 : m_layout.palette.at(0));
        return m_pace->go(m_layout.width / 16);
    }

private:
    const BmpLayout &m_layout;
    RowReducer *m_reducer;
    BmpPace *m_pace;
    std::vector<QRgb> m_line;
};

// A piece of a plain row, its pixels from the first byte of in on, to out:
// one straight loop for each depth, and one through the masks.
class BmpPlainPixels
{
public:
    explicit BmpPlainPixels(const BmpLayout &layout)
        : m_layout(layout)
        , m_palette(layout.palette.constData())
        , m_red(layout.red, 0)
        , m_green(layout.green, 0)
        , m_blue(layout.blue, 0)
        , m_alpha(layout.alpha, 255)
        , m_masked(layout.compression == BmpFields || layout.compression == BmpAlphaFields)
    {
        for (quint32 v = 0; v < 32; ++v)
            m_five[v] = uchar(bmpChannelValue(v, 5));
    }

    void convert(const uchar *in, QRgb *out, qint64 count) const
    {
        if (m_masked) {
            masked(in, out, count);
            return;
        }
        switch (m_layout.depth) {
        case 1:
            for (qint64 x = 0; x < count; ++x)
                out[x] = m_palette[(in[x / 8] >> (7 - x % 8)) & 1];
            break;
        case 4:
            for (qint64 x = 0; x < count; ++x)
                out[x] = m_palette[(in[x / 2] >> (x % 2 ? 0 : 4)) & 0x0F];
            break;
        case 8:
            for (qint64 x = 0; x < count; ++x)
                out[x] = m_palette[in[x]];
            break;
        case 16:
            for (qint64 x = 0; x < count; ++x) {
                const quint32 pixel = qFromLittleEndian<quint16>(in + 2 * x);
                out[x] = 0xFF000000u | quint32(m_five[(pixel >> 10) & 0x1F]) << 16
                    | quint32(m_five[(pixel >> 5) & 0x1F]) << 8 | m_five[pixel & 0x1F];
            }
            break;
        case 24:
            for (qint64 x = 0; x < count; ++x)
                out[x] = 0xFF000000u | quint32(in[3 * x + 2]) << 16 | quint32(in[3 * x + 1]) << 8 | in[3 * x];
            break;
        default:
            for (qint64 x = 0; x < count; ++x)
                out[x] = 0xFF000000u | (qFromLittleEndian<quint32>(in + 4 * x) & 0x00FFFFFFu);
            break;
        }
    }

private:
    void masked(const uchar *in, QRgb *out, qint64 count) const
    {
        const bool wide = m_layout.depth == 32;
        for (qint64 x = 0; x < count; ++x) {
            const quint32 pixel = wide ? qFromLittleEndian<quint32>(in + 4 * x) : qFromLittleEndian<quint16>(in + 2 * x);
            out[x] = m_alpha(pixel) << 24 | m_red(pixel) << 16 | m_green(pixel) << 8 | m_blue(pixel);
        }
    }

    const BmpLayout &m_layout;
    const QRgb *m_palette;
    BmpChannelScale m_red, m_green, m_blue, m_alpha;
    bool m_masked;
    uchar m_five[32];
};

// Plain rows read from the source a piece at a time, each piece made pixels
// and given to the reducer, the budget checked between pieces.
OutsidePicture::Check bmpPlainRows(PictureSource &source, const BmpLayout &layout, BmpPace *pace,
                                   RowReducer *reducer)
{
    const qint64 stride = ((qint64(layout.width) * layout.depth + 31) / 32) * 4;
    if (qint64(layout.rowsAt) + stride * layout.height > source.size())
        return OutsidePicture::Incomplete;
    const BmpPlainPixels pixels(layout);
    std::vector<QRgb> piece(size_t(qMin<qint64>(layout.width, BmpPace::kUnits)));
    for (int n = 0; n < layout.height; ++n) {
        const int y = layout.topDown ? n : layout.height - 1 - n;
        const qint64 row = qint64(layout.rowsAt) + stride * n;
        for (qint64 from = 0; from < layout.width; from += BmpPace::kUnits) {
            const qint64 count = qMin<qint64>(BmpPace::kUnits, layout.width - from);
            // Pieces begin on a byte: kUnits is a multiple of 8.
            const uchar *in = source.seek(row + from * layout.depth / 8)
                ? source.peek((count * layout.depth + 7) / 8)
                : nullptr;
            if (!in)
                return OutsidePicture::Incomplete;
            pixels.convert(in, piece.data(), count);
            reducer->addRow(y, piece.data(), int(from), 1, int(count));
            if (!pace->go(count))
                return OutsidePicture::TooSlow;
        }
    }
    return OutsidePicture::Ok;
}

// Runs of one or two colours, literal stretches, ends of rows and jumps
// ahead. A run or a stretch that goes on past the row's end is cut there,
// and a jump past the picture's end stops at it: the column never leaves the
// row, whatever the file says. A picture whose data stops before its last
// row is not whole: its end is where the data ends, not after the rows it
// declares.
OutsidePicture::Check bmpRunRows(PictureSource &source, const BmpLayout &layout, BmpPace *pace, BmpRows *rows)
{
    const bool four = layout.compression == BmpRle4;
    const qint64 width = layout.width;
    if (!source.seek(layout.rowsAt))
        return OutsidePicture::Incomplete;
    int n = 0;
    // Always within [0, width].
    qint64 x = 0;
    const auto colour = [&layout](int index) { return layout.palette.at(index & (layout.palette.size() - 1)); };
    // Row n is done; false once the budget is spent.
    const auto nextRow = [&]() {
        if (!rows->put(n) || !rows->clear())
            return false;
        ++n;
        x = 0;
        return true;
    };
    // The next count bytes, moved past; nullptr when the data ends first.
    const auto take = [&source](qint64 count) -> const uchar * {
        const uchar *bytes = source.peek(count);
        if (bytes)
            source.seek(source.position() + count);
        return bytes;
    };
    while (n < layout.height) {
        const uchar *code = take(2);
        if (!code)
            return OutsidePicture::Incomplete;
        const int first = code[0];
        const int second = code[1];
        if (first > 0) {
            const int count = int(qMin<qint64>(first, width - x));
            QRgb *out = rows->line() + x;
            for (int i = 0; i < count; ++i)
                out[i] = colour(four ? (i % 2 ? second & 0x0F : second >> 4) : second);
            x += count;
            if (!pace->go(1 + count))
                return OutsidePicture::TooSlow;
            continue;
        }
        if (second == 0) {
            if (!nextRow())
                return OutsidePicture::TooSlow;
        } else if (second == 1) {
            // The end of the picture: whole only on its last row.
            if (n != layout.height - 1)
                return OutsidePicture::Incomplete;
            return rows->put(n) ? OutsidePicture::Ok : OutsidePicture::TooSlow;
        } else if (second == 2) {
            const uchar *jump = take(2);
            if (!jump)
                return OutsidePicture::Incomplete;
            const int right = jump[0];
            const int down = jump[1];
            for (int i = 0; i < down && n < layout.height; ++i) {
                const qint64 column = x;
                if (!nextRow())
                    return OutsidePicture::TooSlow;
                x = column;
            }
            x = qMin(x + right, width);
            if (!pace->go(1))
                return OutsidePicture::TooSlow;
        } else {
            const int count = second;
            const qint64 length = four ? (count + 1) / 2 : count;
            // A stretch is padded to a whole number of 16-bit words.
            const uchar *bytes = take((length + 1) & ~qint64(1));
            if (!bytes)
                return OutsidePicture::Incomplete;
            const int kept = int(qMin<qint64>(count, width - x));
            QRgb *out = rows->line() + x;
            for (int i = 0; i < kept; ++i)
                out[i] = colour(four ? (i % 2 ? bytes[i / 2] & 0x0F : bytes[i / 2] >> 4) : bytes[i]);
            x += kept;
            if (!pace->go(1 + kept))
                return OutsidePicture::TooSlow;
        }
    }
    return OutsidePicture::Ok;
}

} // namespace

QSize BmpReader::size(QIODevice *device)
{
    if (!device->seek(0))
        return QSize();
    const QByteArray head = device->read(kBmpHeadBytes);
    BmpLayout layout;
    if (!bmpLayout(reinterpret_cast<const uchar *>(head.constData()), head.size(), device->size(), &layout))
        return QSize();
    return QSize(layout.width, layout.height);
}

OutsidePicture::Check BmpReader::decode(PictureSource &source, const QSize &target, const CpuBudget &budget,
                                       DecodeMemory *memory, QImage *image)
{
    const qint64 headBytes = qMin(kBmpHeadBytes, source.size());
    const uchar *head = source.seek(0) ? source.peek(headBytes) : nullptr;
    BmpLayout layout;
    if (!head || !bmpLayout(head, headBytes, source.size(), &layout))
        return OutsidePicture::NotAPicture;
    const QSize size(layout.width, layout.height);
    const QSize kept = target.boundedTo(size);
    const bool alpha = layout.alpha.bits > 0;
    const bool runs = layout.compression == BmpRle8 || layout.compression == BmpRle4;
    // What the source holds of the file while it decodes, counted with the
    // line a row is put together in (a piece of it for plain rows) and the
    // reducer.
    const qint64 line = (runs ? qint64(layout.width) : qMin<qint64>(layout.width, BmpPace::kUnits)) * 4;
    if (!memory->reserve(source.heldBytes() + line + RowReducer::bytesFor(size, kept, false)))
        return OutsidePicture::TooLarge;
    source.widen();
    RowReducer reducer(size, kept, false, alpha);
    if (!reducer.isValid())
        return OutsidePicture::TooLarge;
    BmpPace pace(budget);
    OutsidePicture::Check check = OutsidePicture::Ok;
    if (runs) {
        BmpRows rows(layout, &reducer, &pace);
        check = bmpRunRows(source, layout, &pace, &rows);
    } else {
        check = bmpPlainRows(source, layout, &pace, &reducer);
    }
    if (check == OutsidePicture::Ok)
        *image = reducer.take();
    return check;
}
