/*
 * Holds the colours, font and height of a task panel and turns the colours into Qt style sheets,
 * which the panel and its boxes apply to themselves.
 */
#include "zulTavrexTaskPanelScheme.h"

zulTavrexTaskPanelScheme::zulTavrexTaskPanelScheme()
    : titleText(230, 230, 230)
    , titleTop(64, 92, 128)
    , titleBottom(40, 60, 88)
    , bodyBackground(30, 36, 46)
    , border(70, 84, 104)
    , panelBackground(24, 28, 36)
{
    titleFont.setFamily(QStringLiteral("Arial"));
    titleFont.setPixelSize(12);
    titleFont.setBold(true);
}

zulTavrexTaskPanelScheme *zulTavrexTaskPanelScheme::defaultScheme()
{
    // Created on the first call and shared by its callers, who must not delete it.
    static zulTavrexTaskPanelScheme scheme;
    return &scheme;
}

QString zulTavrexTaskPanelScheme::titleStyleSheet() const
{
    // name() gives the colour as hex text, so the border 70, 84, 104 becomes #465468. The font and
    // the title height are not in the sheet; the box sets them itself.
    return QStringLiteral("QToolButton{border:1px solid %1;border-radius:0px;color:%2;text-align:left;"
                          "padding-left:4px;background:qlineargradient(x1:0,y1:0,x2:0,y2:1,stop:0 %3,stop:1 %4);}"
                          "QToolButton:hover{color:white;}")
        .arg(border.name(), titleText.name(), titleTop.name(), titleBottom.name());
}

QString zulTavrexTaskPanelScheme::bodyStyleSheet() const
{
    return QStringLiteral("#zulTaskBoxBody{background:%1;border:1px solid %2;border-top:none;}")
        .arg(bodyBackground.name(), border.name());
}

QString zulTavrexTaskPanelScheme::panelStyleSheet() const
{
    return QStringLiteral("zulTaskPanel{background:%1;}").arg(panelBackground.name());
}
