#pragma once

#include <QColor>

#include <qwt_column_symbol.h>

// One bar of the alarm chart: filled in its colour and topped by its value.
class ColumnSymbol : public QwtColumnSymbol
{
public:
    ColumnSymbol(const QColor &color, double value, double itemHeight);
    ~ColumnSymbol() override;

    void draw(QPainter *painter, const QwtColumnRect &rect) const override;

    // Whether the value is written in white inside the bar rather than in
    // black above it. Value and item height are chart units, the text height
    // is pixels, as the chart has always compared them.
    static bool valueInsideBar(double itemHeight, int textHeight, double value);

private:
    QColor m_color;
    double m_value;
    double m_itemHeight;
};
