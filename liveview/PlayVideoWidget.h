#pragma once

#include "CUS_RECT.h"
#include "OutsidePicture.h"

#include <QMetaType>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>

// The video surface of a grid window. Its native window is the render target
// the logic module draws live or recorded video into; when nothing is drawn
// it shows a still picture. Two tools work on it with the mouse:
//
// - digital zoom: drag a rectangle to enlarge that part, turn the wheel to zoom
//   in or out around it, drag the enlarged picture to pan; every change is
//   emitted as a rectangle in surface pixels (signalRectMsg);
// - 3D positioning: drag a rectangle and the surface emits where its centre
//   lies and how large it is (Rect3dSit).
//
// The module paints over the surface, so the rectangle being dragged is shown
// in a frameless translucent overlay window laid over it in screen
// coordinates, which the surface owns.
class OutsidePictureLoader;

class PlayVideoWidget : public QWidget
{
    Q_OBJECT
public:
    explicit PlayVideoWidget(QWidget *parent = nullptr);
    ~PlayVideoWidget() override;

    // 1-based channel of the stream shown; the first value of Rect3dSit.
    void setChannel(int channel) { m_channel = channel; }
    int channel() const { return m_channel; }
    // The window shows video; both tools need it.
    void setVideoActive(bool active) { m_videoActive = active; }
    bool isVideoActive() const { return m_videoActive; }
    // Either way the tool starts afresh: no rectangle, whole picture.
    void setZoomMode(bool on);
    bool isZoomMode() const { return m_zoomMode; }
    // Only while video is active; switching off always restores the arrow.
    void enablePtz3dSit(bool on);
    bool isPtz3dMode() const { return m_ptz3dMode; }
    // The picture file when it exists and is read (on a picture worker,
    // grey meanwhile), else plain grey.
    void showPicture(const QString &path);

    // Shifts r (screen coordinates) inside the surface, keeps it as the zoom
    // rectangle and emits it in surface pixels.
    void applyZoomRect(QRect r);

    // 0 selecting a rectangle, 1 zoomed (dragging pans).
    int zoomState() const { return m_zoomState; }
    QRect zoomRect() const { return m_zoomRect; }
    double horizontalLevel() const { return m_levelX; }
    double verticalLevel() const { return m_levelY; }
    int wheelSteps() const { return m_wheelSteps; }
    QPixmap stillPicture() const { return m_still; }
    QWidget *overlay() const { return m_overlay; }

public slots:
    // true: the picture on screen becomes the still picture (freeze frame);
    // false: the still picture turns grey.
    void onSlotPauseScreenShot(bool capture);

signals:
    void signalRectMsg(CUS_RECT rect);
    // channel, centre offset in 1/16384 of the picture, area ratio.
    void Rect3dSit(int channel, QPoint offset, int ratio);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void enterEvent(QEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QRect globalRect() const;
    void hideOverlay();
    void showOverlay(const QRect &globalRect);
    void finishZoomRect();
    void finish3dRect(const QPoint &release);
    void wheelStep(int delta);
    void pictureLoaded(const QString &path, OutsidePicture::Check check, const QImage &image);
    void showGrey();

    int m_channel = 1;
    bool m_videoActive = false;
    bool m_zoomMode = false;
    bool m_ptz3dMode = false;
    bool m_pressed = false;
    QPoint m_pressLocal;
    QPoint m_pressGlobal;
    QPoint m_currentLocal;
    QPoint m_currentGlobal;
    int m_zoomState = 0;
    QRect m_zoomRect;
    double m_levelX = 1.0;
    double m_levelY = 1.0;
    int m_wheelSteps = 0;
    QPixmap m_still;
    QWidget *m_overlay = nullptr;
    OutsidePictureLoader *m_loader;
};

Q_DECLARE_METATYPE(CUS_RECT)
