/*
 * Builds BMP files in memory and works out, without decoding them, the picture they stand for.
 * bmp() and expected() take their pixels from the same position formulas, paletteIndex() with
 * paletteColour() up to 8 bits and sourceColour() above, so no reference picture has to be stored.
 * Both ask masks() for the channel layout; quantised() cuts a value down to its channel on
 * writing, and widened() gives what should come back. difference() then measures how far a
 * reader's picture is from the expected one. Nothing keeps state, so equal arguments give equal
 * results.
 */
#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QVector>
#include <QtGlobal>

#include <algorithm>

// BMP files of every form the readers meet, written here field by field: each
// header version (the first one of 12 bytes, OS/2's of 16 and 64, and the
// 40-, 52-, 56-, 108- and 124-byte ones), each bit depth, stored bottom-up or
// top-down, plain, in runs, or with channel masks. expected() gives the
// colours a reader should make of the same form.
namespace BmpFiles {

// The values are written to the header as they stand. Rle8 and Rle4 also switch bmp() from padded
// rows to runRow().
enum Compression : quint32 { Plain = 0, Rle8 = 1, Rle4 = 2, Fields = 3, AlphaFields = 6 };

// Nothing checks that the members fit together: Rle8 needs a depth of 8 and Rle4 one of 4, and
// topDown shows only in a header with a 32-bit height. The defaults give a plain bottom-up 24-bit
// file.
struct Form
{
    int depth = 24;
    quint32 header = 40;
    quint32 compression = Plain;
    bool topDown = false;
    quint16 planes = 1;
    // Channel masks, for Fields and AlphaFields.
    quint32 red = 0;
    quint32 green = 0;
    quint32 blue = 0;
    quint32 alpha = 0;
};

// Low byte first, so 0x1234 becomes 34 12; bits above the sixteenth are dropped.
inline QByteArray le16(quint32 v)
{
    return QByteArray(1, char(v & 0xFF)) + char((v >> 8) & 0xFF);
}

inline QByteArray le32(quint32 v)
{
    return le16(v & 0xFFFF) + le16(v >> 16);
}

// The colour of a pixel, as the picture means it: the palette's for 8 bits
// and fewer, else a mix of the position.
inline int paletteIndex(int x, int y, int depth)
{
    // The remainder keeps the index inside the palette: at (2, 3) with 4 bits, 21 % 16 gives 5.
    return (x * 3 + y * 5) % (1 << depth);
}

inline QRgb paletteColour(int index)
{
    return qRgb((index * 37) & 0xFF, (index * 91 + 40) & 0xFF, 255 - ((index * 53) & 0xFF));
}

inline QRgb sourceColour(int x, int y)
{
    // Alpha varies with the position too, so a reader that ignores an alpha mask shows up; forms
    // without alpha discard it.
    return qRgba((x * 41 + 7) & 0xFF, (y * 67 + 11) & 0xFF, ((x + y) * 29) & 0xFF, (x * 13 + y * 31 + 128) & 0xFF);
}

// Where a channel sits in a pixel: 0x7C00 has shift 10 and 5 bits. Zero bits mean the channel is
// absent.
struct Channel
{
    quint32 mask = 0;
    int shift = 0;
    int bits = 0;
};

inline Channel channel(quint32 mask)
{
    Channel c;
    c.mask = mask;
    // An empty mask must leave here, as the loop below would never find a set bit.
    if (!mask)
        return c;
    while (!(mask & 1)) {
        mask >>= 1;
        ++c.shift;
    }
    while (mask & 1) {
        mask >>= 1;
        ++c.bits;
    }
    return c;
}

// The masks a form's pixels are written with.
inline void masks(const Form &form, Channel *r, Channel *g, Channel *b, Channel *a)
{
    // The form's own masks count only for these two compressions. Otherwise 16-bit pixels have
    // five bits a channel and deeper ones eight, without alpha.
    if (form.compression == Fields || form.compression == AlphaFields) {
        *r = channel(form.red);
        *g = channel(form.green);
        *b = channel(form.blue);
        // The alpha mask after a 40-byte header, or within one of 56 bytes
        // or more.
        const bool alpha = form.header == 40 ? form.compression == AlphaFields : form.header >= 56;
        *a = channel(alpha ? form.alpha : 0);
    } else if (form.depth == 16) {
        *r = channel(0x7C00);
        *g = channel(0x03E0);
        *b = channel(0x001F);
        *a = Channel();
    } else {
        *r = channel(0x00FF0000);
        *g = channel(0x0000FF00);
        *b = channel(0x000000FF);
        *a = Channel();
    }
}

// Keeps the top bits of a value from 0 to 255 and moves them into place: 200 in 0x7C00 becomes 25,
// then 25 << 10. The shift binds tighter than the mask.
inline quint32 quantised(int value, const Channel &c)
{
    if (!c.bits)
        return 0;
    return (quint32(value) >> (8 - qMin(c.bits, 8))) << c.shift & c.mask;
}

// Scales the kept bits back to 0 to 255, rounded to nearest: 200 in 5 bits is 25, and (25 * 255 +
// 15) / 31 gives 206. An absent channel yields none, which is 0 for colours and 255 for alpha.
inline int widened(int value, const Channel &c, int none)
{
    if (!c.bits)
        return none;
    const quint32 most = (1u << qMin(c.bits, 8)) - 1;
    const quint32 q = quint32(value) >> (8 - qMin(c.bits, 8));
    return int((q * 255 + most / 2) / most);
}

// One row of pixel indices coded in runs: pairs of equal indices as runs,
// the rest as literal stretches, then the end of the row.
inline QByteArray runRow(const QVector<int> &indices, bool four)
{
    QByteArray out;
    const int width = indices.size();
    int x = 0;
    while (x < width) {
        int run = 1;
        while (x + run < width && run < 255 && indices[x + run] == indices[x])
            ++run;
        // A literal stretch needs at least three pixels, because counts 0 to 2 after a zero byte
        // are escape codes. A shorter rest is therefore written as runs, even of length 1.
        if (run >= 2 || width - x < 3) {
            out.append(char(run)).append(char(four ? (indices[x] << 4) | indices[x] : indices[x]));
            x += run;
            continue;
        }
        // Grows until the count byte is full or the next two indices are equal, leaving that pair
        // to a run.
        int count = 3;
        while (x + count < width && count < 255
               && !(x + count + 1 < width && indices[x + count] == indices[x + count + 1]))
            ++count;
        QByteArray literal;
        // With 4 bits the even pixel takes the high half of a byte and the odd one the low half:
        // 5, 6, 7 become 56 70.
        for (int i = 0; i < count; ++i) {
            if (!four)
                literal.append(char(indices[x + i]));
            else if (i % 2 == 0)
                literal.append(char(indices[x + i] << 4));
            else
                literal[literal.size() - 1] = char(literal.at(literal.size() - 1) | indices[x + i]);
        }
        // Stretches are padded to an even number of bytes, while the count written below stays in
        // pixels.
        if (literal.size() % 2)
            literal.append('\0');
        out.append('\0').append(char(count)).append(literal);
        x += count;
    }
    return out.append('\0').append('\0');
}

inline QByteArray bmp(const QSize &size, const Form &form)
{
    const int width = size.width();
    const int height = size.height();
    const bool paletted = form.depth <= 8;
    Channel r, g, b, a;
    masks(form, &r, &g, &b, &a);

    QByteArray info;
    if (form.header == 12) {
        info = le32(12) + le16(quint32(width)) + le16(quint32(height)) + le16(form.planes) + le16(quint32(form.depth));
    } else {
        // A negative height is what marks a top-down file.
        info = le32(form.header) + le32(quint32(width)) + le32(quint32(form.topDown ? -height : height))
            + le16(form.planes) + le16(quint32(form.depth));
        if (form.header > 16) {
            info += le32(form.compression) + le32(0) + le32(2835) + le32(2835) + le32(0) + le32(0);
            // The 64-byte header is left out here because OS/2 has other fields in these places;
            // they stay zero through the padding below.
            if (form.header >= 52 && form.header != 64)
                info += le32(form.red) + le32(form.green) + le32(form.blue);
            if (form.header >= 56 && form.header != 64)
                info += le32(form.alpha);
            if (form.header >= 108 && form.header != 64)
                info += le32(0x73524742); // "sRGB"
        }
        info += QByteArray(int(form.header) - info.size(), '\0');
    }
    QByteArray extra;
    // A 40-byte header has no room for masks, so they follow it and count towards the pixel
    // offset.
    if (form.header == 40 && form.compression == Fields)
        extra = le32(form.red) + le32(form.green) + le32(form.blue);
    if (form.header == 40 && form.compression == AlphaFields)
        extra = le32(form.red) + le32(form.green) + le32(form.blue) + le32(form.alpha);
    QByteArray palette;
    if (paletted) {
        // Entries are blue, green, red, with a fourth byte except after the 12-byte header: 256
        // colours take 1024 bytes, or 768 there.
        for (int i = 0; i < (1 << form.depth); ++i) {
            const QRgb c = paletteColour(i);
            palette.append(char(qBlue(c))).append(char(qGreen(c))).append(char(qRed(c)));
            if (form.header != 12)
                palette.append('\0');
        }
    }

    QByteArray rows;
    // Rows are padded to four bytes: 5 pixels of 24 bits are 120 bits, (120 + 31) / 32 is 4, so 16
    // bytes.
    const int stride = ((width * form.depth + 31) / 32) * 4;
    for (int n = 0; n < height; ++n) {
        // n counts rows in the file and y rows in the picture; bottom-up, the first row stored is
        // y = height - 1.
        const int y = form.topDown ? n : height - 1 - n;
        if (form.compression == Rle8 || form.compression == Rle4) {
            QVector<int> indices(width);
            for (int x = 0; x < width; ++x)
                indices[x] = paletteIndex(x, y, form.depth);
            rows += runRow(indices, form.compression == Rle4);
            continue;
        }
        QByteArray row(stride, '\0');
        auto *out = reinterpret_cast<uchar *>(row.data());
        for (int x = 0; x < width; ++x) {
            if (paletted) {
                const int bit = x * form.depth;
                // The leftmost pixel takes the highest bits: at 4 bits, x = 0 shifts by 4 and x =
                // 1 by 0. The row starts zeroed, so OR is enough.
                out[bit / 8] |= uchar(paletteIndex(x, y, form.depth) << (8 - form.depth - bit % 8));
                continue;
            }
            const QRgb c = sourceColour(x, y);
            if (form.depth == 24) {
                out[3 * x] = uchar(qBlue(c));
                out[3 * x + 1] = uchar(qGreen(c));
                out[3 * x + 2] = uchar(qRed(c));
                continue;
            }
            const quint32 pixel = quantised(qRed(c), r) | quantised(qGreen(c), g) | quantised(qBlue(c), b)
                | quantised(qAlpha(c), a);
            for (int i = 0; i < form.depth / 8; ++i)
                out[form.depth / 8 * x + i] = uchar(pixel >> (8 * i));
        }
        rows += row;
    }
    // Ends the picture, after the end-of-row mark runRow() gave the last row.
    if (form.compression == Rle8 || form.compression == Rle4)
        rows.append('\0').append('\1');

    // 14 bytes of file header come first, so a plain 24-bit file with a 40-byte header has its
    // pixels at 54.
    const quint32 offset = quint32(14 + info.size() + extra.size() + palette.size());
    return QByteArray("BM") + le32(offset + quint32(rows.size())) + le32(0) + le32(offset) + info + extra + palette
        + rows;
}

// What a reader should make of bmp(size, form) at its own size.
inline QImage expected(const QSize &size, const Form &form)
{
    Channel r, g, b, a;
    masks(form, &r, &g, &b, &a);
    QImage image(size, a.bits ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            QRgb pixel;
            if (form.depth <= 8) {
                pixel = paletteColour(paletteIndex(x, y, form.depth));
            } else if (form.depth == 24) {
                // 24-bit pixels carry no alpha, so the source's own is overridden with opaque.
                pixel = sourceColour(x, y) | 0xFF000000u;
            } else {
                const QRgb c = sourceColour(x, y);
                pixel = qRgba(widened(qRed(c), r, 0), widened(qGreen(c), g, 0), widened(qBlue(c), b, 0),
                              widened(qAlpha(c), a, 255));
            }
            image.setPixel(x, y, pixel);
        }
    }
    return image;
}

// The largest difference of a channel between two pictures of one size; 256
// when their sizes differ.
inline int difference(const QImage &one, const QImage &other)
{
    // 256 is above any real channel difference, so a wrong size fails whatever tolerance up to 255
    // a caller allows.
    if (one.size() != other.size())
        return 256;
    // One common format makes a picture without alpha compare as opaque.
    const QImage a = one.convertToFormat(QImage::Format_ARGB32);
    const QImage b = other.convertToFormat(QImage::Format_ARGB32);
    int most = 0;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            const QRgb p = a.pixel(x, y);
            const QRgb q = b.pixel(x, y);
            most = std::max({most, qAbs(qRed(p) - qRed(q)), qAbs(qGreen(p) - qGreen(q)), qAbs(qBlue(p) - qBlue(q)),
                             qAbs(qAlpha(p) - qAlpha(q))});
        }
    }
    return most;
}

} // namespace BmpFiles
