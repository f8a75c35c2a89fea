/*
 * Turns button presses and Return or Enter in the two fields into page changes. In the default
 * mode these requests meet in showPage(), which reads the page size, clamps the page through
 * Paging and emits clearPage(), then buildPage() with an item range. The list must call setTotal()
 * before showPage(), and force the first build, because m_current already starts at 1. In driven
 * mode the bar turns no pages: typed numbers leave through pageTyped(), and jumpTarget() and
 * stepTarget() work out targets from the page and count the list passes in.
 */
#include "PageBar.h"

#include "LayoutPushButton.h"
#include "Paging.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

PageBar::PageBar(QWidget *parent, const QString &perPagePattern, int perPage)
    : QWidget(parent)
    , m_perPage(perPage)
    , m_first(new LayoutPushButton(this))
    , m_prev(new LayoutPushButton(this))
    , m_page(new QLineEdit(QStringLiteral("1"), this))
    , m_next(new LayoutPushButton(this))
    , m_last(new LayoutPushButton(this))
    , m_perPageLabel(new QLabel(tr("Per Page"), this))
    , m_perPageField(new QLineEdit(QString::number(perPage), this))
    , m_itemsLabel(new QLabel(tr("Items"), this))
    , m_info(new QLabel(tr("No Records"), this))
    , m_row(new QHBoxLayout(this))
{
    const struct
    {
        LayoutPushButton *button;
        const char *icon;
        QString tip;
        const char *name;
    } buttons[] = {{m_first, ":/common/first-page", tr("First Page"), "first"},
                   {m_prev, ":/common/prev-page", tr("Prev Page"), "prev"},
                   {m_next, ":/common/next-page", tr("Next Page"), "next"},
                   {m_last, ":/common/last-page", tr("Last Page"), "last"}};
    for (const auto &b : buttons) {
        b.button->setPixmaps(QStringLiteral(":/common/pageto"), QLatin1String(b.icon));
        b.button->setIconVisible(true);
        b.button->setToolTip(b.tip);
        b.button->setObjectName(QLatin1String(b.name));
        // The four buttons share one slot, which tells them apart by sender().
        connect(b.button, &QPushButton::clicked, this, &PageBar::onClickedChangePage);
    }
    m_page->setObjectName(QStringLiteral("page"));
    m_perPageField->setObjectName(QStringLiteral("perPage"));
    m_info->setObjectName(QStringLiteral("info"));
    for (QLineEdit *field : {m_page, m_perPageField}) {
        field->setFixedWidth(50);
        field->setAlignment(Qt::AlignCenter);
        field->installEventFilter(this);
    }
    // setValidator() takes no ownership. With the field as parent, this validator outlives its
    // removal in setDriven() and can be put back.
    m_pageValidator = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[1-9][0-9]{0,2}$")), m_page);
    m_page->setValidator(m_pageValidator);
    m_perPageField->setValidator(new QRegularExpressionValidator(QRegularExpression(perPagePattern), m_perPageField));

    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addWidget(m_first);
    m_row->addWidget(m_prev);
    m_row->addWidget(m_page);
    m_row->addWidget(m_next);
    m_row->addWidget(m_last);
    m_row->addSpacing(10);
    m_row->addWidget(m_perPageLabel);
    m_row->addWidget(m_perPageField);
    m_row->addWidget(m_itemsLabel);
    m_row->addSpacing(10);
    m_row->addWidget(m_info);
    // The stretch comes last here, so controls a page later appends to row() end up at the right
    // edge.
    m_row->addStretch();
}

PageBar::~PageBar() = default;

// Uses the page size last read from the field, so a size still being typed does not count yet. 17
// items at 16 per page give 2.
int PageBar::pageCount() const
{
    return m_total > 0 ? Paging(m_total, m_perPage).pageCount() : 0;
}

QString PageBar::infoText() const
{
    return m_info->text();
}

void PageBar::setDriven(bool driven)
{
    m_driven = driven;
    // A driven list takes any typed text and answers 0 for one that is no number.
    m_page->setValidator(driven ? nullptr : m_pageValidator);
    // Leaving driven mode does not restore this text; reset() or the next page build writes it
    // again.
    if (driven)
        m_info->clear();
    m_perPageLabel->setVisible(!driven);
    m_perPageField->setVisible(!driven);
    m_itemsLabel->setVisible(!driven);
}

