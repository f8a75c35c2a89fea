/*
 * Draws a picture button with its own highlight and handles presses itself instead of through
 * QToolButton. A press updates the checked state and the highlight flag, then emits clicked;
 * paintEvent turns the flag into a gradient behind the icon and caption.
 */
#include "ToolButton.h"

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

ToolButton::ToolButton(const QString &picName, QWidget *parent)
    : QToolButton(parent)
    , m_picture(picName)
{
    QPalette text = palette();
    text.setColor(QPalette::ButtonText, QColor(230, 230, 230));
    setPalette(text);
    QFont bold = font();
    bold.setWeight(QFont::Bold);
    setFont(bold);
    setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    setIcon(m_picture);
    setIconSize(m_picture.size());
    setFixedSize(m_picture.width() + 25, m_picture.height() + 25);
    setAutoRaise(true);
    setStyleSheet(QStringLiteral("QToolButton{ background:transparent; }"));
}

ToolButton::~ToolButton() = default;

void ToolButton::setHighlighted(bool highlighted)
{
    m_highlighted = highlighted;
    update();
}

void ToolButton::mousePressEvent(QMouseEvent *event)
{
    // The tool button's own press handling stays out: the click is reported
    // on the press, and a checkable button would otherwise never change.
    if (event->button() != Qt::LeftButton)
        return;
    if (isCheckable()) {
        setChecked(!isChecked());
        // Reads the state back, because an exclusive button group can refuse to uncheck its
        // current button.
        setHighlighted(isChecked());
    } else {
        // Nothing in this class clears the highlight of a non-checkable button; that takes a
        // setHighlighted(false) call from outside.
        setHighlighted(true);
    }
    emit clicked(isChecked());
}

void ToolButton::mouseReleaseEvent(QMouseEvent *)
{
}

void ToolButton::paintEvent(QPaintEvent *)
{
    // This painter ends with its block, since a widget can have only one active painter and the
    // style painter follows.
    if (m_highlighted) {
        QPainter painter(this);
        QLinearGradient gradient(rect().topLeft(), rect().bottomLeft());
        gradient.setColorAt(0, QColor(230, 230, 230, 0));
        gradient.setColorAt(0.5, QColor(230, 230, 230, 100));
        gradient.setColorAt(1, QColor(230, 230, 230, 150));
        painter.setPen(Qt::NoPen);
        painter.setBrush(gradient);
        painter.drawRect(rect());
    }
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // Without these two flags the style draws no hover or pressed look of its own over the
    // highlight.
    option.state &= ~(QStyle::State_MouseOver | QStyle::State_Sunken);
    painter.drawComplexControl(QStyle::CC_ToolButton, option);
}
