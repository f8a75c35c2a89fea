/*
 * Shows the users of a sub-station draft and turns the row buttons into edits of that draft. A row
 * keeps its user id only in the button widget of the last column, so lookups go through that
 * widget. Modify loads the user into m_buffer and opens a dialog; when the dialog signals a save,
 * m_buffer goes to the draft and then into the row's texts. Delete changes the draft first and
 * then drops the row.
 */
#include "SlaveSetUserTable.h"

#include "OperatorGroupButton.h"
#include "SlaveDraft.h"
#include "SlaveSetAddUserWidget.h"
#include "SlaveStyle.h"
#include "StoreText.h"
#include "ZMessageBox.h"

#include <QHeaderView>
#include <QResizeEvent>

SlaveSetUserTable::SlaveSetUserTable(SlaveDraft *draft, QWidget *parent)
    : QTableWidget(parent)
    , m_draft(draft)
{
    setColumnCount(4);
    setHorizontalHeaderLabels({tr("Number"), tr("UserName"), tr("Remark"), tr("Operate")});
    horizontalHeader()->setStyleSheet(QString::fromLatin1(SlaveStyle::kHeader));
    // Fixed keeps the user from dragging the columns; their widths come from resizeEvent alone.
    horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setVisible(false);
    verticalHeader()->setDefaultSectionSize(40);
    setStyleSheet(QStringLiteral("QTableView::Item{alternate-background-color:#edf0f7;"
                                 "selection-background-color:#228833;}border-style:hidden;"));
    setShowGrid(false);
    setFrameShape(QFrame::NoFrame);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
}

SlaveSetUserTable::~SlaveSetUserTable() = default;

void SlaveSetUserTable::addUserRow(const QString &name, const QString &remark, int id)
{
    const int row = rowCount();
    insertRow(row);
    // The number comes from m_added and not from the row count, so it is not used twice: after
    // adding three users and deleting the second, the next one gets 4.
    const QStringList texts{QString::number(++m_added), name, remark};
    for (int column = 0; column < texts.size(); ++column) {
        auto *cell = new QTableWidgetItem(texts[column]);
        cell->setTextAlignment(Qt::AlignCenter);
        setItem(row, column, cell);
    }
    setItem(row, OperateColumn, new QTableWidgetItem);
    auto *buttons = new OperatorGroupButton(id);
    buttons->hideConfigButton();
    connect(buttons, &OperatorGroupButton::modifyClicked, this, &SlaveSetUserTable::onModifyClicked);
    connect(buttons, &OperatorGroupButton::deleteClicked, this, &SlaveSetUserTable::onDeleteClicked);
    setCellWidget(row, OperateColumn, buttons);
}

// Compares the ids in the button widgets, because row positions shift when a row is deleted.
// Returns -1 when no row has the id.
int SlaveSetUserTable::rowOf(int id) const
{
    for (int row = 0; row < rowCount(); ++row) {
        auto *buttons = qobject_cast<OperatorGroupButton *>(cellWidget(row, OperateColumn));
        if (buttons && buttons->id() == id)
            return row;
    }
    return -1;
}

void SlaveSetUserTable::onModifyClicked(int id)
{
    // One buffer serves all the rows, so it is reset before the draft writes this user into it.
    m_buffer.reset();
    m_draft->user(id, m_buffer);
    auto *dialog = new SlaveSetAddUserWidget(this);
    dialog->setUser(m_buffer);
    connect(dialog, &SlaveSetAddUserWidget::signalSave, this, &SlaveSetUserTable::onUserModified);
    dialog->show();
}

void SlaveSetUserTable::onUserModified()
{
    m_draft->modifyUser(m_buffer);
    // show() does not block, so the row may have been deleted while the dialog was open; then
    // there is no text to update.
    const int row = rowOf(m_buffer.ID);
    if (row < 0)
        return;
    item(row, NameColumn)->setText(storeText(m_buffer.Name));
    item(row, RemarkColumn)->setText(storeText(m_buffer.Remark));
}

void SlaveSetUserTable::onDeleteClicked(int id)
{
    m_draft->removeUser(id);
    // The row is found by the widget that sent the signal, so the slot has to be reached through
    // deleteClicked for a row to go.
    auto *buttons = qobject_cast<OperatorGroupButton *>(sender());
    for (int row = 0; row < rowCount(); ++row) {
        if (cellWidget(row, OperateColumn) == buttons) {
            removeRow(row);
            break;
        }
    }
    // The user block can add and change an account, not remove one.
    if (m_storedIds.remove(id)) {
        // remove() is true only for an id that markStored put in the set, so a user added in this
        // wizard run goes without the message.
        ZMessageBox::showMessage(tr("The account stays on the sub-station until it is changed there."),
                                 ZMessageBox::Ok);
    }
}

void SlaveSetUserTable::resizeEvent(QResizeEvent *event)
{
    QTableWidget::resizeEvent(event);
    // The event carries the viewport's size. Division drops the remainder: 403 pixels give four
    // columns of 100 and leave 3 unused.
    const int quarter = event->size().width() / 4;
    for (int column = 0; column < columnCount(); ++column)
        setColumnWidth(column, quarter);
}
