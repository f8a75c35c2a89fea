#pragma once

#include <QWidget>

class ListTable;
class PageBar;
class QPushButton;

// What the event list and the system-log list share: the table over the
// page bar, which they drive, their frame, and the two export buttons in the
// bar asking where to write.
class PagedListWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;

    ListTable *table() const { return m_table; }
    PageBar *pageBar() const { return m_pageBar; }
    QPushButton *exportPageButton() const { return m_exportPage; }
    QPushButton *exportAllButton() const { return m_exportAll; }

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
    // Asks where to export; empty when the operator cancelled, else the
    // answer with ".xlsx" appended.
    static QString askExportPath(QWidget *parent);
    // Tells the operator how the export went.
    static void reportExport(bool written, const QString &error);

    ListTable *m_table;
    PageBar *m_pageBar;

private:
    QPushButton *m_exportPage;
    QPushButton *m_exportAll;
};
