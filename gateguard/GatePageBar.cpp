/*
 * Works out which page to show and which items fall on it, and keeps the row's fields and status
 * in step. The owner passes a page and its current total to turnTo and, when the answer is true,
 * fills its table from the Range. Return in a field only emits a signal or shows a message, so the
 * owner has to call turnTo in answer. After a new result set that call must be forced, because an
 * unchanged page number counts as already shown.
 */
#include "GatePageBar.h"

#include "LayoutPushButton.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace {
constexpr int kPastTheEnd = 65535;
}

// perPage must be at least 1: turnTo falls back on it when the field is empty, and divides by it.
GatePageBar::GatePageBar(const QString &perPagePattern, int perPage, QWidget *parent)
    : QWidget(parent)
    , m_perPage(perPage)
{
    m_first = pageButton(QStringLiteral(":/common/first-page"), tr("First Page"));
    m_prev = pageButton(QStringLiteral(":/common/prev-page"), tr("Prev Page"));
    m_next = pageButton(QStringLiteral(":/common/next-page"), tr("Next Page"));
    m_last = pageButton(QStringLiteral(":/common/last-page"), tr("Last Page"));
    m_pageEdit = new QLineEdit(QStringLiteral("1"), this);
    m_pageEdit->setObjectName(QStringLiteral("pageEdit"));
    m_pageEdit->setValidator(new QRegularExpressionValidator(
        QRegularExpression(QStringLiteral("^[1-9][0-9]{0,2}$")), m_pageEdit));
    m_perPageEdit = new QLineEdit(QString::number(perPage), this);
    m_perPageEdit->setObjectName(QStringLiteral("perPageEdit"));
    m_perPageEdit->setValidator(new QRegularExpressionValidator(QRegularExpression(perPagePattern), m_perPageEdit));
    for (QLineEdit *edit : {m_pageEdit, m_perPageEdit}) {
        edit->setFixedWidth(50);
        edit->setAlignment(Qt::AlignCenter);
        edit->installEventFilter(this);
    }
    m_status = new QLabel(tr("No Records"), this);
    m_status->setObjectName(QStringLiteral("pageStatus"));

    m_row = new QHBoxLayout(this);
    m_row->setContentsMargins(0, 0, 0, 0);
    m_row->addWidget(m_first);
    m_row->addWidget(m_prev);
    m_row->addWidget(m_pageEdit);
    m_row->addWidget(m_next);
    m_row->addWidget(m_last);
    m_row->addSpacing(10);
    m_row->addWidget(new QLabel(tr("Per Page"), this));
    m_row->addWidget(m_perPageEdit);
    m_row->addWidget(new QLabel(tr("Items"), this));
    m_row->addSpacing(10);
    m_row->addWidget(m_status);
    m_row->addStretch();
}

LayoutPushButton *GatePageBar::pageButton(const QString &icon, const QString &tip)
{
    auto *button = new LayoutPushButton(this);
    button->setPixmaps(QStringLiteral(":/common/pageto"), icon);
    button->setIconVisible(true);
    button->setToolTip(tip);
    return button;
}

// On page 1 the previous button gives 0, which turnTo raises to 1. A pointer that is none of the
// first three buttons, m_last included, gets kPastTheEnd.
int GatePageBar::targetOf(const QObject *button) const
{
    if (button == m_first)
        return 1;
    if (button == m_prev)
        return m_current - 1;
    if (button == m_next)
        return m_current + 1;
    return kPastTheEnd;
}

bool GatePageBar::turnTo(int requested, bool force, int total, Range *range)
{
    // toInt gives 0 for an empty field, so the last size is put back before the field is read as
    // the divisor below.
    if (m_perPageEdit->text().toInt() == 0)
        m_perPageEdit->setText(QString::number(m_perPage));
    m_perPage = m_perPageEdit->text().toInt();
    // With no items, m_current and the status text stay as they were; reset() is what sets those
    // back.
    if (total <= 0) {
        m_pageEdit->setText(QStringLiteral("1"));
        return false;
    }
    // Rounds up: 33 items at 16 a page give 48 / 16 = 3 pages, 32 items give 47 / 16 = 2. Page 3
    // of the 33 then has first 32 and end 33.
    const int pages = (total + m_perPage - 1) / m_perPage;
    const int page = qBound(1, requested, pages);
    m_pageEdit->setText(QString::number(page));
    if (page == m_current && !force)
        return false;
    m_current = page;
    m_status->setText(tr("page %1 of %2, total %3").arg(page).arg(pages).arg(total));
    range->page = page;
    range->pages = pages;
    range->first = (page - 1) * m_perPage;
    range->end = qMin(total, page * m_perPage);
    return true;
}

void GatePageBar::reset()
{
    m_current = 1;
    m_pageEdit->setText(QStringLiteral("1"));
    m_status->setText(tr("No Records"));
}

bool GatePageBar::eventFilter(QObject *watched, QEvent *event)
{
    // The key press is caught here because QLineEdit holds back returnPressed while its validator
    // finds the text incomplete; this way an empty field still gets a message.
    if ((watched != m_pageEdit && watched != m_perPageEdit) || event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent *>(event)->key();
    if (key != Qt::Key_Return && key != Qt::Key_Enter)
        return QWidget::eventFilter(watched, event);
    bool ok = false;
    if (watched == m_pageEdit) {
        const int page = m_pageEdit->text().toInt(&ok);
        if (ok && page > 0)
            emit pageEntered(page);
        else
            ZMessageBox::showMessage(tr("Invalid page number!"), ZMessageBox::Ok);
    } else {
        const int size = m_perPageEdit->text().toInt(&ok);
        // The signal carries no size, since turnTo reads the field itself.
        if (ok && size >= 1)
            emit perPageEntered();
        else
            ZMessageBox::showMessage(tr("Invalid number!"), ZMessageBox::Ok);
    }
    return true;
}
