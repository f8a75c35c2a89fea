#pragma once

#include <QWidget>

class LayoutPushButton;
class QLabel;
class QLineEdit;
class QPushButton;

// The bar under the event and system-log lists: first, previous, page box,
// next and last, the page label, and the two export buttons. It only reports;
// the list decides what a page is.
class PageBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kPageSize = 50;

    explicit PageBar(QWidget *parent = nullptr);

    void setPageBox(int page);
    void setPageText(const QString &text);
    QString pageText() const;

    LayoutPushButton *firstButton() const { return m_first; }
    LayoutPushButton *prevButton() const { return m_prev; }
    LayoutPushButton *nextButton() const { return m_next; }
    LayoutPushButton *lastButton() const { return m_last; }
    QLineEdit *pageBox() const { return m_pageBox; }
    QLabel *pageLabel() const { return m_label; }
    QPushButton *exportPageButton() const { return m_exportPage; }
    QPushButton *exportAllButton() const { return m_exportAll; }

    // The page a press of first, last (or another sender: the page box's
    // number) goes to; 0 for none.
    int jumpTarget(const QObject *sender, int pageCount) const;
    // The page a press of previous or next goes to, 0 when it does nothing.
    int stepTarget(const QObject *sender, int current, int pageCount) const;

    // Asks where to export; empty when the operator cancelled, else the
    // answer with ".xlsx" appended.
    static QString askExportPath(QWidget *parent);
    // Tells the operator how the export went.
    static void reportExport(bool written, const QString &error);

signals:
    // Return or Enter in the page box; a text that is no number gives 0.
    void pageTyped(int page);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LayoutPushButton *pageButton(const QString &icon, const QString &tip);

    LayoutPushButton *m_first;
    LayoutPushButton *m_prev;
    QLineEdit *m_pageBox;
    LayoutPushButton *m_next;
    LayoutPushButton *m_last;
    QLabel *m_label;
    QPushButton *m_exportPage;
    QPushButton *m_exportAll;
};
