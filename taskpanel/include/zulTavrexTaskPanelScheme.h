#pragma once

#include "TaskPanelExport.h"

#include <QColor>
#include <QFont>
#include <QString>

// The look of a task panel and its boxes: the title band, the box body and
// the panel behind them.
class TASKPANEL_EXPORT zulTavrexTaskPanelScheme
{
public:
    zulTavrexTaskPanelScheme();

    // The scheme every panel of the program shares; it lives until the end.
    static zulTavrexTaskPanelScheme *defaultScheme();

    QFont titleFont;
    QColor titleText;
    QColor titleTop;        // the title band's gradient, top to bottom
    QColor titleBottom;
    QColor bodyBackground;
    QColor border;
    QColor panelBackground;
    int titleHeight = 24;

    QString titleStyleSheet() const;
    QString bodyStyleSheet() const;
    QString panelStyleSheet() const;
};
