/*
 * A small modal popup for choosing a value from 0 to 359 with a slider. Each change is signalled
 * at once, so a receiver can follow it live; Save then sends the final value and Cancel tells the
 * receiver to drop it. Both close the popup, which also deletes it.
 */
#include "RotateWidget.h"

#include "DrawnMask.h"

#include <QPainter>
#include <QPushButton>
#include <QSlider>
#include <QStyleOption>

RotateWidget::RotateWidget(QWidget *parent)
    : QWidget(parent)
    , m_save(new QPushButton(tr("Save"), this))
    , m_cancel(new QPushButton(tr("Cancel"), this))
    , m_slider(new QSlider(Qt::Horizontal, this))
{
    setWindowFlags(Qt::FramelessWindowHint | Qt::Window);
    setWindowModality(Qt::ApplicationModal);
    // Closing frees the object, so it must be created with new and not used after close().
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_TranslucentBackground);
    new DrawnMask(this);
    setFixedSize(130, 55);

    m_slider->setRange(0, 359);
    // Inclusive corners again: both buttons are 50 pixels wide, with 13 pixels free at either side
    // of the 130.
    m_slider->setGeometry(QRect(QPoint(3, 5), QPoint(126, 19)));
    m_save->setGeometry(QRect(QPoint(13, 27), QPoint(62, 50)));
    m_cancel->setGeometry(QRect(QPoint(67, 27), QPoint(116, 50)));
    const QString buttonStyle = QStringLiteral(
        "QPushButton{ border:1px solid #888888; border-radius: 3;color:#383838;background:#c8c9cd; }"
        "QPushButton::hover{ color:#333333;background:#888888; }");
    m_save->setStyleSheet(buttonStyle);
    m_cancel->setStyleSheet(buttonStyle);
    setStyleSheet(QStringLiteral("QWidget{border-radius: 3px;}"));

    connect(m_slider, &QSlider::valueChanged, this, &RotateWidget::signalValueChanged);
    connect(m_save, &QPushButton::clicked, this, [this]() {
        // The value is read and sent before closing; an untouched slider still sends its current
        // value.
        emit signalSave(m_slider->value());
        close();
    });
    connect(m_cancel, &QPushButton::clicked, this, [this]() {
        emit signalNotSave();
        close();
    });
}

void RotateWidget::paintEvent(QPaintEvent *)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    // A QWidget subclass has to draw its style-sheet background itself.
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(QStringLiteral("#888888")));
    painter.setBrush(QColor(QStringLiteral("#f1f1f1")));
    // One pixel is taken off so that the right and bottom border lines stay inside the widget.
    painter.drawRoundedRect(rect().adjusted(0, 0, -1, -1), 2, 2);
}
