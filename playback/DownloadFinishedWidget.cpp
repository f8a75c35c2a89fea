/*
 * Shows the recorded downloads and acts on them. A reload reads the log store and fills m_records
 * and the table in the same pass, so a table row number is also the index of its record, and code
 * that removes one must remove the other. A click on a row's button arrives queued, is traced back
 * to its row through the sender, and from there to the record and its file. Deleting touches the
 * store, the disk and the table, and ends in another reload.
 */
#include "DownloadFinishedWidget.h"

#include "CDevManager.h"
#include "DownloadFiles.h"
#include "DownloadTableLook.h"
#include "FinishedOperatorWidget.h"
#include "SqlLogDatabase.h"
#include "VideoDisplayWidget.h"
#include "ZMessageBox.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {
enum Column { FlagColumn, ChannelColumn, TimeColumn, StateColumn, ButtonColumn, ColumnCount };

QString textOf(const char *field, int size)
{
    // The length stops at the first zero byte or at the field's size, so a field filled to its
    // last byte, with no terminator, is not read past its end.
    return QString::fromLocal8Bit(field, int(qstrnlen(field, uint(size))));
}
} // namespace

DownloadFinishedWidget::DownloadFinishedWidget(QWidget *parent)
    : QWidget(parent)
    , m_ok(DownloadTableLook::centredPicture(QStringLiteral(":/download/ok"), this))
    , m_count(new QLabel(tr("complete downloaded"), this))
    , m_cleanAll(new QPushButton(tr("clean all"), this))
    , m_table(new QTableWidget(0, ColumnCount, this))
    , m_player(new VideoDisplayWidget)
{
    DownloadTableLook::styleTopButton(m_cleanAll, 94, 26);
    DownloadTableLook::apply(m_table, QStringLiteral("border:1px solid #dddddd;"));
    m_player->resize(640, 480);

    auto *top = new QHBoxLayout;
    top->setContentsMargins(10, 0, 10, 0);
    top->addWidget(m_ok);
    top->addWidget(m_count);
    top->addStretch();
    top->addWidget(m_cleanAll);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_table);

    connect(m_cleanAll, &QPushButton::clicked, this, &DownloadFinishedWidget::onSlotClearAllDownloaded);
    // Whoever finishes a download has only to emit the page's own signal; the reload follows from
    // this connection.
    connect(this, &DownloadFinishedWidget::onSignalFinishedTask, this,
            &DownloadFinishedWidget::onSlotUpdateDownloadedNum);
}

DownloadFinishedWidget::~DownloadFinishedWidget()
{
    // The player has no parent, so Qt's child clean-up does not reach it.
    delete m_player;
}

QString DownloadFinishedWidget::fileOf(const DownloadDBInfo &record)
{
    return DownloadFiles::pathOf(textOf(record.name, int(sizeof record.name)), QStringLiteral(".dav"));
}

bool DownloadFinishedWidget::readable(const QString &path)
{
    const QFileInfo file(path);
    // A folder that happens to bear the name fails isFile, and an empty path from fileOf is turned
    // down as well.
    return !path.isEmpty() && file.isFile() && file.isReadable();
}

void DownloadFinishedWidget::reload()
{
    // Table and list are emptied together, so that both start again at index 0.
    DownloadTableLook::clearRows(m_table);
    m_records.clear();
    DownloadDBInfo filter;
    DownloadDBInfo *rows = nullptr;
    // With a null array and a count of 0 to begin with, a query that yields nothing simply leaves
    // the page empty.
    int count = 0;
    SqlLogDatabase *store = SqlLogDatabase::instance();
    store->selectDownloads(filter, rows, count);
    for (int i = 0; i < count; ++i) {
        m_records.append(rows[i]);
        insertFinishedRow(i, rows[i]);
    }
    // The array goes back to the store only after the loop, since m_records and the button widgets
    // hold copies of their own by then.
    SqlLogDatabase::releaseRecords(rows, count);
    m_count->setText(tr("downloaded %1").arg(m_records.size()));
}

void DownloadFinishedWidget::onSlotUpdateDownloadedNum()
{
    reload();
}

