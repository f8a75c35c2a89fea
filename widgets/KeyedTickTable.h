#pragma once

#include <QStringList>
#include <QTableWidget>

#include <functional>

class CheckBox;
class ZHeaderView;

// A table whose rows are keyed by an id kept in the user data of their
// column-0 item, beside a numbered tick box; the header's column-0 box shows
// and sets the ticks of all rows. It takes the list tables' look.
class KeyedTickTable : public QTableWidget
{
    Q_OBJECT
public:
    KeyedTickTable(const QStringList &headers, QWidget *parent = nullptr);
    ~KeyedTickTable() override;

    void clearTable();
    void getCheckedKeys(QStringList *out) const;
    // Nothing changes when no row has the key; else the row is remembered.
    void selectRowByKey(const QString &key);
    // The row selectRowByKey last selected, -1 before it did.
    int keyedRow() const { return m_keyedRow; }
    QString keyOf(int row) const;
    // The tick boxes show 1..n.
    void renumberRows();
    ZHeaderView *header() const { return m_header; }

    // The delete of the ticked rows: noneText when none is ticked; otherwise
    // the question with Yes and No, where No unticks every row and Yes runs
    // remove for each ticked key in row order. True when it removed.
    bool removeTicked(const QString &noneText, const QString &question,
                      const std::function<void(const QString &key)> &remove);

public slots:
    void slotItemChecked(int index, bool checked);
    void slotSelectAllItem(Qt::CheckState state, int column);

protected:
    // A new row for key at the place of the row that had it (or at the end),
    // with its item and a tick box in the given state showing number (the
    // row's number when 0); the row's index.
    int insertKeyedRow(const QString &key, Qt::CheckState tick, int number = 0);
    // The tick of the row with that key, unticked when there is none.
    Qt::CheckState tickOf(const QString &key) const;

private:
    ZHeaderView *m_header;
    int m_keyedRow = -1;
};
