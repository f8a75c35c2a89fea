#pragma once

#include <QWidget>

class ListTable;
class PageBar;

// What the event list and the system-log list share: the table over the
// page bar, their frame, and the export buttons asking where to write.
class PagedListWidget : public QWidget
{
    Q_OBJECT
public:
    ListTable *table() const { return m_table; }
    PageBar *pageBar() const { return m_pageBar; }

    // An empty path writes "<prefix>_yyyyMMddhhmmss.xlsx" in the working folder.
    virtual void exportPage(const QString &path) = 0;
    virtual void exportAll(const QString &path) = 0;

public slots:
    // The save dialog, then the page or the full export by the button pressed.
    void onClickedExportThisPage();

protected:
    PagedListWidget(const QStringList &headers, QWidget *parent);
    void paintEvent(QPaintEvent *event) override;
    static QString exportTarget(const QString &path, const QString &prefix);

    ListTable *m_table;
    PageBar *m_pageBar;
};