void DownloadFinishedWidget::insertFinishedRow(int row, const DownloadDBInfo &record)
{
    m_table->insertRow(row);
    m_table->setCellWidget(row, FlagColumn, DownloadTableLook::centredPicture(QStringLiteral(":/download/videoflag")));
    ChannelDBInfo channel;
    QString name;
    if (CDevManager::instance()->GetChannel(record.devid, record.chanid, 1, &channel))
        name = channel.name;
    // Covers both a failed lookup and a channel that is found but has no name.
    if (name.isEmpty())
        name = tr("channel not exists!");
    m_table->setCellWidget(row, ChannelColumn, DownloadTableLook::centredLabel(name));
    m_table->setCellWidget(row, TimeColumn,
                           DownloadTableLook::centredLabel(textOf(record.time, int(sizeof record.time))));
    // Only a position of exactly 100 counts as complete; 99 reads as broken off.
    m_table->setCellWidget(row, StateColumn,
                           DownloadTableLook::centredLabel(record.pos == 100 ? tr("Downloaded") : tr("Break off")));
    auto *buttons = new FinishedOperatorWidget(record);
    // Queued: a row's slot may delete the row, its buttons included.
    connect(buttons, &FinishedOperatorWidget::onClickedPlayButton, this,
            &DownloadFinishedWidget::onSlotToolPlayButtonClicked, Qt::QueuedConnection);
    connect(buttons, &FinishedOperatorWidget::onClickedOpenDirButton, this,
            &DownloadFinishedWidget::onSlotToolOpenDirButtonClicked, Qt::QueuedConnection);
    connect(buttons, &FinishedOperatorWidget::onClickedClearButton, this,
            &DownloadFinishedWidget::onSlotToolClearButtonClicked, Qt::QueuedConnection);
    m_table->setCellWidget(row, ButtonColumn, buttons);
}

int DownloadFinishedWidget::senderRow() const
{
    const QObject *from = sender();
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (m_table->cellWidget(row, ButtonColumn) == from)
            return row;
    }
    // Reached when the row went before its queued click was delivered; callers must check for it
    // before using the result as an index.
    return -1;
}

void DownloadFinishedWidget::removeRecord(const DownloadDBInfo &record)
{
    SqlLogDatabase::instance()->deleteDownloads(record);
    // A file that is already gone leaves only its row to delete.
    DownloadFiles::removePath(fileOf(record));
}

void DownloadFinishedWidget::onSlotClearAllDownloaded()
{
    // The right is checked before the question, so an operator without it is not asked to confirm.
    if (m_records.isEmpty() || !DownloadFiles::checkDownloadRight())
        return;
    if (ZMessageBox::showMessage(tr("Delete all downloaded records and their files?"),
                                 ZMessageBox::Yes | ZMessageBox::No)
        != ZMessageBox::Yes)
        return;
    DownloadTableLook::clearRows(m_table);
    for (const DownloadDBInfo &record : qAsConst(m_records))
        removeRecord(record);
    m_records.clear();
    reload();
}

void DownloadFinishedWidget::onSlotToolClearButtonClicked()
{
    // Looked up before the row is removed, because afterwards the sender no longer matches a cell.
    const int row = senderRow();
    if (row >= 0 && DownloadFiles::checkDownloadRight()) {
        m_table->selectRow(row);
        DownloadTableLook::removeRow(m_table, row);
        if (row < m_records.size()) {
            // The record is passed by reference into the list, so it has to be used before
            // removeAt drops it.
            removeRecord(m_records.at(row));
            m_records.removeAt(row);
        }
    }
    // Runs even when nothing was deleted, which brings the page back in line with the store.
    reload();
}

QString DownloadFinishedWidget::senderFile()
{
    const int row = senderRow();
    if (row < 0 || row >= m_records.size())
        return QString();
    m_table->selectRow(row);
    const QString path = fileOf(m_records.at(row));
    if (!readable(path)) {
        ZMessageBox::showMessage(tr("File is not exists!"), ZMessageBox::Ok);
        return QString();
    }
    return path;
}

void DownloadFinishedWidget::onSlotToolOpenDirButtonClicked()
{
    const QString path = senderFile();
    if (!path.isEmpty())
        DownloadFiles::reveal(path);
}

void DownloadFinishedWidget::onSlotToolPlayButtonClicked()
{
    const QString path = senderFile();
    if (path.isEmpty())
        return;
    m_player->setDisplayType(2);
    m_player->playLocalFile(path);
    DownloadFiles::centreOnMainWindow(m_player);
    m_player->setVisible(!m_player->isVisible());
}

void DownloadFinishedWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The shares add up to 100: a table 600 wide gets columns of 60, 180, 120, 120 and 120.
    DownloadTableLook::setColumnShares(m_table, {10, 30, 20, 20, 20});
}
