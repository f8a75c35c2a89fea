/*
 * Runs a search on the log store, keeps a private copy of each record, and shows the copies one
 * page at a time. A search clears the old result, fills the record list and builds the first page;
 * paging and typed page numbers then rebuild the table from that list without asking the store
 * again. Each row's number label carries a pointer to its record, which is how favourites and the
 * page export get from a row back to the data. The list owns the records and the labels only
 * borrow them, so table rows and records are always discarded together.
 */
#include "LeftLogListWidget.h"

#include "LayoutPushButton.h"
#include "ListTable.h"
#include "LogDBInfo.h"
#include "LogItemLabel.h"
#include "PageBar.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "XlsxExporter.h"
#include "ZMessageBox.h"

#include <QDateTime>
#include <QDebug>
#include <QLineEdit>
#include <QMutexLocker>
#include <QPushButton>

#include <cmath>

namespace {
const int kPageSize = PagedListWidget::kPageSize;
} // namespace

// The four headings fix the column numbers 0 to 3 that insertLogRow fills. Previous and next share
// one slot, as do first and last; these slots tell the buttons apart by sender(), so a direct call
// would not find a button.
LeftLogListWidget::LeftLogListWidget(QWidget *parent)
    : PagedListWidget({tr("No"), tr("Time"), tr("Type"), tr("Detail")}, parent)
{
    connect(m_table, &QTableWidget::pressed, this, &LeftLogListWidget::onSlotTablePressed);
    connect(m_pageBar->prevButton(), &QPushButton::clicked, this, &LeftLogListWidget::onClickedChangePage);
    connect(m_pageBar->nextButton(), &QPushButton::clicked, this, &LeftLogListWidget::onClickedChangePage);
    connect(m_pageBar->firstButton(), &QPushButton::clicked, this, &LeftLogListWidget::onClickedJumpToPage);
    connect(m_pageBar->lastButton(), &QPushButton::clicked, this, &LeftLogListWidget::onClickedJumpToPage);
    connect(m_pageBar, &PageBar::pageTyped, this, &LeftLogListWidget::onPageTyped);
}

// Frees the record copies. The row labels still exist here, as the base class destroys them later,
// but they neither read nor delete their record on destruction.
LeftLogListWidget::~LeftLogListWidget()
{
    QMutexLocker locker(&m_mutex);
    qDeleteAll(m_lines);
    m_lines.clear();
}

// Serves both the table and the workbook, so a type reads the same in each. Any other code, 0
// included, gives "Unknown".
QString LeftLogListWidget::logTypeWord(int type)
{
    switch (type) {
    case 1001:
        return tr("User Login");
    case 1002:
        return tr("User Logout");
    case 1003:
        return tr("Shutdown");
    case 1004:
        return tr("Video Download");
    case 1005:
        return tr("PTZ Control");
    case 1006:
        return tr("Plan Config");
    case 1007:
        return tr("Manual Release");
    default:
        return tr("Unknown");
    }
}

// Gives null for a row that does not exist or has no label yet, so callers test the result.
LogItemLabel *LeftLogListWidget::labelAt(int row) const
{
    return qobject_cast<LogItemLabel *>(m_table->cellWidget(row, 0));
}

void LeftLogListWidget::refreshLabel()
{
    if (m_total <= 0)
        m_pageBar->setInfoText(tr("no records"));
    else
        m_pageBar->setInfoText(tr("page %1 of %2, total %3").arg(m_currentPage).arg(m_pageCount).arg(m_total));
}

// Page 0 means that no page is shown, while the page field still displays 1. Labels holding
// pointers to the freed records go in the same call, so none may be used between the two steps.
void LeftLogListWidget::resetList()
{
    {
        QMutexLocker locker(&m_mutex);
        qDeleteAll(m_lines);
        m_lines.clear();
    }
    m_table->clearContents();
    m_table->setRowCount(0);
    m_total = 0;
    m_pageCount = 0;
    m_currentPage = 0;
    m_pageBar->setPageField(1);
    m_pageBar->setInfoText(tr("no records"));
}

