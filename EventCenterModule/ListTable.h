#pragma once

#include <QTableWidget>

// The table of the event and system-log lists: whole-row single selection,
// no editing, no grid, alternating rows, the last column stretched, and the
// lists' shared look.
class ListTable : public QTableWidget
{
    Q_OBJECT
public:
    ListTable(const QStringList &headers, QWidget *parent = nullptr);

    // A centred, read-only text cell.
    void setTextCell(int row, int column, const QString &text, Qt::Alignment alignment = Qt::AlignCenter);
};
