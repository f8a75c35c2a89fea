#include "RowReducer.h"

#include <algorithm>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// Rows at most this wide are summed down their columns first: the sums of a
// row take 8 bytes a column.
constexpr int kDownWidth = 65536;
// A channel summed down in 16 bits holds this many rows of 255.
constexpr int kDownRows = 257;
// Boxes of fewer pixels than this take their means in single precision.
constexpr quint64 kQuickBoxes = 8192;

// The kept index a source index falls in: the boxes split the source evenly,
// their sizes differing by one at most.
int keptIndex(qint64 index, int source, int target)
{
    return int(index * target / source);
}

// The first source index of a kept one: the least whose kept index it is.
int firstIndex(qint64 kept, int source, int target)
{
    return int((kept * source + target - 1) / target);
}

// A kept channel is its box's mean, rounded: (sum + n / 2) / n. A division
// for every channel of every kept pixel cost more than the rest of the
// reduction, so boxes of fewer than 2^20 pixels multiply by the reciprocal
// instead, which is exact for them: a sum is at most 255 n, so the error of
// the reciprocal stays below what would change the quotient.
constexpr int kReciprocalShift = 48;
constexpr quint64 kReciprocalBoxes = 1u << 20;

class Mean
{
public:
    explicit Mean(quint64 n)
        : m_n(qMax<quint64>(n, 1))
        , m_half(m_n / 2)
        , m_reciprocal(m_n < kReciprocalBoxes ? (quint64(1) << kReciprocalShift) / m_n + 1 : 0)
    {
    }
    uchar operator()(quint64 sum) const
    {
        return uchar(m_reciprocal ? ((sum + m_half) * m_reciprocal) >> kReciprocalShift : (sum + m_half) / m_n);
    }

private:
    quint64 m_n;
    quint64 m_half;
    quint64 m_reciprocal;
};

// Adds count bytes to as many 16-bit sums.
void addBytes(quint16 *sums, const uchar *bytes, qint64 count)
{
    qint64 i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    for (; i + 16 <= count; i += 16) {
        const __m128i in = _mm_loadu_si128(reinterpret_cast<const __m128i *>(bytes + i));
        auto *low = reinterpret_cast<__m128i *>(sums + i);
        auto *high = reinterpret_cast<__m128i *>(sums + i + 8);
        _mm_storeu_si128(low, _mm_add_epi16(_mm_loadu_si128(low), _mm_unpacklo_epi8(in, zero)));
        _mm_storeu_si128(high, _mm_add_epi16(_mm_loadu_si128(high), _mm_unpackhi_epi8(in, zero)));
    }
#endif
    for (; i < count; ++i)
        sums[i] += bytes[i];
}

} // namespace

RowReducer::RowReducer(const QSize &source, const QSize &target, bool interlaced, bool alpha)
    : m_source(source)
    , m_target(target)
    , m_interlaced(interlaced)
    , m_identity(source == target)
    , m_alpha(alpha)
    , m_down(!interlaced && source.width() <= kDownWidth)
    , m_image(target, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32)
{
    if (m_image.isNull() || m_identity)
        return;
    m_firstColumn.resize(size_t(target.width()) + 1);
    for (int k = 0; k <= target.width(); ++k)
        m_firstColumn[size_t(k)] = firstIndex(k, source.width(), target.width());
    m_sums.assign(size_t(target.width()) * 4 * (interlaced ? size_t(target.height()) : 1), 0);
    if (m_down)
        m_columnSums.assign(size_t(source.width()) * 4, 0);
}

qint64 RowReducer::bytesFor(const QSize &source, const QSize &target, bool interlaced)
{
    const qint64 image = qint64(target.width()) * target.height() * 4;
    if (source == target)
        return image;
    const qint64 sums = qint64(target.width()) * 4 * 8 * (interlaced ? target.height() : 1);
    const qint64 columnSums = !interlaced && source.width() <= kDownWidth ? qint64(source.width()) * 4 * 2 : 0;
    const qint64 tables = (qint64(target.width()) + 1) * 4;
    return image + sums + columnSums + tables;
}

