/*
 * Builds the font and the style sheets that give face panels one look. The functions keep no
 * state: font() and scrollBarStyle() return values for the caller to apply, while styleCheckBox()
 * changes the box it is given.
 */
#include "FacePanelStyle.h"

#include <QCheckBox>
#include <QFont>

namespace FacePanelStyle {

QFont font(int pixels)
{
    QFont f(QStringLiteral("微软雅黑"));
    // Qt ignores pixel sizes of zero or less, so such a request becomes 12: font(-3) and font(0)
    // both give 12 pixels.
    f.setPixelSize(pixels > 0 ? pixels : 12);
    return f;
}

// The box must not be null. Each of the three check states has its own indicator picture, and the
// sheet replaces one set earlier.
void styleCheckBox(QCheckBox *box)
{
    box->setFont(font());
    box->setStyleSheet(QStringLiteral(
        "QCheckBox{ font-family:'微软雅黑';background:transparent; }"
        "QCheckBox::indicator:unchecked{image:url(:/common/checkbox);}"
        "QCheckBox::indicator:indeterminate{image:url(:/common/checkbox_indeterm);}"
        "QCheckBox::indicator:checked{image:url(:/common/checkbox_checked);}"));
}

QString scrollBarStyle(bool vertical)
{
    // The 9-pixel padding at both ends makes room for the 9-pixel arrow pictures, and the 4-pixel
    // radius is half the handle's 8 pixels. The 20-pixel minimum keeps the handle large enough to
    // grab when the content is long.
    if (vertical)
        return QStringLiteral(
            "QScrollBar:vertical{width:10px;background:transparent;padding-top:9px;padding-bottom:9px;}"
            "QScrollBar::handle:vertical{width:8px;min-height:20px;border-radius:4px;background:rgba(0,0,0,25%);}"
            "QScrollBar::handle:vertical:hover{background:rgba(0,0,0,50%);}"
            "QScrollBar::sub-line:vertical{height:9px;width:8px;border-image:url(:/common/up);subcontrol-position:top;}"
            "QScrollBar::sub-line:vertical:hover{border-image:url(:/common/up_hover);}"
            "QScrollBar::add-line:vertical{height:9px;width:8px;border-image:url(:/common/down);subcontrol-position:bottom;}"
            "QScrollBar::add-line:vertical:hover{border-image:url(:/common/down_hover);}"
            "QScrollBar::add-page:vertical,QScrollBar::sub-page:vertical{background:rgba(0,0,0,10%);}");
    return QStringLiteral(
        "QScrollBar:horizontal{height:10px;background:transparent;padding-left:9px;padding-right:9px;}"
        "QScrollBar::handle:horizontal{height:8px;min-width:20px;border-radius:4px;background:rgba(0,0,0,25%);}"
        "QScrollBar::handle:horizontal:hover{background:rgba(0,0,0,50%);}"
        "QScrollBar::sub-line:horizontal{width:9px;height:8px;border-image:url(:/common/left);subcontrol-position:left;}"
        "QScrollBar::sub-line:horizontal:hover{border-image:url(:/common/left_hover);}"
        "QScrollBar::add-line:horizontal{width:9px;height:8px;border-image:url(:/common/right);subcontrol-position:right;}"
        "QScrollBar::add-line:horizontal:hover{border-image:url(:/common/right_hover);}"
        "QScrollBar::add-page:horizontal,QScrollBar::sub-page:horizontal{background:rgba(0,0,0,10%);}");
}

} // namespace FacePanelStyle