void LeftLogListWidget::searchLogs(const SearchEventInfo &condition)
{
    qDebug().noquote() << QStringLiteral("搜索系统日志：") << condition.starttime << condition.endtime;
    resetList();
    m_condition = condition;
    LogDBInfo filter;
    setStoreText(filter.from, condition.starttime);
    setStoreText(filter.to, condition.endtime);
    // The first positive type wins: logtype 0 with logtype2 1003 filters on 1003, and 1001 with
    // 1003 filters on 1001. With neither positive the filter type is 0.
    filter.type = condition.logtype > 0 ? condition.logtype : (condition.logtype2 > 0 ? condition.logtype2 : 0);

    SqlLogDatabase *store = SqlLogDatabase::instance();
    // These starting values make a missing store look like an empty result, so the code below
    // needs no separate case.
    LogDBInfo *array = nullptr;
    int count = 0;
    if (store)
        store->selectLogs(filter, array, count);
    m_total = count;
    // Rounds up so that a part-filled last page counts: 101 records give 3 pages, 100 give 2 and 0
    // gives 0. The division must be in double, since whole-number division would drop the
    // remainder first.
    m_pageCount = int(std::ceil(count / double(kPageSize)));
    m_pageBar->setPageField(1);
    refreshLabel();
    for (int i = 0; i < count; ++i) {
        // The array is released at the end of the search, so the list and the row labels need
        // copies that outlive it.
        auto *copy = new LogDBInfo(array[i]);
        {
            QMutexLocker locker(&m_mutex);
            m_lines.append(copy);
        }
        // Only the first 50 records become rows now; showPage builds the others on demand. The
        // current page turns 1 only if there is a record, which is why the label is refreshed
        // again after the loop.
        if (i < kPageSize) {
            insertLogRow(i, copy);
            m_currentPage = 1;
        }
    }
    refreshLabel();
    SqlLogDatabase::releaseRecords(array, count);
}

// Called by showPage with the mutex held, so it must not lock m_mutex itself: a plain QMutex is
// not recursive and would deadlock.
void LeftLogListWidget::insertLogRow(int row, LogDBInfo *record)
{
    if (!record || row < 0)
        return;
    m_table->insertRow(row);
    m_table->setCellWidget(row, 0, new LogItemLabel(record));
    m_table->setTextCell(row, 1, storeText(record->alarmtime));
    m_table->setTextCell(row, 2, logTypeWord(record->type));
    m_table->setTextCell(row, 3, storeText(record->log), Qt::AlignLeft | Qt::AlignVCenter);
    // Numbers are table positions, so they restart at 1 on each page, and renumbering every row
    // keeps them right wherever a row is inserted. Filling a page of 50 sets 1 + 2 + ... + 50 =
    // 1275 label texts.
    for (int r = 0; r < m_table->rowCount(); ++r) {
        if (LogItemLabel *label = labelAt(r))
            label->setText(QString::number(r + 1));
    }
}

// Expects a page from 1 to the page count; the callers check this.
void LeftLogListWidget::showPage(int page)
{
    m_table->clearContents();
    m_table->setRowCount(0);
    m_currentPage = page;
    {
        QMutexLocker locker(&m_mutex);
        // Pages count from 1 and list positions from 0. With 120 records, page 3 starts at 100 and
        // stops at the list's end after 20 rows.
        const int first = (page - 1) * kPageSize;
        for (int i = first, row = 0; i < m_lines.size() && row < kPageSize; ++i, ++row)
            insertLogRow(row, m_lines.at(i));
    }
    m_pageBar->setPageField(m_currentPage);
    refreshLabel();
}

void LeftLogListWidget::onClickedChangePage()
{
    const int page = m_pageBar->stepTarget(sender(), m_currentPage, m_pageCount);
    if (page > 0)
        showPage(page);
}

void LeftLogListWidget::onClickedJumpToPage()
{
    // On an empty result the last button yields page 0, which the test below drops.
    const int target = m_pageBar->jumpTarget(sender(), m_pageCount);
    if (target >= 1)
        showPage(target);
}

// Text that is no number arrives as 0 and is refused with the out-of-range numbers. With no
// records the page count is 0, so every number is refused.
void LeftLogListWidget::onPageTyped(int page)
{
    if (page < 1 || page > m_pageCount) {
        ZMessageBox::showMessage(this, tr("Invalid page number!"), ZMessageBox::Ok);
        return;
    }
    showPage(page);
}

