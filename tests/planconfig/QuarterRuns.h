/*
 * Converts a day's 96 quarter-hours between run text and the two forms the tests compare: cells()
 * parses the text into flags, bytes() turns those flags into 0xAF and 0 bytes, and the two runs()
 * overloads write either form back as text.
 */
#pragma once

// Quarter-hour sets written as runs, "10-14,30", for readable table rows.

#include <QByteArray>
#include <QStringList>
#include <QVector>

namespace QuarterRuns {

inline QVector<int> cells(const QString &runs)
{
    QVector<int> out(96, 0);
    // A part without a dash is both its own first and last end, so "30" sets cell 30 alone; ends
    // must lie in 0 to 95.
    for (const QString &part : runs.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        const QStringList ends = part.split(QLatin1Char('-'));
        const int first = ends.first().toInt();
        const int last = ends.last().toInt();
        for (int q = first; q <= last; ++q)
            out[q] = 1;
    }
    return out;
}

inline QByteArray bytes(const QString &runs)
{
    QByteArray out(96, '\0');
    const QVector<int> c = cells(runs);
    for (int q = 0; q < 96; ++q)
        out[q] = c[q] ? char(0xAF) : char(0);
    return out;
}

inline QString runs(const QVector<int> &cells)
{
    QStringList parts;
    for (int q = 0; q < cells.size(); ++q) {
        // A run starts at a set cell whose predecessor is unset, so 10 to 14 gives one part.
        if (!cells[q] || (q > 0 && cells[q - 1]))
            continue;
        int end = q;
        while (end + 1 < cells.size() && cells[end + 1])
            ++end;
        parts << (end == q ? QString::number(q) : QStringLiteral("%1-%2").arg(q).arg(end));
    }
    return parts.join(QLatin1Char(','));
}

// Bytes other than 0xAF count as disarmed; any value but 0xAF and 0 shows as "?".
inline QString runs(const QByteArray &bytes)
{
    QVector<int> c(bytes.size(), 0);
    for (int q = 0; q < bytes.size(); ++q) {
        const unsigned char b = static_cast<unsigned char>(bytes.at(q));
        if (b != 0xAF && b != 0)
            return QStringLiteral("?");
        c[q] = b == 0xAF ? 1 : 0;
    }
    return runs(c);
}

} // namespace QuarterRuns
