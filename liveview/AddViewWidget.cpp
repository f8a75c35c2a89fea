/*
 * A small frameless window that asks for a view name. Save emits the typed text through
 * addNewPlanViewSignal and then closes; Cancel clears the text and closes without a signal. Since
 * the window has no frame, it paints its own title and border and moves itself: a left press
 * stores the start positions, moves are measured against them, and the release ends the drag.
 */
#include "AddViewWidget.h"

#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

namespace {
const char kButtonSheet[] =
    "QPushButton{border-style:solid;border-width:1px;border-color:lightgray;}"
    "QPushButton:hover{border-style:solid;border-width:1px;border-color:lightgreen;}"
    "QPushButton:pressed{border-style:solid;border-width:1px;border-color:blue;}";
}

AddViewWidget::AddViewWidget(QWidget *parent)
    : QWidget(parent)
    , m_label(new QLabel(tr("Add view:"), this))
    , m_nameEdit(new QLineEdit(this))
    , m_saveBtn(new QPushButton(tr("Save"), this))
    , m_cancelBtn(new QPushButton(tr("Cancel"), this))
{
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    // Closing also deletes the object, so it must be created with new, and a caller must not keep
    // using its pointer after either button.
    setAttribute(Qt::WA_DeleteOnClose);
    // The children sit at fixed coordinates without a layout, so the size must not change.
    setFixedSize(240, 120);
    setWindowTitle(tr("Save Viewer"));

    m_label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Right-aligned up to the edit, with room for the longer translations.
    m_label->setGeometry(0, 35, 88, 20);
    m_nameEdit->setFrame(false);
    m_nameEdit->setStyleSheet(
        QStringLiteral("border-style:solid;border-width:1px;border-color:lightgray;border-radius:1px;"));
    m_nameEdit->setGeometry(93, 35, 130, 20);
    m_saveBtn->setGeometry(25, 75, 80, 23);
    m_cancelBtn->setGeometry(130, 75, 80, 23);
    for (QPushButton *b : {m_saveBtn, m_cancelBtn})
        b->setStyleSheet(QString::fromLatin1(kButtonSheet));

    connect(m_saveBtn, &QPushButton::clicked, this, &AddViewWidget::saveViewSlot);
    connect(m_cancelBtn, &QPushButton::clicked, this, &AddViewWidget::cancelSlot);
}

void AddViewWidget::setViewName(const QString &name)
{
    m_nameEdit->setText(name);
}

QString AddViewWidget::viewName() const
{
    return m_nameEdit->text();
}

void AddViewWidget::focusNameEdit()
{
    m_nameEdit->setFocus();
}

void AddViewWidget::saveViewSlot()
{
    // Emitted before close() so that receivers run while the window is still open. The text goes
    // out as typed, even when empty.
    emit addNewPlanViewSignal(m_nameEdit->text());
    close();
}

void AddViewWidget::cancelSlot()
{
    m_nameEdit->clear();
    close();
}

void AddViewWidget::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    m_moving = true;
    // The window position and the global mouse position are taken together, as the move handler
    // needs both.
    m_pressX = x();
    m_pressY = y();
    m_pressGlobalX = event->globalPos().x();
    m_pressGlobalY = event->globalPos().y();
}

void AddViewWidget::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        m_moving = false;
}

void AddViewWidget::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_moving)
        return;
    // Global coordinates are used because widget-relative ones would shift as the window moves. A
    // window at x 100, pressed at 150 and dragged to 170, goes to 100 + 170 - 150 = 120. Working
    // from the press position keeps rounding or skipped events from adding up.
    move(m_pressX + event->globalPos().x() - m_pressGlobalX, m_pressY + event->globalPos().y() - m_pressGlobalY);
}

void AddViewWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const int W = width();
    const int H = height();
    // The background comes first, as everything after it is drawn on top.
    painter.fillRect(rect(), Qt::white);
    painter.setPen(QPen(QColor(5, 131, 236), 2));
    painter.drawLine(0, 1, W, 1);
    // A frameless window has no title bar: its title stands in its band.
    painter.setPen(QColor(51, 51, 51));
    // At the fixed width of 240 the title gets 224 pixels, and a longer one ends in an ellipsis.
    // The band ends above the separator at y 27.
    painter.drawText(QRect(8, 3, W - 16, 22), Qt::AlignLeft | Qt::AlignVCenter,
                     painter.fontMetrics().elidedText(windowTitle(), Qt::ElideRight, W - 16));
    painter.setPen(QPen(QColor(233, 233, 234), 1));
    painter.drawLine(5, 27, W - 5, 27);
    painter.setPen(QPen(QColor(170, 173, 175), 1));
    // The last visible column and row are W - 1 and H - 1, so the border stays inside the widget.
    painter.drawLine(0, 1, 0, H - 1);
    painter.drawLine(0, H - 1, W - 1, H - 1);
    painter.drawLine(W - 1, H - 1, W - 1, 1);
}