void PageBar::setPageField(int page)
{
    m_page->setText(QString::number(page));
}

void PageBar::setInfoText(const QString &text)
{
    m_info->setText(text);
}

int PageBar::jumpTarget(const QObject *sender, int pageCount) const
{
    if (sender == m_first)
        return 1;
    if (sender == m_last)
        return pageCount;
    // Text that is no number becomes 0, which means no page.
    return m_page->text().toInt();
}

// At either end the step gives 0: on page 5 of 5 Next does nothing, while Prev gives 4.
int PageBar::stepTarget(const QObject *sender, int current, int pageCount) const
{
    if (sender == m_next && current < pageCount)
        return current + 1;
    if (sender == m_prev && current > 1)
        return current - 1;
    return 0;
}

void PageBar::reset()
{
    m_current = 1;
    m_page->setText(QStringLiteral("1"));
    m_info->setText(tr("No Records"));
}

// An emptied field gets the last valid size back. A value of 0 leaves m_perPage as it was, so the
// size stays usable for the page arithmetic.
int PageBar::readPerPage()
{
    if (m_perPageField->text().isEmpty())
        m_perPageField->setText(QString::number(m_perPage));
    const int value = m_perPageField->text().toInt();
    if (value > 0)
        m_perPage = value;
    return m_perPage;
}

void PageBar::showPage(int page, bool force)
{
    // Read first, because the page count and thus the clamping depend on the size. A size typed
    // without Enter takes effect here too.
    readPerPage();
    if (m_total <= 0) {
        m_page->setText(QStringLiteral("1"));
        return;
    }
    const Paging paging(m_total, m_perPage);
    page = paging.clamp(page);
    m_page->setText(QString::number(page));
    if (page == m_current && !force)
        return;
    // Old items go before new ones are built. While clearPage() runs, currentPage() still gives
    // the old page; in buildPage() it gives the new one.
    emit clearPage();
    m_current = page;
    m_info->setText(tr("page %1 of %2, total %3").arg(page).arg(paging.pageCount()).arg(m_total));
    // With 100 items at 16 per page, page 7 is built from 96 up to but not including 100.
    emit buildPage(paging.first(page), paging.end(page));
}

void PageBar::onClickedChangePage()
{
    if (m_driven)
        return;
    // Called directly rather than by a signal, sender() is null, no branch matches and nothing
    // happens.
    const QObject *button = sender();
    // Neighbouring pages need no range check: Prev on page 1 asks for 0, is clamped to 1 and,
    // being the page shown, is not rebuilt. Last relies on the same clamping to bring kLastPage
    // down to the real last page.
    if (button == m_first)
        showPage(1, false);
    else if (button == m_prev)
        showPage(m_current - 1, false);
    else if (button == m_next)
        showPage(m_current + 1, false);
    else if (button == m_last)
        showPage(kLastPage, false);
}

bool PageBar::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_page || watched == m_perPageField) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (m_driven) {
                if (watched == m_page) {
                    bool ok = false;
                    const int page = m_page->text().toInt(&ok, 10);
                    // With the validator removed, "abc" is reported as 0 but "-3" as -3, so the
                    // list has to check the range.
                    emit pageTyped(ok ? page : 0);
                }
            } else if (watched == m_page) {
                const int page = m_page->text().toInt();
                if (page > 0)
                    showPage(page, false);
                else
                    ZMessageBox::showMessage(tr("Invalid page number!"), ZMessageBox::Ok);
            } else {
                // Forced, because the page number may stay the same while its items change. On
                // page 7 of 100 items, going from 16 to 50 per page clamps to page 2.
                if (m_perPageField->text().toInt() >= 1)
                    showPage(m_current, true);
                else
                    ZMessageBox::showMessage(tr("Invalid number!"), ZMessageBox::Ok);
            }
            // The filter sees the key before the field does, so returnPressed() is not emitted and
            // no default button of a dialog reacts.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
