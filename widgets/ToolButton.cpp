#include "ToolButton.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOptionToolButton>
#include <QStylePainter>

ToolButton::ToolButton(const QString &picName, QWidget *parent)
    : QToolButton(parent)
    , m_closeButton(new QPushButton(this))
{
    setAcceptDrops(true);
    setMouseTracking(true);

    QPalette textPalette = palette();
    textPalette.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    setPalette(textPalette);
    QFont bold = font();
    bold.setWeight(75);
    setFont(bold);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);

    m_picture.load(picName);
    setIcon(m_picture);
    setIconSize(m_picture.size());
    setFixedSize(m_picture.width() + 25, m_picture.height() + 25);
    setAutoRaise(true);
    setStyleSheet(QStringLiteral("QToolButton{ background:transparent; }"));

    m_closeButton->setGeometry(m_picture.width() + 42, 0, 18, 18);
    m_closeButton->setStyleSheet(QStringLiteral(
        "QPushButton{background-position:center;border-style:hidden}"
        "QPushButton:Hover{background-position:center;border-style:hidden;border-image:url(:/singleScreen/close)}"
        "QPushButton:Pressed{background-position:center;border-style:hidden;border-image:url(:/singleScreen/close)}"));
    m_closeButton->hide();
    // Queued, so that the tab goes away only after the click has been handled.
    connect(m_closeButton, &QPushButton::clicked, this, &ToolButton::close_buttonClicked, Qt::QueuedConnection);
}

ToolButton::~ToolButton() = default;

void ToolButton::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void ToolButton::showCloseButton()
{
    m_closeButton->show();
}

void ToolButton::setDragOutEnabled(bool enabled)
{
    m_dragEnabled = enabled;
}

void ToolButton::close_buttonClicked()
{
    emit closeButtonClicked();
}

void ToolButton::mousePressEvent(QMouseEvent *event)
{
    // The tool button's own press handling stays out: the button never shows
    // as pushed and reports the click on the press.
    if (event->button() != Qt::LeftButton)
        return;
    m_pressX = event->pos().x();
    m_pressY = event->pos().y();
    m_pressGlobalX = event->globalPos().x();
    m_pressGlobalY = event->globalPos().y();
    m_pressed = true;
    // A checkable one would otherwise never change: it turns over here and
    // stays highlighted while checked.
    if (isCheckable())
        setChecked(!isChecked());
    m_highlighted = !isCheckable() || isChecked();
    update();
    emit clicked(isChecked());
}

void ToolButton::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    const bool wasPressed = m_pressed;
    m_pressed = false;
    if (!wasPressed || !m_dragEnabled)
        return;
    const int dx = qAbs(event->pos().x() - m_pressX);
    const int dy = qAbs(event->pos().y() - m_pressY);
    if (dx > width() / 2.0 || dy > height() / 2.0)
        emit dragOut();
}

void ToolButton::mouseMoveEvent(QMouseEvent *)
{
}

void ToolButton::enterEvent(QEvent *)
{
}

void ToolButton::leaveEvent(QEvent *)
{
}

void ToolButton::paintEvent(QPaintEvent *)
{
    if (m_highlighted && m_highlightAllowed) {
        // The chosen tab is shaded darker towards its word, with a light mark
        // along its foot: a light shade behind the light word left it at
        // 2.4:1.
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
        gradient.setColorAt(0, QColor(0, 0, 0, 0));
        gradient.setColorAt(0.5, QColor(0, 0, 0, 50));
        gradient.setColorAt(1, QColor(0, 0, 0, 90));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRect(rect());
        painter.setBrush(QColor(230, 230, 230));
        painter.drawRect(QRect(0, height() - 3, width(), 3));
    }
    // The pointer over a tab draws no panel of the style (an opaque black box
    // over a skin): the highlight alone marks a tab.
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
