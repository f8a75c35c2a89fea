#pragma once

#include <QFont>
#include <QWidget>

class Label;
class QLabel;

// The frame the registration page's two dialogs share: frameless, the
// background picture over the whole dialog, a title, and dragging by any
// free spot with the left button.
class VisitorDialogBase : public QWidget
{
    Q_OBJECT
public:
    VisitorDialogBase(const QString &title, const QSize &size, QWidget *parent);

    static QString buttonStyle();

protected:
    QFont m_font;
    QLabel *m_background;
    Label *m_title;
};
