#pragma once

#include <QStringList>
#include <QTableWidget>

#include <functional>

class CheckBox;
class ZHeaderView;

// A table of the face-library tab: each row is keyed by an id kept in the
// user data of its column-0 item, beside a tick box numbered 1..n; the
// header's column-0 box shows and sets the ticks of all rows.
class FaceKeyedTable : public QTableWidget
{
    Q_OBJECT
public:
    FaceKeyedTable(const QStringList &headers, QWidget *parent = nullptr);
    ~FaceKeyedTable() override;

    void clearTable();
    void getCheckedKeys(QStringList *out) const;
    // Nothing changes when no row has the key.
    void selectRowByKey(const QString &key);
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
    // with its item and a tick box in the given state; the row's index.
    int insertKeyedRow(const QString &key, Qt::CheckState tick);
    // The tick of the row with that key, unticked when there is none.
    Qt::CheckState tickOf(const QString &key) const;

private:
    ZHeaderView *m_header;
};