// The pixels of a row, from the first one on, each step-th, into the sums
// of the kept columns they fall in. Along a row in order, each kept
// column's run is summed in registers and added once.
template <bool Alpha>
void RowReducer::addAcross(quint64 *sums, const QRgb *pixels, int first, int step, int count)
{
    const int kept = keptIndex(first, m_source.width(), m_target.width());
    const int *next = m_firstColumn.data() + kept + 1;
    quint64 *cell = sums + size_t(kept) * 4;
    const auto *bytes = reinterpret_cast<const uchar *>(pixels);
    if (step == 1) {
        const uchar *at = bytes;
        const uchar *const end = bytes + qint64(count) * 4;
        while (at < end) {
            const uchar *const stop = bytes + qMin<qint64>(qint64(*next) - first, count) * 4;
            quint64 sum[4] = {};
            for (; at < stop; at += 4) {
                sum[0] += at[0];
                sum[1] += at[1];
                sum[2] += at[2];
                if (Alpha)
                    sum[3] += at[3];
            }
            for (int c = 0; c < (Alpha ? 4 : 3); ++c)
                cell[c] += sum[c];
            cell += 4;
            ++next;
        }
        return;
    }
    qint64 x = first;
    for (int i = 0; i < count; ++i, x += step) {
        while (x >= *next) {
            ++next;
            cell += 4;
        }
        const uchar *at = bytes + qint64(i) * 4;
        for (int c = 0; c < (Alpha ? 4 : 3); ++c)
            cell[c] += at[c];
    }
}

void RowReducer::addDown(int y, const QRgb *pixels, int first, int count)
{
    if (y != m_lastRow) {
        if (m_rowsDown == kDownRows)
            foldDown(false);
        ++m_rowsDown;
        m_lastRow = y;
    }
    addBytes(m_columnSums.data() + size_t(first) * 4, reinterpret_cast<const uchar *>(pixels), qint64(count) * 4);
}

// The column sums of the rows summed down so far, across into the sums of
// the kept columns; or, for the band's last rows when no fold came before,
// straight into its kept row.
void RowReducer::foldDown(bool last)
{
    if (m_rowsDown == 0 && !(last && m_folded))
        return;
    const bool straight = last && !m_folded;
    const quint64 rows = quint64(firstIndex(m_band + 1, m_source.height(), m_target.height()))
        - quint64(firstIndex(m_band, m_source.height(), m_target.height()));
    const int narrow = m_source.width() / m_target.width();
    const Mean means[2] = {Mean(quint64(narrow) * rows), Mean(quint64(narrow + 1) * rows)};
    const QRgb opaque = m_alpha ? 0 : 0xFF000000u;
    auto *out = reinterpret_cast<QRgb *>(m_image.scanLine(qMax(m_band, 0)));
    const quint16 *column = m_columnSums.data();
    quint64 *cell = m_sums.data();
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    // Small boxes take their four means at once, in single precision: with
    // a sum below 2^21 the product is within 2^-15 of the quotient, so the
    // nudge of 2^-14 makes it truncate to the exact rounded mean for boxes
    // of fewer than about 10,000 pixels.
    const bool quick = straight && quint64(narrow + 1) * rows < kQuickBoxes;
    const __m128i halves[2] = {_mm_set1_epi32(int(quint64(narrow) * rows / 2)),
                               _mm_set1_epi32(int(quint64(narrow + 1) * rows / 2))};
    const __m128 inverses[2] = {_mm_set1_ps(float(1.0 / double(qMax<quint64>(quint64(narrow) * rows, 1)))),
                                _mm_set1_ps(float(1.0 / double(quint64(narrow + 1) * rows)))};
    const __m128 nudge = _mm_set1_ps(1.0f / 16384);
#endif
    for (int tx = 0; tx < m_target.width(); ++tx, cell += 4) {
        const quint16 *const end = m_columnSums.data() + size_t(m_firstColumn[size_t(tx) + 1]) * 4;
        // A box of up to kDownWidth columns of kDownRows rows fits 32 bits.
        quint32 sum[4] = {};
#if defined(__SSE2__)
        __m128i across = zero;
        for (; column < end; column += 4) {
            const __m128i one = _mm_loadl_epi64(reinterpret_cast<const __m128i *>(column));
            across = _mm_add_epi32(across, _mm_unpacklo_epi16(one, zero));
        }
        if (quick) {
            const int wide = m_firstColumn[size_t(tx) + 1] - m_firstColumn[size_t(tx)] - narrow;
            const __m128 sums = _mm_cvtepi32_ps(_mm_add_epi32(across, halves[wide]));
            __m128i mean = _mm_cvttps_epi32(_mm_add_ps(_mm_mul_ps(sums, inverses[wide]), nudge));
            mean = _mm_packs_epi32(mean, mean);
            mean = _mm_packus_epi16(mean, mean);
            out[tx] = QRgb(_mm_cvtsi128_si32(mean)) | opaque;
            continue;
        }
        _mm_storeu_si128(reinterpret_cast<__m128i *>(sum), across);
#else
        for (; column < end; column += 4) {
            for (int c = 0; c < 4; ++c)
                sum[c] += column[c];
        }
#endif
        if (straight) {
            const Mean &mean = means[m_firstColumn[size_t(tx) + 1] - m_firstColumn[size_t(tx)] - narrow];
            const uchar bytes[4] = {mean(sum[0]), mean(sum[1]), mean(sum[2]), mean(sum[3])};
            QRgb pixel;
            std::memcpy(&pixel, bytes, sizeof pixel);
            out[tx] = pixel | opaque;
            continue;
        }
        for (int c = 0; c < 4; ++c)
            cell[c] += sum[c];
    }
    if (m_rowsDown > 0)
        std::fill(m_columnSums.begin(), m_columnSums.end(), quint16(0));
    m_rowsDown = 0;
    m_folded = !last;
    if (last && !straight)
        flushRow(m_band, m_sums.data());
}

