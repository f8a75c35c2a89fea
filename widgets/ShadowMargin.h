#pragma once

#include <QColor>
#include <QObject>

class QPainter;
class QSize;
class QWidget;

// The soft shadow a frameless window draws in a margin around its body. It
// needs a compositor to blend it with what lies under the window; without
// one the see-through margin shows as a black band, so the window is made
// opaque and the margin gets a plain frame instead, its body left where it
// is. The window's translucency is chosen before its native window is made;
// the compositor is asked again each time the window is shown, and a window
// made translucent whose compositor has gone paints itself opaque.
class ShadowMargin : public QObject
{
    Q_OBJECT
public:
    enum class Picture {
        Soft,  // ":/background/shadow": 5 pixels at the sides, 3 on top, 7 at the bottom
        Panel, // ":/resourceManage/addpage": 5 pixels on every side
    };

    ShadowMargin(QWidget *window, Picture picture);

    bool showsShadow() const;
    // Paints the whole margin: the shadow, or the window white with a plain
    // frame on its outermost pixels. Call it first, the body painted over it.
    void paint(QPainter &painter) const;

    // The shadow alone, for a window that keeps it on an opaque background.
    static void paintShadow(QPainter &painter, const QSize &size, Picture picture);
    // The plain frame of the dialogs without a shadow.
    static QColor frameColour();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *m_window;
    Picture m_picture;
    bool m_composited;
};
