#pragma once

#include <QObject>
#include <QString>

class PushButton;
class QLabel;
class QPainter;
class QWidget;

// The title band of a page that runs docked in the main window or dragged
// out as a window of its own: an icon, the title, and return, maximise and
// close at the top right, all shown only while dragged out. Maximise toggles
// full screen; the pictures follow the skin. The page keeps its own slots and
// signals and calls these from them, from its resize and from its paint.
class DetachTitleBar : public QObject
{
    Q_OBJECT
public:
    // The band is 40 pixels high, with a 5-pixel strip under it.
    static constexpr int kBandHeight = 45;

    // The buttons' tool tips, in the page's own words.
    struct ToolTips
    {
        QString close;
        QString max;
        QString restore;
        QString back;
    };

    DetachTitleBar(QWidget *page, const QString &icon, const QString &title, int titleWidth, const ToolTips &tips);

    bool isDetached() const { return m_detached; }
    void setDetached(bool detached);
    bool isFullScreen() const { return m_fullScreen; }
    // The page's top margin: room for the band while dragged out.
    int topMargin() const { return m_detached ? kBandHeight : 5; }

    // Places the buttons at the page's top right; call after a resize.
    void place();
    // The gray frame, the white inside and, dragged out, the band.
    void paint(QPainter &painter) const;
    void toggleFullScreen();
    // Back to the maximise picture and tip of a window that is not full
    // screen; the window itself is left as it is.
    void leaveFullScreen();
    void applySkin(bool defaultSkin);

    PushButton *closeButton() const { return m_close; }
    PushButton *maxButton() const { return m_max; }
    PushButton *returnButton() const { return m_return; }

private:
    QWidget *m_page;
    ToolTips m_tips;
    QLabel *m_icon;
    QLabel *m_title;
    PushButton *m_close;
    PushButton *m_max;
    PushButton *m_return;
    bool m_detached = false;
    bool m_fullScreen = false;
};
