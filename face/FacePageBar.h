#pragma once

#include <QWidget>

class LayoutPushButton;
class QLabel;
class QLineEdit;

// The page bar of the face pages: First, Prev, the page field, Next, Last,
// "Per Page" with its field, "Items" and the info label. It keeps the paging
// state; the view owning it clears and builds the items of a page when asked.
// Return or Enter in the fields go no further than the bar.
class FacePageBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLastPage = 65535;

    // perPagePattern: what the per-page field accepts.
    explicit FacePageBar(QWidget *parent = nullptr,
                         const QString &perPagePattern = QStringLiteral("^[1-9][0-9]{0,2}$"));
    ~FacePageBar() override;

    // The item total the pages count; reset() does not change it.
    void setTotal(int total) { m_total = total; }
    int total() const { return m_total; }
    // Page 1, the field "1", "No Records"; no rebuild.
    void reset();
    // page is clamped to the pages there are. Unless forced, the page shown
    // is not rebuilt.
    void showPage(int page, bool force);

    int currentPage() const { return m_current; }
    int perPage() const { return m_perPage; }
    int pageCount() const;
    QString infoText() const;

    LayoutPushButton *firstButton() const { return m_first; }
    LayoutPushButton *prevButton() const { return m_prev; }
    LayoutPushButton *nextButton() const { return m_next; }
    LayoutPushButton *lastButton() const { return m_last; }
    QLineEdit *pageField() const { return m_page; }
    QLineEdit *perPageField() const { return m_perPageField; }
    QLabel *infoLabel() const { return m_info; }

signals:
    // The shown items go; the bar keeps its field and label.
    void clearPage();
    // Items first to last - 1 of the page to build, in order.
    void buildPage(int first, int last);

public slots:
    void onClickedChangePage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int readPerPage();

    int m_current = 1;
    int m_perPage = 16;
    int m_total = 0;
    LayoutPushButton *m_first;
    LayoutPushButton *m_prev;
    QLineEdit *m_page;
    LayoutPushButton *m_next;
    LayoutPushButton *m_last;
    QLineEdit *m_perPageField;
    QLabel *m_info;
};
