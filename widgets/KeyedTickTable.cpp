/*
 * Keeps a table of keyed rows and holds the row tick boxes and the header box in step in both
 * directions. A changed row box leads to slotItemChecked, which works out the header state again;
 * a changed header box leads to slotSelectAllItem, which sets the rows. Subclasses fill the table
 * through insertKeyedRow, and removeTicked gathers the ticked keys, asks, and leaves the actual
 * removal to the callback.
 */
#include "KeyedTickTable.h"

#include "CheckBox.h"
#include "KeyedRows.h"
#include "TableCells.h"
#include "TableLook.h"
#include "ZHeaderView.h"
#include "ZMessageBox.h"

#include <QColor>

KeyedTickTable::KeyedTickTable(const QStringList &headers, QWidget *parent)
    : QTableWidget(parent)
    , m_header(new ZHeaderView(Qt::Horizontal, this))
{
    setColumnCount(headers.size());
    setHorizontalHeaderLabels(headers);
    m_header->setCheckable(0, true);
    TableLook::apply(this, m_header, QColor(0x22, 0x88, 0x33));
    connect(m_header, &ZHeaderView::signalCheckBoxStateChange, this, &KeyedTickTable::slotSelectAllItem);
}

KeyedTickTable::~KeyedTickTable() = default;

int KeyedTickTable::insertKeyedRow(const QString &key, Qt::CheckState tick, int number)
{
    int row = rowCount();
    const int existing = KeyedRows::rowOf(this, key);
    if (existing >= 0) {
        // Taking the old row out and inserting at the same index keeps its place: a key in row 2
        // of five leaves four rows, then comes back as row 2 of five. A new key goes to
        // rowCount(), the end.
        removeRow(existing);
        row = existing;
    }
    insertRow(row);
    auto *first = new QTableWidgetItem;
    first->setData(Qt::UserRole, key);
    setItem(row, 0, first);
    auto *box = new CheckBox(QString::number(number > 0 ? number : row + 1), this);
    // Set before the connection is made, so the first state of a box does not run slotItemChecked
    // and the header box stays as it was.
    box->setCheckState(tick);
    setCellWidget(row, 0, box);
    connect(box, &CheckBox::stateChanged, this, &KeyedTickTable::slotItemChecked);
    return row;
}

Qt::CheckState KeyedTickTable::tickOf(const QString &key) const
{
    const int row = KeyedRows::rowOf(this, key);
    const CheckBox *box = row >= 0 ? TableCells::checkBoxAt(this, row) : nullptr;
    return box ? box->checkState() : Qt::Unchecked;
}

void KeyedTickTable::clearTable()
{
    KeyedRows::clear(this, m_header);
}

void KeyedTickTable::getCheckedKeys(QStringList *out) const
{
    KeyedRows::checkedKeys(this, out);
}

void KeyedTickTable::selectRowByKey(const QString &key)
{
    const int row = KeyedRows::rowOf(this, key);
    if (row < 0)
        return;
    selectRow(row);
    m_keyedRow = row;
}

QString KeyedTickTable::keyOf(int row) const
{
    return KeyedRows::keyOf(this, row);
}

void KeyedTickTable::renumberRows()
{
    KeyedRows::renumber(this);
}

void KeyedTickTable::slotItemChecked(int, bool)
{
    m_header->setCheckState(TableCells::headerState(this), 0);
}

void KeyedTickTable::slotSelectAllItem(Qt::CheckState state, int)
{
    TableCells::setAllChecked(this, state);
    // Set after the rows, so that the header ends on the requested state whatever slotItemChecked
    // made of it while the boxes changed.
    m_header->setCheckState(state, 0);
}

bool KeyedTickTable::removeTicked(const QString &noneText, const QString &question,
                                  const std::function<void(const QString &key)> &remove)
{
    // The keys are copied out before the first remove call, so the callback may take rows out of
    // the table without upsetting the loop.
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
    return true;
}