void RowReducer::addRow(int y, const QRgb *pixels, int first, int step, int count)
{
    const int width = m_source.width();
    if (y < 0 || y >= m_source.height() || m_image.isNull() || first < 0 || first >= width || step < 1)
        return;
    if (count < 0)
        count = width;
    // Never past the row's end.
    count = int(qMin<qint64>(count, (qint64(width) - 1 - first) / step + 1));
    if (m_identity) {
        auto *row = reinterpret_cast<QRgb *>(m_image.scanLine(y)) + first;
        if (step == 1) {
            std::memcpy(row, pixels, size_t(count) * sizeof(QRgb));
            return;
        }
        for (qint64 i = 0; i < count; ++i)
            row[i * step] = pixels[i];
        return;
    }
    const int band = keptIndex(y, m_source.height(), m_target.height());
    if (!m_interlaced && band != m_band) {
        flushBand();
        m_band = band;
    }
    if (m_down && step == 1) {
        addDown(y, pixels, first, count);
        return;
    }
    quint64 *sums = m_sums.data() + (m_interlaced ? size_t(band) * size_t(m_target.width()) * 4 : 0);
    if (m_alpha)
        addAcross<true>(sums, pixels, first, step, count);
    else
        addAcross<false>(sums, pixels, first, step, count);
}

void RowReducer::flushRow(int keptRow, quint64 *sums)
{
    const quint64 rows = quint64(firstIndex(keptRow + 1, m_source.height(), m_target.height()))
        - quint64(firstIndex(keptRow, m_source.height(), m_target.height()));
    auto *out = reinterpret_cast<QRgb *>(m_image.scanLine(keptRow));
    // The boxes of a row are of two widths, the narrower and one more: their
    // means are made once.
    const int narrow = m_source.width() / m_target.width();
    const Mean means[2] = {Mean(quint64(narrow) * rows), Mean(quint64(narrow + 1) * rows)};
    const QRgb opaque = m_alpha ? 0 : 0xFF000000u;
    for (int tx = 0; tx < m_target.width(); ++tx) {
        const Mean &mean = means[m_firstColumn[size_t(tx) + 1] - m_firstColumn[size_t(tx)] - narrow];
        quint64 *cell = sums + size_t(tx) * 4;
        // Channels in the order of the pixel's bytes, as they were summed.
        const uchar bytes[4] = {mean(cell[0]), mean(cell[1]), mean(cell[2]), mean(cell[3])};
        QRgb pixel;
        std::memcpy(&pixel, bytes, sizeof pixel);
        out[tx] = pixel | opaque;
        cell[0] = cell[1] = cell[2] = cell[3] = 0;
    }
}

void RowReducer::flushBand()
{
    if (m_band < 0)
        return;
    if (!m_interlaced) {
        if (m_down)
            foldDown(true);
        else
            flushRow(m_band, m_sums.data());
        return;
    }
    for (int ty = 0; ty < m_target.height(); ++ty)
        flushRow(ty, m_sums.data() + size_t(ty) * size_t(m_target.width()) * 4);
}

QImage RowReducer::take()
{
    if (!m_identity) {
        if (m_interlaced)
            m_band = 0;
        flushBand();
        m_band = -1;
        m_sums = std::vector<quint64>();
        m_columnSums = std::vector<quint16>();
    }
    return std::move(m_image);
}
