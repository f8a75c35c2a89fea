#pragma once

#include <QWidget>

class LayoutPushButton;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QValidator;

// The paging row under a list: First, Prev, the page field, Next, Last,
// "Per Page" with its field and "Items", and the info label; a page adds its
// own controls to row(). Return or Enter in the fields go no further than
// the bar.
//
// By default the bar keeps the paging: it is told the item total, turns the
// pages its buttons and fields ask for, and asks the list to clear and build
// the items of a page. A list that decides itself what a page is (one that
// loads each page from a store) drives the bar instead: the buttons and the
// typed page are only reported, and the list sets the page field and the info.
class PageBar : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kLastPage = 65535;

    // perPagePattern: what the per-page field accepts; perPage: its first value.
    explicit PageBar(QWidget *parent = nullptr, const QString &perPagePattern = QStringLiteral("^[1-9][0-9]{0,2}$"),
                     int perPage = 16);
    ~PageBar() override;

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

    // A driven bar: no per-page field, no paging of its own.
    void setDriven(bool driven);
    bool driven() const { return m_driven; }
    void setPageField(int page);
    void setInfoText(const QString &text);
    // The page a press of First or Last (or another sender: the page field's
    // number) goes to; 0 for none.
    int jumpTarget(const QObject *sender, int pageCount) const;
    // The page a press of Prev or Next goes to, 0 when it does nothing.
    int stepTarget(const QObject *sender, int current, int pageCount) const;

    LayoutPushButton *firstButton() const { return m_first; }
    LayoutPushButton *prevButton() const { return m_prev; }
    LayoutPushButton *nextButton() const { return m_next; }
    LayoutPushButton *lastButton() const { return m_last; }
    QLineEdit *pageField() const { return m_page; }
    QLineEdit *perPageField() const { return m_perPageField; }
    QLabel *infoLabel() const { return m_info; }
    QHBoxLayout *row() const { return m_row; }

signals:
    // The shown items go; the bar keeps its field and label.
    void clearPage();
    // Items first to last - 1 of the page to build, in order.
    void buildPage(int first, int last);
    // Driven: Return or Enter in the page field; a text that is no number gives 0.
    void pageTyped(int page);

public slots:
    void onClickedChangePage();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    int readPerPage();

    int m_current = 1;
    int m_perPage;
    int m_total = 0;
    bool m_driven = false;
    LayoutPushButton *m_first;
    LayoutPushButton *m_prev;
    QLineEdit *m_page;
    QValidator *m_pageValidator = nullptr;
    LayoutPushButton *m_next;
    LayoutPushButton *m_last;
    QLabel *m_perPageLabel;
    QLineEdit *m_perPageField;
    QLabel *m_itemsLabel;
    QLabel *m_info;
    QHBoxLayout *m_row;
};
