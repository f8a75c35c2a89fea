/*
 * Keeps a table in which a key, not a row index, identifies a row, and ties the row tick boxes to
 * the one in the header. Ticks flow both ways: a changed row box makes slotItemChecked recompute
 * the header, and the header box makes slotSelectAllItem set the rows. Lookups by key go through
 * KeyedRows, box access through TableCells.
 */
#include "FaceKeyedTable.h"

#include "CheckBox.h"
#include "FaceTableStyle.h"
#include "KeyedRows.h"
#include "TableCells.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"

FaceKeyedTable::FaceKeyedTable(const QStringList &headers, QWidget *parent)
    : QTableWidget(parent)
    , m_header(new ZHeaderView(Qt::Horizontal, this))
{
    // The columns must exist first, since labels are only applied to columns already there.
    setColumnCount(headers.size());
    setHorizontalHeaderLabels(headers);
    m_header->setCheckable(0, true);
    FaceTableStyle::apply(this, m_header, "#228833");
    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &FaceKeyedTable::slotSelectAllItem);
}

FaceKeyedTable::~FaceKeyedTable() = default;

// A known key keeps its place: the old row is removed and a fresh one is inserted at the same
// index, so other rows do not shift and the key stays unique.
int FaceKeyedTable::insertKeyedRow(const QString &key, Qt::CheckState tick)
{
    int row = rowCount();
    const int existing = KeyedRows::rowOf(this, key);
    if (existing >= 0) {
        removeRow(existing);
        row = existing;
    }
    insertRow(row);
    auto *first = new QTableWidgetItem;
    first->setData(Qt::UserRole, key);
    setItem(row, 0, first);
    // The shown number is one above the index: row 0 reads 1.
    auto *box = new CheckBox(QString::number(row + 1), this);
    box->setCheckState(tick);
    setCellWidget(row, 0, box);
    // Connected after the starting tick is set, so that tick does not reach slotItemChecked and
    // the header is not recomputed here.
    connect(box, &CheckBox::stateChanged, this, &FaceKeyedTable::slotItemChecked);
    return row;
}

// To carry a tick over a row's replacement, read it before insertKeyedRow, which discards the old
// box.
Qt::CheckState FaceKeyedTable::tickOf(const QString &key) const
{
    const int row = KeyedRows::rowOf(this, key);
    const CheckBox *box = row >= 0 ? TableCells::checkBoxAt(this, row) : nullptr;
    return box ? box->checkState() : Qt::Unchecked;
}

void FaceKeyedTable::clearTable()
{
    KeyedRows::clear(this, m_header);
}

void FaceKeyedTable::getCheckedKeys(QStringList *out) const
{
    KeyedRows::checkedKeys(this, out);
}

void FaceKeyedTable::selectRowByKey(const QString &key)
{
    KeyedRows::selectByKey(this, key);
}

void FaceKeyedTable::renumberRows()
{
    KeyedRows::renumber(this);
}

void FaceKeyedTable::slotItemChecked(int, bool)
{
    m_header->setCheckState(TableCells::headerState(this), 0);
}

void FaceKeyedTable::slotSelectAllItem(Qt::CheckState state, int)
{
    TableCells::setAllChecked(this, state);
    // Set last, so the header ends on the requested state whatever the single row changes made of
    // it.
    m_header->setCheckState(state, 0);
}

bool FaceKeyedTable::removeTicked(const QString &noneText, const QString &question,
                                  const std::function<void(const QString &key)> &remove)
{
    // The keys are collected before anything is removed. Indexes would shift as rows go, but a key
    // still finds its row.
    QStringList keys;
    getCheckedKeys(&keys);
    if (keys.isEmpty()) {
        ZMessageBox::showMessage(noneText, ZMessageBox::Ok);
        return false;
    }
    const int answer = ZMessageBox::showMessage(question, ZMessageBox::Yes | ZMessageBox::No);
    if (answer == ZMessageBox::No)
        slotSelectAllItem(Qt::Unchecked, 0);
    // Closed without an answer: nothing goes and the ticks stay.
    if (answer != ZMessageBox::Yes)
        return false;
    for (const QString &key : qAsConst(keys))
        remove(key);
    // True means remove was called for each key; taking the rows out of the table is left to that
    // callback.
    return true;
}
