/*
 * Paints the window names at a fixed row height and turns mouse positions into rows. The selected
 * row is held from 0, with -1 for none, while setSelectedRow and rowSelected count from 1.
 * Pressing selects and announces a row; dragging only moves the outline and shows the channel name
 * beside the pointer.
 */
#include "LeftWindowWidget.h"

#include "CDevManager.h"
#include "PlaybackWidget.h"
#include "TimeLineGeometry.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>

LeftWindowWidget::LeftWindowWidget(QWidget *parent)
    : QWidget(parent)
    , m_hoverLabel(new QLabel(this, Qt::Dialog | Qt::FramelessWindowHint))
{
    m_hoverLabel->setObjectName(QStringLiteral("hoverLabel"));
    m_hoverLabel->setStyleSheet(QStringLiteral("QLabel#hoverLabel{ background-color:white; }"));
    m_hoverLabel->hide();
}

QString LeftWindowWidget::channelNameOfWindow(int window)
{
    int devId = 0;
    int channel = 0;
    if (PlaybackWidget *page = PlaybackWidget::current())
        page->getWindowChannel(&devId, &channel, window);
    ChannelDBInfo info;
    CDevManager *devices = CDevManager::existing();
    // Without a current page the device id stays 0, and the lookup is skipped in favour of the
    // fallback text.
    if (devId > 0 && devices && devices->GetChannel(devId, channel, 1, &info)
        && !info.name.isEmpty())
        return info.name;
    return tr("channel not exists!");
}

void LeftWindowWidget::setSelectedRow(int row)
{
    // Row 5 is stored as 4, and 0 becomes -1, which removes the outline. No signal is sent from
    // here.
    m_selectedRow = row - 1;
    update();
}

void LeftWindowWidget::hideHoverLabel()
{
    m_hoverLabel->hide();
}

void LeftWindowWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    QFont font(QStringLiteral("微软雅黑"));
    font.setPixelSize(12);
    painter.setFont(font);
    const QColor line(QStringLiteral("#c7caca"));
    painter.setPen(line);
    painter.drawLine(width() - 1, 0, width() - 1, height());
    painter.setPen(QColor(QStringLiteral("#333333")));
    for (int n = 1; n <= TimeLineGeometry::kRows; ++n) {
        // The text baseline sits at 70 percent of the row: 20.7 for the first row, 51.7 for the
        // second.
        const double baseline = (n - 1) * m_rowHeight - 1 + m_rowHeight * 0.7;
        painter.drawText(QPointF(rect().left() + 5, baseline), tr("window") + QString::number(n));
    }
    painter.setPen(line);
    for (int i = 1; i < TimeLineGeometry::kRows; ++i) {
        const int y = int(i * m_rowHeight - 1);
        painter.drawLine(0, y, width(), y);
    }
    if (m_selectedRow >= 0) {
        painter.setPen(QColor(QStringLiteral("#0782ec")));
        // A height of 29 puts the lower edge just above the separator: row 0 spans 0 to 29, and
        // its line is at 30.
        painter.drawRect(QRect(rect().left(), int(m_selectedRow * m_rowHeight), width(), 29));
    }
}

void LeftWindowWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_selectedRow = TimeLineGeometry::rowOfY(event->localPos().y(), height());
    if (m_selectedRow <= TimeLineGeometry::kRows - 1)
        emit rowSelected(m_selectedRow + 1);
    update();
}

void LeftWindowWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (event->buttons() == Qt::NoButton)
        return;
    m_selectedRow = TimeLineGeometry::rowOfY(event->localPos().y(), height());
    if (m_selectedRow >= 0 && m_selectedRow <= TimeLineGeometry::kRows - 1) {
        m_hoverLabel->setText(channelNameOfWindow(m_selectedRow + 1));
        m_hoverLabel->adjustSize();
        m_hoverLabel->move(event->globalPos() + QPoint(12, 0));
        m_hoverLabel->show();
    }
    update();
}

// The name is shown while a button is held over the column.
void LeftWindowWidget::mouseReleaseEvent(QMouseEvent *)
{
    hideHoverLabel();
}

void LeftWindowWidget::leaveEvent(QEvent *)
{
    hideHoverLabel();
}
