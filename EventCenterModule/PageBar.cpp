/*
 * Lays out the paging controls and turns presses and typed text into page numbers, without keeping
 * a current page or a page count. The owner connects the buttons, passes the sender and its own
 * counters to the target functions, and then writes the resulting page back into the box. Return
 * in the box takes another path: an event filter reads the text and emits it as a signal. The
 * static helpers ask for an export path and report the result.
 */
#include "PageBar.h"

#include "FileChooser.h"
#include "LayoutPushButton.h"
#include "ZMessageBox.h"

#include <QDateTime>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {
const char *const kExportLook = "QPushButton{ background:#ffffff; border:1px solid #c8c9cd;border-radius:3px;"
                                "min-height:23px; }QPushButton::hover{ color:#ff0000; }";
} // namespace

// The page buttons are made while members are still being initialised. This works because
// pageButton uses only the finished QWidget base as parent and no member.
PageBar::PageBar(QWidget *parent)
    : QWidget(parent)
    , m_first(pageButton(QStringLiteral(":/common/first-page"), tr("First")))
    , m_prev(pageButton(QStringLiteral(":/common/prev-page"), tr("PrevPage")))
    , m_pageBox(new QLineEdit(QStringLiteral("1"), this))
    , m_next(pageButton(QStringLiteral(":/common/next-page"), tr("NextPage")))
    , m_last(pageButton(QStringLiteral(":/common/last-page"), tr("Last")))
    , m_label(new QLabel(this))
    , m_exportPage(new QPushButton(tr("Export Page"), this))
    , m_exportAll(new QPushButton(tr("Export All"), this))
{
    // A QWidget subclass does not draw a style sheet background without this attribute. The
    // PageBar selector keeps that background off the child widgets.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("PageBar{ background:#f2f5fc; }"));
    m_pageBox->setFixedWidth(50);
    m_pageBox->setAlignment(Qt::AlignCenter);
    m_pageBox->installEventFilter(this);
    // At least their design widths, more where their texts need it.
    m_exportPage->setMinimumWidth(86);
    m_exportAll->setMinimumWidth(74);
    m_exportPage->setStyleSheet(QLatin1String(kExportLook));
    m_exportAll->setStyleSheet(QLatin1String(kExportLook));

    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 4, 5, 4);
    layout->addWidget(m_first);
    layout->addWidget(m_prev);
    layout->addWidget(m_pageBox);
    layout->addWidget(m_next);
    layout->addWidget(m_last);
    layout->addWidget(m_label);
    // Takes up the spare width, keeping the paging controls left and the export buttons right.
    layout->addStretch();
    layout->addWidget(m_exportPage);
    layout->addWidget(m_exportAll);
}

LayoutPushButton *PageBar::pageButton(const QString &icon, const QString &tip)
{
    auto *button = new LayoutPushButton(this);
    button->setPixmaps(QStringLiteral(":/common/pageto"), icon);
    button->setIconVisible(true);
    button->setToolTip(tip);
    return button;
}

void PageBar::setPageBox(int page)
{
    m_pageBox->setText(QString::number(page));
}

void PageBar::setPageText(const QString &text)
{
    m_label->setText(text);
}

QString PageBar::pageText() const
{
    return m_label->text();
}

// Catches both the main Return key and the keypad's Enter.
bool PageBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pageBox && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            bool ok = false;
            // The whole text must be a number: "7" gives 7, while "12a" or an empty box fails and
            // is sent as 0. The range is not checked here, so the receiver must do it.
            const int page = m_pageBox->text().toInt(&ok, 10);
            emit pageTyped(ok ? page : 0);
            // The key press ends here, so the line edit does not handle it a second time.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The last button gives 0 when there are no pages. A number from the box is returned unchecked
// against the page count, and unreadable text gives 0.
int PageBar::jumpTarget(const QObject *sender, int pageCount) const
{
    if (sender == m_first)
        return 1;
    if (sender == m_last)
        return pageCount;
    return m_pageBox->text().toInt();
}

// On page 3 of 3 next gives 0, and on page 1 previous does; in between, 2 of 3 gives 3 or 1. An
// unknown sender also gives 0.
int PageBar::stepTarget(const QObject *sender, int current, int pageCount) const
{
    if (sender == m_next && current < pageCount)
        return current + 1;
    if (sender == m_prev && current > 1)
        return current - 1;
    return 0;
}

QString PageBar::askExportPath(QWidget *parent)
{
    // The proposed name is a timestamp without an extension, since the extension is added to the
    // answer below.
    const QString proposed = QStringLiteral("./%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    const QString answer = FileChooser::saveFileName(parent, tr("Save File"), proposed, tr("Save Excel Files (*.xlsx)"));
    if (answer.isEmpty())
        return QString();
    return answer + QStringLiteral(".xlsx");
}

void PageBar::reportExport(bool written, const QString &error)
{
    if (written)
        ZMessageBox::showMessage(tr("Succeed to export!"), ZMessageBox::Ok);
    else
        ZMessageBox::showMessage(tr("Failed to export: %1").arg(error), ZMessageBox::Ok);
}
