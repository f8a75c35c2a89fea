#pragma once

#include "VisitSearchInfo.h"

#include <QVector>
#include <QWidget>

class LayoutPushButton;
class PushButton;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QVBoxLayout;
class XlsxExporter;

// "Access record": the stored visits by name, pass type and time, 50 to a
// page, exported page by page or whole to an .xlsx workbook. Paging and the
// whole export work on the rows of the last search.
class VisitorLogingQueryWidget : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kRowsPerPage = 50;

    explicit VisitorLogingQueryWidget(QWidget *parent = nullptr);

    void setStopTimeNow();

    // The words of a pass type in the table and in an export.
    static QString tableWord(int passReason);
    static QString exportWord(int passReason);

    int currentPage() const { return m_page; }
    int totalPages() const { return m_pages; }
    int resultCount() const { return m_rows.size(); }

    QLineEdit *nameEdit() const { return m_name; }
    QComboBox *typeBox() const { return m_type; }
    QDateTimeEdit *startEdit() const { return m_start; }
    QDateTimeEdit *stopEdit() const { return m_stop; }
    PushButton *searchButton() const { return m_search; }
    QTableWidget *table() const { return m_table; }
    QLineEdit *pageEdit() const { return m_pageEdit; }
    PushButton *gotoButton() const { return m_goto; }
    QLabel *totalLabel() const { return m_total; }
    LayoutPushButton *firstButton() const { return m_first; }
    LayoutPushButton *prevButton() const { return m_prev; }
    LayoutPushButton *nextButton() const { return m_next; }
    LayoutPushButton *lastButton() const { return m_last; }
    QPushButton *exportButton() const { return m_export; }
    QPushButton *exportAllButton() const { return m_exportAll; }

public slots:
    void onclickedSearchLoginInfo();
    void onclickedGotoPage();
    void onclickedPrevPage();
    void onclickedNextPage();
    void onclickedFirstPage();
    void onclickedLastPage();
    void onclickedExportPage();
    void onclickedExportAll();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showPage(int page);
    // The columns' shares of the page, none narrower than its texts in view.
    void fitColumns();
    void addRow(int row, const VisitSearchInfo &visit);
    QString askFileName();
    void finishExport(XlsxExporter &sheet);
    static void prepareSheet(XlsxExporter &sheet);

    QVector<VisitSearchInfo> m_rows;
    int m_page = 1;
    int m_pages = 0;

    QVBoxLayout *m_layout;
    QLabel *m_title;
    QLineEdit *m_name;
    QComboBox *m_type;
    QDateTimeEdit *m_start;
    QDateTimeEdit *m_stop;
    PushButton *m_search;
    QTableWidget *m_table;
    QLineEdit *m_pageEdit;
    PushButton *m_goto;
    QLabel *m_total;
    LayoutPushButton *m_first;
    LayoutPushButton *m_prev;
    LayoutPushButton *m_next;
    LayoutPushButton *m_last;
    QPushButton *m_export;
    QPushButton *m_exportAll;
};
