/*
 * Draws a trapezoid tab with a label and a triangle button, and keeps the expanded state behind
 * it. A click on the button or a left press and release on the tab both end in toggle, which
 * updates the state and the triangle before telling listeners.
 */
#include "WindowBindSwitch.h"

#include "TriangleSwitchButton.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPolygon>

WindowBindSwitch::WindowBindSwitch(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(tr("Bind Details"), this))
    , m_triangle(new TriangleSwitchButton(this))
{
    m_label->setAlignment(Qt::AlignTop);
    m_label->setStyleSheet(QStringLiteral("QLabel {background:transparent;border:none;color:#b5b6b8;}"));
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(10, 8, 10, 8);
    layout->setSpacing(10);
    layout->addStretch();
    layout->addWidget(m_label);
    layout->addWidget(m_triangle);
    layout->addStretch();
    connect(m_triangle, &QPushButton::clicked, this, &WindowBindSwitch::toggle);
}

// Emits nothing, so outside code can set the state without triggering signalExpand.
void WindowBindSwitch::setSwitchStatus(bool expanded)
{
    m_expanded = expanded;
    m_triangle->setExpanded(expanded);
}

void WindowBindSwitch::toggle()
{
    setSwitchStatus(!m_expanded);
    emit signalExpand(m_expanded);
}

void WindowBindSwitch::mousePressEvent(QMouseEvent *event)
{
    m_pressed = event->button() == Qt::LeftButton;
    QWidget::mousePressEvent(event);
}

void WindowBindSwitch::mouseReleaseEvent(QMouseEvent *event)
{
    const bool wasPressed = m_pressed;
    // Reset before toggling, so one press leads to one toggle at most.
    m_pressed = false;
    QWidget::mouseReleaseEvent(event);
    if (wasPressed)
        toggle();
}

void WindowBindSwitch::paintEvent(QPaintEvent *event)
{
    Q_UNUSED(event)
    const int w = width();
    const int h = height();
    QPolygon trapezoid;
    // The top edge is inset by a sixth on each side: at a width of 600 it runs from 100 to 500,
    // the bottom from 0 to 600.
    trapezoid << QPoint(w / 6, 0) << QPoint(5 * w / 6, 0) << QPoint(w, h) << QPoint(0, h);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor colour(QStringLiteral("#333333"));
    painter.setPen(colour);
    painter.setBrush(colour);
    painter.drawPolygon(trapezoid);
}
