/*
 * Builds the frame that concrete lists share and runs the export dialogue for them. A press on
 * either export button asks for a path and then calls the matching virtual function, where the
 * derived list collects its data and writes the file. The derived list comes back to the static
 * helpers here for a default file name and for the closing message.
 */
#include "PagedListWidget.h"

#include "FileChooser.h"
#include "ListTable.h"
#include "PageBar.h"
#include "TextWidth.h"
#include "ZMessageBox.h"

#include <QDateTime>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

// The export buttons take the page bar as parent, so m_pageBar must stay declared before them in
// the class: members are initialised in declaration order.
PagedListWidget::PagedListWidget(const QStringList &headers, QWidget *parent)
    : QWidget(parent)
    , m_table(new ListTable(headers, this))
    , m_pageBar(new PageBar(this))
    , m_exportPage(new QPushButton(tr("Export Page"), m_pageBar))
    , m_exportAll(new QPushButton(tr("Export All"), m_pageBar))
{
    setStyleSheet(QStringLiteral("font-family:\"微软雅黑\";"));
    m_pageBar->setDriven(true);
    m_pageBar->setAttribute(Qt::WA_StyledBackground, true);
    m_pageBar->setStyleSheet(QStringLiteral("PageBar{ background:#f2f5fc; }"));
    m_pageBar->row()->setContentsMargins(5, 4, 5, 4);
    // At least their design widths, more where their texts need it.
    TextWidth::leastWidth(m_exportPage, 86);
    TextWidth::leastWidth(m_exportAll, 74);
    const QString exportLook = QStringLiteral("QPushButton{ background:#ffffff; border:1px solid #c8c9cd;border-radius:3px;"
                                              "min-height:23px; }QPushButton::hover{ color:#d60000; }");
    m_exportPage->setStyleSheet(exportLook);
    m_exportAll->setStyleSheet(exportLook);
    m_pageBar->row()->addWidget(m_exportPage);
    m_pageBar->row()->addWidget(m_exportAll);
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    // The one-pixel margin keeps the children off the border that paintEvent draws.
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_table);
    layout->addWidget(m_pageBar);
    connect(m_exportPage, &QPushButton::clicked, this, &PagedListWidget::onClickedExportThisPage);
    connect(m_exportAll, &QPushButton::clicked, this, &PagedListWidget::onClickedExportThisPage);
}

// Both buttons come here and are told apart by sender(), so a direct call does nothing. The path
// is asked for before the button is examined, and a cancelled dialogue ends the export without a
// message.
void PagedListWidget::onClickedExportThisPage()
{
    const auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    const QString path = askExportPath(this);
    if (path.isEmpty())
        return;
    if (button == m_exportPage)
        exportPage(path);
    else if (button == m_exportAll)
        exportAll(path);
}

// The dialogue route never passes an empty path, so the default name serves direct calls to the
// export functions.
QString PagedListWidget::exportTarget(const QString &path, const QString &prefix)
{
    if (!path.isEmpty())
        return path;
    // In the pattern MM is the month and mm the minute; swapping them would still give a plausible
    // but wrong name. Without an AM/PM mark, hh runs from 00 to 23.
    return QStringLiteral("%1_%2.xlsx").arg(prefix, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
}

QString PagedListWidget::askExportPath(QWidget *parent)
{
    const QString proposed = QStringLiteral("./%1").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
    const QString answer = FileChooser::saveFileName(parent, tr("Save File"), proposed, tr("Save Excel Files (*.xlsx)"));
    if (answer.isEmpty())
        return QString();
    return answer + QStringLiteral(".xlsx");
}

void PagedListWidget::reportExport(bool written, const QString &error)
{
    if (written)
        ZMessageBox::showMessage(tr("Succeed to export!"), ZMessageBox::Ok);
    else
        ZMessageBox::showMessage(tr("Failed to export: %1").arg(error), ZMessageBox::Ok);
}

void PagedListWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0xc8, 0xc9, 0xcd));
    // With a one-pixel pen drawRect covers one pixel more than the given width and height. For a
    // widget 100 wide the rectangle is cut to 99, which puts the right edge on pixel 99, the last
    // visible one.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int y = m_pageBar->geometry().top();
    painter.drawLine(0, y, width() - 1, y);
}