void LeftLogListWidget::onSlotTablePressed(QModelIndex index)
{
    const int pressed = index.row();
    if (pressed < 0)
        return;
    // The number cells are widgets, which the table's selection colour does not reach, so their
    // text colour is switched by hand: white on the pressed row, the label's starting grey on the
    // rest.
    for (int row = 0; row < m_table->rowCount(); ++row) {
        if (LogItemLabel *label = labelAt(row)) {
            label->setStyleSheet(row == pressed ? QStringLiteral("QLabel{ color:#ffffff; }")
                                                : QStringLiteral("QLabel{ color:#343434; }"));
            label->update();
        }
    }
}

void LeftLogListWidget::onClickedFavorateItem(int row, bool checked)
{
    if (row < 0 || row > kPageSize)
        return;
    m_table->selectRow(row);
    LogItemLabel *label = labelAt(row);
    if (!label || !label->record())
        return;
    // The flag changes only when a signal led here; a direct call stores the record's present flag
    // again. The label points into m_lines, so a change survives paging.
    if (sender())
        label->record()->favorite = checked ? 1 : 0;
    if (SqlLogDatabase *store = SqlLogDatabase::instance())
        store->updateLogFavorite(*label->record());
}

// Writes one sheet row per entry and returns whether closing the file succeeded. The error pointer
// is written in every case and must not be null.
bool LeftLogListWidget::writeWorkbook(const QString &path, const QList<const LogDBInfo *> &lines, QString *error)
{
    XlsxExporter sheet(path);
    sheet.setColumnWidth(2, 20);
    sheet.setColumnWidth(4, 50);
    sheet.setColumnWidth(5, 20);
    sheet.setHeader({tr("Order"), tr("Time"), tr("Log"), tr("Log detail"), tr("User")}, 20);
    int order = 0;
    for (const LogDBInfo *line : lines) {
        // Counted before the null test, so a missing record leaves a row without cells and later
        // numbers still match their positions: record, null, record gives 1, blank, 3.
        ++order;
        sheet.beginRow(16);
        if (!line)
            continue;
        sheet.addNumber(order);
        // The sizeof bounds hold only while these fields are arrays inside the record; for a
        // pointer they would give the pointer's size.
        sheet.addText(line->alarmtime, int(sizeof line->alarmtime));
        sheet.addText(logTypeWord(line->type));
        sheet.addText(line->log, int(sizeof line->log));
        sheet.addText(line->user, int(sizeof line->user));
    }
    const bool written = sheet.close();
    *error = sheet.errorText();
    return written;
}

// Takes the records from the rows on show, in their order. An empty table writes no file and shows
// no message.
void LeftLogListWidget::exportPage(const QString &path)
{
    if (m_table->rowCount() == 0)
        return;
    QList<const LogDBInfo *> lines;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        const LogItemLabel *label = labelAt(row);
        lines << (label ? label->record() : nullptr);
    }
    QString error;
    const bool written = writeWorkbook(exportTarget(path, QStringLiteral("exportlog")), lines, &error);
    reportExport(written, error);
}

void LeftLogListWidget::exportAll(const QString &path)
{
    QList<const LogDBInfo *> lines;
    {
        // Only the pointers are copied under the lock, so the mutex is free during the slow file
        // writing. The records themselves must stay alive until writeWorkbook returns.
        QMutexLocker locker(&m_mutex);
        for (const LogDBInfo *line : qAsConst(m_lines))
            lines << line;
    }
    if (lines.isEmpty())
        return;
    QString error;
    const bool written = writeWorkbook(exportTarget(path, QStringLiteral("exportall")), lines, &error);
    reportExport(written, error);
}

void LeftLogListWidget::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const int w = width();
    // The shares add up to 90 percent; the last column is set to stretch, so the detail text also
    // takes what is left.
    m_table->setColumnWidth(0, int(w * 0.1));
    m_table->setColumnWidth(1, int(w * 0.2));
    m_table->setColumnWidth(2, int(w * 0.2));
    m_table->setColumnWidth(3, int(w * 0.4));
}
