#include "PreviewEventWidget.h"

#include <QMouseEvent>
#include <QPainter>

PreviewEventWidget::PreviewEventWidget(QWidget *parent)
    : QWidget(parent)
{
}

PreviewEventWidget::~PreviewEventWidget() = default;

void PreviewEventWidget::unselect()
{
    m_selected = false;
    update();
}

void PreviewEventWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_selected = true;
    update();
    emit clicked();
}

void PreviewEventWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    painter.setPen(m_selected ? QColor(QStringLiteral("#32B334")) : QColor(QStringLiteral("#C8C9CC")));
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
}
