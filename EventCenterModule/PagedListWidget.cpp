#include "PagedListWidget.h"

#include "ListTable.h"
#include "PageBar.h"

#include <QDateTime>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

PagedListWidget::PagedListWidget(const QStringList &headers, QWidget *parent)
    : QWidget(parent)
    , m_table(new ListTable(headers, this))
    , m_pageBar(new PageBar(this))
{
    setStyleSheet(QStringLiteral("font-family:\"微软雅黑\";"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_table);
    layout->addWidget(m_pageBar);
    connect(m_pageBar->exportPageButton(), &QPushButton::clicked, this, &PagedListWidget::onClickedExportThisPage);
    connect(m_pageBar->exportAllButton(), &QPushButton::clicked, this, &PagedListWidget::onClickedExportThisPage);
}

void PagedListWidget::onClickedExportThisPage()
{
    const auto *button = qobject_cast<QPushButton *>(sender());
    if (!button)
        return;
    const QString path = PageBar::askExportPath(this);
    if (path.isEmpty())
        return;
    if (button == m_pageBar->exportPageButton())
        exportPage(path);
    else if (button == m_pageBar->exportAllButton())
        exportAll(path);
}

QString PagedListWidget::exportTarget(const QString &path, const QString &prefix)
{
    if (!path.isEmpty())
        return path;
    return QStringLiteral("%1_%2.xlsx").arg(prefix, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmss")));
}

void PagedListWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QColor(0xc8, 0xc9, 0xcd));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    const int y = m_pageBar->geometry().top();
    painter.drawLine(0, y, width() - 1, y);
}
