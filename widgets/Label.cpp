/*
 * Paints a badge of fixed height whose caption is drawn by hand over the style sheet's background
 * and bar. The width comes from the caption measured in the current font and is only ever widened
 * after construction, on a font or style change.
 */
#include "Label.h"

#include <QPainter>

Label::Label(const QString &text, QWidget *parent)
    : QLabel(parent, Qt::FramelessWindowHint)
    , m_text(text)
{
    setFixedHeight(20);
    setStyleSheet(QStringLiteral("color:#373738;background-color:#c0e7ff;border-style:solid;"
                                 "border-left-width:2px;border-left-color:#0682ec;"));
    setFixedWidth(neededWidth());
}

int Label::neededWidth() const
{
    // paintEvent centres the caption, so the 10 spare pixels fall half to each side: a 60-pixel
    // caption gives a width of 70 and starts at x = 5.
    return fontMetrics().horizontalAdvance(m_text) + 10;
}

// The font a style sheet gives comes after construction: a caption it makes
// wider than the badge widens the badge.
void Label::changeEvent(QEvent *event)
{
    QLabel::changeEvent(event);
    if ((event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) && width() < neededWidth())
        setFixedWidth(neededWidth());
}

Label::~Label() = default;

void Label::setCaption(const QString &text)
{
    m_text = text;
    update();
}

void Label::paintEvent(QPaintEvent *event)
{
    QLabel::paintEvent(event);

    QPainter painter(this);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawLine(3, 0, 3, height());

    const QColor ink(55, 55, 56);
    painter.setPen(ink);
    painter.setBrush(ink);
    painter.setFont(font());
    const int x = (width() - fontMetrics().horizontalAdvance(m_text)) / 2;
    painter.drawText(x, height() / 2 + 4, m_text);
}
