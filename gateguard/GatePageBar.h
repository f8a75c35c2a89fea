#pragma once

#include <QWidget>

class LayoutPushButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;

// The paging row under the gate pages' tables: first, previous, the page
// field, next and last; "Per Page" with its field and "Items"; the status.
// It keeps the page arithmetic; the page fills the rows of the range it is
// given. Return in the two fields is taken here and never passed on.
class GatePageBar : public QWidget
{
    Q_OBJECT
public:
    // What turnTo decided: the page shown and the items on it, [first, end).
    struct Range
    {
        int page = 1;
        int pages = 0;
        int first = 0;
        int end = 0;
    };

    // perPagePattern: what the per-page field accepts.
    GatePageBar(const QString &perPagePattern, int perPage, QWidget *parent = nullptr);

    LayoutPushButton *firstButton() const { return m_first; }
    LayoutPushButton *prevButton() const { return m_prev; }
    LayoutPushButton *nextButton() const { return m_next; }
    LayoutPushButton *lastButton() const { return m_last; }
    QLineEdit *pageEdit() const { return m_pageEdit; }
    QLineEdit *perPageEdit() const { return m_perPageEdit; }
    QLabel *statusLabel() const { return m_status; }
    // The row itself, for a page that adds its own controls after the status.
    QHBoxLayout *row() const { return m_row; }

    int currentPage() const { return m_current; }
    int perPage() const { return m_perPage; }
    // The page a paging button asks for: 1, current - 1, current + 1, or a
    // page past any end, which turnTo takes back to the last.
    int targetOf(const QObject *button) const;

    // Reads the page size (an empty or zero field gets the last size back),
    // clamps the page into the pages total items make and shows it in the
    // page field. True, with the range to show, unless there is nothing to
    // show or the page is shown already and force is clear.
    bool turnTo(int requested, bool force, int total, Range *range);
    // Page 1, no records.
    void reset();

signals:
    // Return or Enter in the page field with a page number.
    void pageEntered(int page);
    // Return or Enter in the per-page field with a size of 1 or more.
    void perPageEntered();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    LayoutPushButton *pageButton(const QString &icon, const QString &tip);

    LayoutPushButton *m_first;
    LayoutPushButton *m_prev;
    QLineEdit *m_pageEdit;
    LayoutPushButton *m_next;
    LayoutPushButton *m_last;
    QLineEdit *m_perPageEdit;
    QLabel *m_status;
    QHBoxLayout *m_row;
    int m_current = 1;
    int m_perPage;
};
