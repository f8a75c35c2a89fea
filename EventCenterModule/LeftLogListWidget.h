#pragma once

#include "SearchEventInfo.h"

#include <QList>
#include <QModelIndex>
#include <QMutex>
#include <QWidget>

struct LogDBInfo;
class ListTable;
class LogItemLabel;
class PageBar;

// The system-log list of the event processing window: every log line of the
// last search held in memory, newest first, shown fifty to a page.
class LeftLogListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit LeftLogListWidget(QWidget *parent = nullptr);
    ~LeftLogListWidget() override;

    void searchLogs(const SearchEventInfo &condition);
    void resetList();

    ListTable *table() const { return m_table; }
    PageBar *pageBar() const { return m_pageBar; }
    LogItemLabel *labelAt(int row) const;
    int total() const { return m_total; }
    int pageCount() const { return m_pageCount; }
    int currentPage() const { return m_currentPage; }

    void exportPage(const QString &path);
    void exportAll(const QString &path);

    static QString logTypeWord(int type);

public slots:
    void onClickedJumpToPage();
    void onClickedChangePage();
    void onClickedFavorateItem(int row, bool checked);
    void onClickedExportThisPage();
    void onSlotTablePressed(QModelIndex index);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void onPageTyped(int page);
    void showPage(int page);
    void insertLogRow(int row, LogDBInfo *record);
    void refreshLabel();
    bool writeWorkbook(const QString &path, const QList<const LogDBInfo *> &lines, QString *error);

    QList<LogDBInfo *> m_lines;
    QMutex m_mutex;
    int m_total = 0;
    int m_pageCount = 0;
    int m_currentPage = 0;
    SearchEventInfo m_condition;
    ListTable *m_table;
    PageBar *m_pageBar;
};
