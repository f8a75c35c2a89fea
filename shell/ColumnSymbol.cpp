/*
 * Draws one bar of a Qwt chart as a flat rectangle with its value written either inside the bar's
 * top edge or just above it, depending on the item height less the font's height.
 */
#include "ColumnSymbol.h"

#include "TextContrast.h"

#include <QApplication>
#include <QFontMetrics>
#include <QPainter>

ColumnSymbol::ColumnSymbol(const QColor &color, double value, double itemHeight)
    : QwtColumnSymbol(QwtColumnSymbol::Box)
    , m_color(color)
    , m_value(value)
    , m_itemHeight(itemHeight)
{
}

ColumnSymbol::~ColumnSymbol() = default;

// With an item height of 100 and a text height of 16, a value of 90 goes inside, as 84 is not
// above 90, while 50 goes above the bar. An item height of zero or less gives inside.
bool ColumnSymbol::valueInsideBar(double itemHeight, int textHeight, double value)
{
    return !(itemHeight > 0 && itemHeight - textHeight > value);
}

void ColumnSymbol::draw(QPainter *painter, const QwtColumnRect &rect) const
{
    const QRectF bar = rect.toRect();
    if (bar.width() <= 0 || bar.height() <= 0)
        return;

    painter->save();
    painter->setPen(Qt::NoPen);
    painter->setBrush(m_color);
    painter->drawRect(bar);
    painter->restore();

    const int textHeight = QFontMetrics(QApplication::font()).height();
    const QString text = QString::number(m_value, 'g', 6);
    if (valueInsideBar(m_itemHeight, textHeight, m_value)) {
        // White or black, whichever reads on the bar's colour: white on the
        // lighter blues read at 3.2:1 to 4.1:1.
        const QColor white(Qt::white);
        const QColor black(Qt::black);
        painter->setPen(TextContrast::ratio(white, m_color) >= TextContrast::ratio(black, m_color) ? white : black);
        painter->drawText(bar, Qt::AlignHCenter | Qt::AlignTop, text);
    } else {
        painter->setPen(Qt::black);
        // Starts one text height higher, so the text's line ends where the bar begins.
        const QRectF box(bar.left(), bar.top() - textHeight, bar.width(), bar.height() + textHeight);
        painter->drawText(box, Qt::AlignHCenter | Qt::AlignTop, text);
    }
    painter->setPen(Qt::black);
}
