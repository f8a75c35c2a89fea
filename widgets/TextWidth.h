#pragma once

#include <QObject>

class QWidget;

// Fixed sizes that do not cut their widget's text: the widget keeps its
// height and its width, or is widened to its size hint (its text measured by
// its own font and style), measured again whenever it is shown or its font
// or style changes.
class TextWidth : public QObject
{
    Q_OBJECT
public:
    static void fixSize(QWidget *widget, int width, int height);
    // Fixes a panel at width, or wider where the least size of its contents
    // (their texts among them) needs more; its height is left to its layout.
    static void fixWidth(QWidget *widget, int width);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TextWidth(QWidget *widget, int width, int height);
    void fit();

    QWidget *m_widget;
    int m_width;
    int m_height; // negative: the width alone, from the least size
};
