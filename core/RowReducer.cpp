#include "RowReducer.h"

namespace {

// Which kept index each source index falls in, and how many fall in each.
void boxes(int source, int target, std::vector<int> *index, std::vector<int> *count)
{
    index->assign(size_t(source), 0);
    count->assign(size_t(target), 0);
    for (int i = 0; i < source; ++i) {
        const int kept = int(qint64(i) * target / source);
        (*index)[i] = kept;
        ++(*count)[kept];
    }
}

} // namespace

RowReducer::RowReducer(const QSize &source, const QSize &target, bool interlaced, bool alpha)
    : m_source(source)
    , m_target(target)
    , m_interlaced(interlaced)
    , m_identity(source == target)
    , m_image(target, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32)
{
    if (m_image.isNull() || m_identity)
        return;
    boxes(source.width(), target.width(), &m_column, &m_columns);
    boxes(source.height(), target.height(), &m_row, &m_rows);
    m_sums.assign(size_t(target.width()) * 4 * (interlaced ? size_t(target.height()) : 1), 0);
}

qint64 RowReducer::bytesFor(const QSize &source, const QSize &target, bool interlaced)
{
    const qint64 image = qint64(target.width()) * target.height() * 4;
    if (source == target)
        return image;
    const qint64 sums = qint64(target.width()) * 4 * 8 * (interlaced ? target.height() : 1);
    const qint64 tables = (qint64(source.width()) + source.height() + target.width() + target.height()) * 4;
    return image + sums + tables;
}

void RowReducer::addRow(int y, const QRgb *pixels, int first, int step, int count)
{
    if (y < 0 || y >= m_source.height() || m_image.isNull())
        return;
    if (count < 0)
        count = m_source.width();
    if (m_identity) {
        auto *row = reinterpret_cast<QRgb *>(m_image.scanLine(y));
        for (qint64 i = 0, x = first; i < count && x < m_source.width(); ++i, x += step)
            row[x] = pixels[i];
        return;
    }
    const int band = m_row[size_t(y)];
    if (!m_interlaced && band != m_band) {
        flushBand();
        m_band = band;
    }
    quint64 *sums = m_sums.data() + (m_interlaced ? size_t(band) * size_t(m_target.width()) * 4 : 0);
    const int *columns = m_column.data();
    for (qint64 i = 0, x = first; i < count && x < m_source.width(); ++i, x += step) {
        quint64 *cell = sums + size_t(columns[x]) * 4;
        const QRgb pixel = pixels[i];
        cell[0] += uint(qBlue(pixel));
        cell[1] += uint(qGreen(pixel));
        cell[2] += uint(qRed(pixel));
        cell[3] += uint(qAlpha(pixel));
    }
}

void RowReducer::flushBand()
{
    if (m_band < 0)
        return;
    const int bands = m_interlaced ? m_target.height() : 1;
    for (int b = 0; b < bands; ++b) {
        const int ty = m_interlaced ? b : m_band;
        quint64 *sums = m_sums.data() + size_t(b) * size_t(m_target.width()) * 4;
        auto *row = reinterpret_cast<QRgb *>(m_image.scanLine(ty));
        for (int tx = 0; tx < m_target.width(); ++tx) {
            quint64 *cell = sums + size_t(tx) * 4;
            const quint64 n = quint64(m_columns[size_t(tx)]) * quint64(m_rows[size_t(ty)]);
            const auto mean = [n](quint64 sum) { return int((sum + n / 2) / n); };
            row[tx] = qRgba(mean(cell[2]), mean(cell[1]), mean(cell[0]), mean(cell[3]));
            cell[0] = cell[1] = cell[2] = cell[3] = 0;
        }
    }
}

QImage RowReducer::take()
{
    if (!m_identity) {
        if (m_interlaced)
            m_band = 0;
        flushBand();
        m_band = -1;
        m_sums = std::vector<quint64>();
    }
    return std::move(m_image);
}
