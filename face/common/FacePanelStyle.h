#pragma once

#include <QString>

class QCheckBox;
class QFont;

// Looks shared by the panels of the real-time face page.
namespace FacePanelStyle {

// 12 pixels of "微软雅黑" (size 0: 12).
QFont font(int pixels = 12);
void styleCheckBox(QCheckBox *box);
// The thin scroll bar, vertical or horizontal.
QString scrollBarStyle(bool vertical);

} // namespace FacePanelStyle
