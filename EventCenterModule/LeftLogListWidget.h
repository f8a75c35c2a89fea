/*
 * Declares a list that keeps a whole search result in memory and its place in it, so that paging
 * needs no new query. Searching sets the totals and the first page, the slots move between pages,
 * and the exports read either the rows on show or all records.
 */
#pragma once

#include "SearchEventInfo.h"

#include <QList>
#include <QModelIndex>
#include <QMutex>

#include "PagedListWidget.h"

struct LogDBInfo;
class ListTable;
class LogItemLabel;
class PageBar;

// The system-log list of the event processing window: every log line of the
// last search held in memory, newest first, shown fifty to a page.
class LeftLogListWidget : public PagedListWidget
{
    Q_OBJECT
public:
    explicit LeftLogListWidget(QWidget *parent = nullptr);
    ~LeftLogListWidget() override;

    void searchLogs(const SearchEventInfo &condition);
    void resetList();

    LogItemLabel *labelAt(int row) const;
    int total() const { return m_total; }
    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; }

    void exportPage(const QString &path) override;
    void exportAll(const QString &path) override;

    static QString logTypeWord(int type);

public slots:
    void onClickedJumpToPage();
    void onClickedChangePage();
    void onClickedFavorateItem(int row, bool checked);
    void onSlotTablePressed(QModelIndex index);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void onPageTyped(int page);
    void showPage(int page);
    void insertLogRow(int row, LogDBInfo *record);
    void refreshLabel();
    bool writeWorkbook(const QString &path, const QList<const LogDBInfo *> &lines, QString *error);

    // Owned here; row labels hold plain pointers to these records.
    QList<LogDBInfo *> m_lines;
    // Guards m_lines only, not the counters or the table.
    QMutex m_mutex;
    int m_total = 0;
    int m_pageCount = 0;
    // Counts from 1; 0 while nothing is shown.
    int m_currentPage = 0;
    SearchEventInfo m_condition;
};
