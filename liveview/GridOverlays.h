#pragma once

#include <QCoreApplication>
#include <QList>
#include <QString>

class IrRegularButton;
class QLabel;
class QPushButton;
class RealTimeScreen;
class SingleCtrlBar;
class SingleScreen;
class VolumeSlider;

// What the video grid shows over the window under the pointer (the bar
// window): the per-window bar, the close and maximise buttons, the stream
// information, the PTZ arrows and the volume slider. The widgets are children
// of the grid and call its slots; they carry native windows of their own so
// that they show above the native video surfaces.
class GridOverlays
{
    Q_DECLARE_TR_FUNCTIONS(RealTimeScreen)
public:
    explicit GridOverlays(RealTimeScreen *grid);

    GridOverlays(const GridOverlays &) = delete;
    GridOverlays &operator=(const GridOverlays &) = delete;

    SingleCtrlBar *ctrlBar() const { return m_ctrlBar; }
    QLabel *fluxLabel() const { return m_fluxLabel; }
    QPushButton *closeButton() const { return m_closeBtn; }
    QPushButton *maxButton() const { return m_maxBtn; }
    const QList<IrRegularButton *> &ptzArrows() const { return m_arrows; }
    VolumeSlider *volumeSlider() const { return m_volumeSlider; }

    int barWindow() const { return m_barWindow; }
    void setBarWindow(int n) { m_barWindow = n; }
    bool isCtrlBarEnabled() const { return m_ctrlBarEnabled; }
    void setCtrlBarEnabled(bool on) { m_ctrlBarEnabled = on; }
    // The stream the module reported for the bar window when its menu opened.
    int barStreamKind() const { return m_barStreamKind; }
    int *barStreamKindOut() { return &m_barStreamKind; }
    // False while the grid itself sets the slider.
    bool isVolumeArmed() const { return m_volumeArmed; }

    // Gives the overlays native windows; called when the grid's first video
    // window gets its native window.
    void makeNative();

    // The overlays now belong to window n.
    void bindTo(int n);
    // The arrows and the bar's PTZ button follow whether PTZ of the bar
    // window is on.
    void followPtz();
    void placePtzArrows(const SingleScreen *window);
    void showArrows();
    // Shown after a short delay, once the window has its final place.
    void showArrowsLater();
    void hideArrows();
    // PTZ of the window switched on: the bar shows it and the arrows come.
    void showPtzOn(const SingleScreen *window);
    void hideAll();
    // The window whose overlays they are stopped playing.
    void clear();

    void showBar(int n);
    void hideBar();
    void showCloseAndMax(int n);
    void hideCloseAndMax();
    // The maximise button offers to restore while a window is maximised.
    void showMaximised(bool maximised);
    void showFlux(int show);
    // The stream information, when shown, follows a stream switch of window.
    void refreshFlux(const SingleScreen *window);
    // "Main: 512Kb/s ( 1920*1080 )" for what the window shows.
    QString streamText(const SingleScreen *window) const;

    // The bar's sound button shows the sound off.
    void showSoundOff();
    void hideVolume();
    // Opens the slider at that volume, which is no operator's change.
    void showVolume(int volume);
    void placeVolumeSlider();
    // The open stream sound belongs to the window.
    bool soundIsOn(const SingleScreen *window) const;

private:
    IrRegularButton *arrow(const QString &name, int height);

    RealTimeScreen *m_grid;
    bool m_native = false;
    QLabel *m_fluxLabel = nullptr;
    QPushButton *m_closeBtn = nullptr;
    QPushButton *m_maxBtn = nullptr;
    // Left-up, left, left-down, right-up, right, right-down, up, down.
    QList<IrRegularButton *> m_arrows;
    SingleCtrlBar *m_ctrlBar = nullptr;
    VolumeSlider *m_volumeSlider = nullptr;
    bool m_ctrlBarEnabled = true;
    int m_barWindow = 1;
    int m_barStreamKind = 0;
    bool m_volumeArmed = false;
};
