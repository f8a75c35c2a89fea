/*
 * Joins the headers, the delegate and the model into the weekly grid and passes requests on to the
 * model, which holds the cells. When the model signals a change in its counts, the days are
 * summed, and the total goes to the header label and out as a signal. Times the model refuses are
 * signalled too and end in a message box. Mouse movement places a single delete button over the
 * selected row's count, and a click on it empties that day.
 */
#include "TvWallTaskTable.h"

#include "HHeaderView.h"
#include "MyHeadViewLabel.h"
#include "TaskPlanFile.h"
#include "TvWallTaskTableDelegate.h"
#include "TvWallTaskTableModel.h"
#include "VHeaderView.h"
#include "ZMessageBox.h"

#include <QMouseEvent>
#include <QPushButton>

TvWallTaskTable::TvWallTaskTable(QWidget *parent)
    : QTableView(parent)
    , m_deleteButton(new QPushButton(this))
    , m_hheader(new HHeaderView(this))
    , m_vheader(new VHeaderView(this))
    , m_delegate(new TvWallTaskTableDelegate(this))
    , m_model(new TvWallTaskTableModel(this))
{
    m_deleteButton->setFixedSize(12, 12);
    m_deleteButton->setStyleSheet(QStringLiteral("QPushButton {border-image:url(:/sysButton/exit-pressed);}"));
    m_deleteButton->hide();
    setHorizontalHeader(m_hheader);
    setVerticalHeader(m_vheader);
    setItemDelegate(m_delegate);
    setModel(m_model);
    setFocusPolicy(Qt::NoFocus);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Without tracking, move events would come only while a mouse button is held, and
    // mouseMoveEvent could not show the delete button on hover.
    setMouseTracking(true);
    setStyleSheet(QStringLiteral(
        "QTableView{ background-color:white; gridline-color:#c7d5e0; color:#343434; }"
        "QTableView::item{ background-color:#edf1f7; }"
        "QTableView::item:selected{ background-color:white; color:#343434; }"
        "QHeaderView::section, QTableCornerButton::section{ background-color:#edf1f7; border:1px solid lightgray; }"
        // Until a screen is chosen the table is disabled; its days and counts
        // still read at 4.5:1 (the common disabled grey gave 4.0:1 here).
        "QTableView:disabled, QTableView::item:disabled, QHeaderView::section:disabled{ color:#595959; }"
        "QScrollBar:vertical, QScrollBar:horizontal{ width:10px; height:10px; background:transparent; }"
        "QScrollBar::handle{ background:#c7d5e0; border-radius:8px; }"));

    connect(m_model, &TvWallTaskTableModel::signalTaskCountChanged, this,
            &TvWallTaskTable::onSlotUpdateTaskCountFunc);
    connect(m_model, &TvWallTaskTableModel::signalTaskInvalidTime, this,
            &TvWallTaskTable::onSlotPopNoticeInvalidTimeFunc);
    connect(m_deleteButton, &QPushButton::clicked, this, &TvWallTaskTable::onSlotDeleteSelectRowFunc);
}

// The table empties even when the file cannot be written: it must never
// show a week the file kept from another screen.
void TvWallTaskTable::clearTableContent()
{
    const QDomDocument cleared = TaskPlanFile::clearedForm();
    if (TaskPlanFile::write(cleared))
        m_model->reloadTaskList();
    else
        m_model->loadDocument(cleared);
    viewport()->update();
}

void TvWallTaskTable::onSlotCopyPlanTask(int srcday, int srcplan, QList<int> dstdays, QList<int> dstplan)
{
    m_model->copyPlanTask(srcday, srcplan, dstdays, dstplan);
}

void TvWallTaskTable::onSlotUpdateTaskCountFunc()
{
    // Column 0 gives each day's count as text, and text that is not a number adds 0. Counts of 2,
    // 0, 1, 0, 0, 0 and 4 make a total of 7.
    int total = 0;
    for (int r = 0; r < m_model->rowCount(); ++r)
        total += m_model->data(m_model->index(r, 0), Qt::DisplayRole).toString().toInt();
    m_hheader->countLabel()->setValue(total);
    emit signalUpdateCount(total);
    viewport()->update();
}

void TvWallTaskTable::onSlotReloadTaskListFunc()
{
    m_model->reloadTaskList();
    viewport()->update();
}

bool TvWallTaskTable::onSlotSaveTaskPlanToDatabase(int tvSN, QString screenID)
{
    return m_model->saveTaskPlanToDatabase(tvSN, screenID);
}

int TvWallTaskTable::getPlanTaskListNum() const
{
    return m_model->getPlanTaskListNum();
}

void TvWallTaskTable::onSlotPopNoticeInvalidTimeFunc()
{
    ZMessageBox::showMessage(tr("stop time must greater than start time!"), ZMessageBox::Ok, QString(), 0);
}

void TvWallTaskTable::onSlotDeleteSelectRowFunc()
{
    // Only the row of the current index matters: the model walks the columns itself and ignores an
    // invalid index.
    m_model->deleteSelectRow(currentIndex());
    viewport()->update();
}

void TvWallTaskTable::mouseMoveEvent(QMouseEvent *event)
{
    const QModelIndex at = indexAt(event->pos());
    const QModelIndexList selected = selectionModel() ? selectionModel()->selectedRows() : QModelIndexList();
    // Becomes true only over column 0 of a selected row. With nothing selected the loop does not
    // run and the button is hidden.
    bool onCount = false;
    for (const QModelIndex &row : selected)
        onCount = onCount || (at.isValid() && at.column() == 0 && at.row() == row.row());
    if (!onCount) {
        m_deleteButton->hide();
        return;
    }
    const QRect cell = visualRect(at);
    // visualRect gives viewport coordinates, but the button is a child of the table itself, so the
    // header sizes are added. A cell with its right edge at 59 and a vertical header 30 wide put
    // the 12 wide button at x = 59 - 12 + 30 = 77.
    m_deleteButton->move(cell.right() - m_deleteButton->width() + verticalHeader()->width(),
                         cell.top() + horizontalHeader()->height());
    m_deleteButton->show();
    m_deleteButton->raise();
}
