#pragma once

#include <QColor>

class QPixmap;

// The colours of the home page's texts over a skin picture. A picture skin
// shows through the page, so a fixed text colour is unreadable on one skin or
// the other: dark pictures get light text, light pictures dark text.
class SkinTone
{
public:
    // The mean relative luminance (0 black, 1 white) of the picture below
    // which it counts as dark.
    static constexpr double kDarkBelow = 0.4;

    // A null picture counts as light.
    static bool isDark(const QPixmap &picture);
    static double meanLuminance(const QPixmap &picture);

    // Text over a dark and over a light picture.
    static QColor lightText() { return QColor(0xf2, 0xf5, 0xf7); }
    static QColor darkText() { return QColor(0x2f, 0x37, 0x3c); }
    static QColor textFor(bool darkPicture) { return darkPicture ? lightText() : darkText(); }
};
