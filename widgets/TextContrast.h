#pragma once

#include <QColor>

// Contrast of a text colour with its ground as the rules for readable text
// count it (relative luminance), and the darkest shade of a colour that reads.
class TextContrast
{
public:
    static constexpr double kReadable = 4.5;

    static double ratio(const QColor &a, const QColor &b);
    // The colour itself where it reads at kReadable on ground, else the same
    // hue darkened until it does: a coloured word keeps its colour's meaning.
    static QColor readableOn(const QColor &colour, const QColor &ground);
};
