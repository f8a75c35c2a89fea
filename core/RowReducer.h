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
    void flushBand();

    QSize m_source;
    QSize m_target;
    bool m_interlaced;
    bool m_identity;
    QImage m_image;
    // The kept column and row of each source column and row, and how many
    // source columns and rows each kept one stands for.
    // Each allocated at its size, as bytesFor counts it.
    std::vector<int> m_column;
    std::vector<int> m_row;
    std::vector<int> m_columns;
    std::vector<int> m_rows;
    // Channel sums of the kept rows being filled: one row in order, every
    // row for interlaced pictures.
    std::vector<quint64> m_sums;
    int m_band = -1;
};
