/*
 * Turns page requests into ranges of records for a view that builds its own rows. The buttons and
 * Enter in either field lead to showPage, which reads the page size, clamps the page, and emits
 * clearPage and then buildPage with the range to fill. The bar holds only the counts and the
 * current page, never the records.
 */
#include "FacePageBar.h"

#include "LayoutPushButton.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

FacePageBar::FacePageBar(QWidget *parent, const QString &perPagePattern)
    : QWidget(parent)
    , m_first(new LayoutPushButton(this))
    , m_prev(new LayoutPushButton(this))
    , m_page(new QLineEdit(QStringLiteral("1"), this))
    , m_next(new LayoutPushButton(this))
    , m_last(new LayoutPushButton(this))
    , m_perPageField(new QLineEdit(QStringLiteral("16"), this))
    , m_info(new QLabel(tr("No Records"), this))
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
        // One slot serves the four buttons and tells them apart by sender().
        connect(b.button, &QPushButton::clicked, this, &FacePageBar::onClickedChangePage);
    }
    m_page->setObjectName(QStringLiteral("page"));
    m_perPageField->setObjectName(QStringLiteral("perPage"));
    m_info->setObjectName(QStringLiteral("info"));
    for (QLineEdit *field : {m_page, m_perPageField}) {
        field->setFixedWidth(50);
        field->setAlignment(Qt::AlignCenter);
        field->installEventFilter(this);
    }
    // Typed pages run from 1 to 999 without a leading zero. The field can still be emptied, so
    // eventFilter checks the number again.
    m_page->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("^[1-9][0-9]{0,2}$")), m_page));
    m_perPageField->setValidator(new QRegularExpressionValidator(QRegularExpression(perPagePattern), m_perPageField));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_first);
    layout->addWidget(m_prev);
    layout->addWidget(m_page);
    layout->addWidget(m_next);
    layout->addWidget(m_last);
    layout->addSpacing(10);
    layout->addWidget(new QLabel(tr("Per Page"), this));
    layout->addWidget(m_perPageField);
    layout->addWidget(new QLabel(tr("Items"), this));
    layout->addSpacing(10);
    layout->addWidget(m_info);
    layout->addStretch();
}

FacePageBar::~FacePageBar() = default;

int FacePageBar::pageCount() const
{
    // Rounds up: 33 records at 16 a page give 48 / 16 = 3 pages, 32 give 47 / 16 = 2. The test
    // also prevents a division by zero.
    return m_perPage > 0 ? (m_total + m_perPage - 1) / m_perPage : 0;
}

QString FacePageBar::infoText() const
{
    return m_info->text();
}

// Emits nothing and leaves m_total alone. As the current page is now 1, showing page 1 afterwards
// needs force, or showPage returns early.
void FacePageBar::reset()
{
    m_current = 1;
    m_page->setText(QStringLiteral("1"));
    m_info->setText(tr("No Records"));
}

int FacePageBar::readPerPage()
{
    // An emptied field gets the last valid size back; a value of 0 is not taken over either.
    if (m_perPageField->text().isEmpty())
        m_perPageField->setText(QString::number(m_perPage));
    const int value = m_perPageField->text().toInt();
    if (value > 0)
        m_perPage = value;
    return m_perPage;
}

void FacePageBar::showPage(int page, bool force)
{
    // Comes first because the page count and the range both depend on the size.
    readPerPage();
    if (m_total <= 0) {
        m_page->setText(QStringLiteral("1"));
        return;
    }
    const int pages = pageCount();
    // Callers pass pages unchecked: Prev on page 1 asks for 0 and gets 1, and a page past the end
    // becomes the last one.
    page = qBound(1, page, pages);
    // Written before the early return, so a typed 500 is corrected even when the page stays the
    // same.
    m_page->setText(QString::number(page));
    if (page == m_current && !force)
        return;
    // The old rows are cleared while m_current still names their page; buildPage goes out with the
    // new one set.
    emit clearPage();
    m_current = page;
    m_info->setText(tr("page %1 of %2, total %3").arg(page).arg(pages).arg(m_total));
    // The start counts from 0 and the end is exclusive: page 3 of 33 records at 16 a page gives 32
    // and 33, a single record.
    emit buildPage((page - 1) * m_perPage, qMin(m_total, page * m_perPage));
}

void FacePageBar::onClickedChangePage()
{
    // Null when the slot is called directly rather than by a signal; then no branch matches.
    const QObject *button = sender();
    if (button == m_first)
        showPage(1, false);
    else if (button == m_prev)
        showPage(m_current - 1, false);
    else if (button == m_next)
        showPage(m_current + 1, false);
    else if (button == m_last)
        showPage(kLastPage, false);
}

bool FacePageBar::eventFilter(QObject *watched, QEvent *event)
{
    if ((watched == m_page || watched == m_perPageField) && event->type() == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            if (watched == m_page) {
                const int page = m_page->text().toInt();
                if (page > 0)
                    showPage(page, false);
                else
                    ZMessageBox::showMessage(tr("Invalid page number!"), ZMessageBox::Ok);
            } else {
                // Forced, since the same page number now covers other records. The page may also
                // be clamped: on page 3 of 33 records, a size of 20 leaves two pages, so page 2 is
                // shown.
                if (m_perPageField->text().toInt() >= 1)
                    showPage(m_current, true);
                else
                    ZMessageBox::showMessage(tr("Invalid number!"), ZMessageBox::Ok);
            }
            // Enter stops here and cannot also trigger a surrounding dialog's default button.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
