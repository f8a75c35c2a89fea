#pragma once

#include <QTableWidget>

// The list of push targets in a push dialog: one row per target, the id of
// the target under the user role of column 0, and a Delete button in the last
// column that drops every row of that id.
class TargetListTable : public QTableWidget
{
    Q_OBJECT
public:
    TargetListTable(const QStringList &headers, const QList<int> &widths, QWidget *parent = nullptr);

    bool hasId(int id) const;
    int idAt(int row) const;

public slots:
    void removeListRowById(int id);

protected:
    // Appends a row of the cells and a Delete button carrying the id.
    void appendRow(const QList<QTableWidgetItem *> &cells, int id);
};
