#pragma once

#include <QObject>

class QComboBox;
class QPushButton;
class QWidget;

// Fixed sizes that do not cut their widget's text: the widget keeps its
// height and its width, or is widened to its size hint (its text measured by
// its own font and style), measured again whenever it is shown or its font
// or style changes, and a panel also when its contents change. A combo box is measured by its longest entry as its
// style shows the chosen one.
class TextWidth : public QObject
{
    Q_OBJECT
public:
    static void fixSize(QWidget *widget, int width, int height);
    // Fixes a panel at width, or wider where the least size of its contents
    // (their texts among them) needs more; its height is left to its layout.
    static void fixWidth(QWidget *widget, int width);
    // At least width wide, or as wide as its text needs; a layout may give
    // it more.
    static void leastWidth(QWidget *widget, int width);

    // The width at which every entry of the box shows whole once chosen.
    static int entriesWidth(const QComboBox *box);
    // The width at which the button's text keeps a few pixels from its frame.
    static int buttonWidth(const QPushButton *button);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    enum class Mode { Size, Width, LeastWidth };

    TextWidth(QWidget *widget, Mode mode, int width, int height);
    static void attach(QWidget *widget, Mode mode, int width, int height);
    void fit();

    QWidget *m_widget;
    Mode m_mode;
    int m_width;
    int m_height; // Mode::Size only
};
