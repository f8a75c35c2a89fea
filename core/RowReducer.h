#pragma once

#include <QImage>
#include <QSize>

#include <vector>

// Brings a picture down to the size it is kept at while its rows are read:
// each kept pixel is the average of the box of pixels it stands for, so a
// decode never holds the picture at its own size. Rows come in order (up or
// down), or, for interlaced pictures, as the passes give them, a pass's row
// holding every step-th pixel from a first one.
class RowReducer
{
public:
    RowReducer(const QSize &source, const QSize &target, bool interlaced, bool alpha);

    // The bytes a reducer for these sizes holds, for a decode to reserve
    // before it makes one.
    static qint64 bytesFor(const QSize &source, const QSize &target, bool interlaced);

    // False when its memory could not be had.
    bool isValid() const { return !m_image.isNull(); }
    void addRow(int y, const QRgb *pixels, int first = 0, int step = 1, int count = -1);
    // The kept picture, once every row has come.
    QImage take();

private:
    template <bool Alpha>
    void addAcross(quint64 *sums, const QRgb *pixels, int first, int step, int count);
    void addDown(int y, const QRgb *pixels, int first, int count);
    void foldDown(bool last);
    void flushBand();
    void flushRow(int keptRow, quint64 *sums);

    QSize m_source;
    QSize m_target;
    bool m_interlaced;
    bool m_identity;
    bool m_alpha;
    // Rows in order and no wider than kDownWidth are summed down each
    // source column first, a channel in 16 bits, and across into the kept
    // columns once a band (or every kDownRows rows): a row then costs a few
    // instructions for many pixels. Wider rows, and the passes of interlaced
    // pictures, are summed across as they come.
    bool m_down;
    QImage m_image;
    // The first source column of each kept column, and the source's width
    // after the last: a kept column stands for the source columns from its
    // first to the next one's. Allocated at its size, as bytesFor counts it.
    std::vector<int> m_firstColumn;
    // Channel sums (in the order of a pixel's bytes) of the kept rows being
    // filled: one row in order, every row for interlaced pictures.
    std::vector<quint64> m_sums;
    // Summed down: each source column's channels over the rows since the
    // last fold, and how many rows those are.
    std::vector<quint16> m_columnSums;
    int m_rowsDown = 0;
    int m_lastRow = -1;
    // Whether the band being filled has sums folded across already.
    bool m_folded = false;
    int m_band = -1;
};
