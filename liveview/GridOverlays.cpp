/*
 * Keeps one set of widgets and moves it from window to window. The constructor builds the widgets
 * hidden and connects them to the grid's slots, and makeNative() later gives them native windows.
 * bindTo() names the window they serve; followPtz() and showFlux() then read that window's state,
 * while showBar() and showCloseAndMax() are told the window number. showBar() needs bindTo()
 * first, because it only brings up a bar that is bound to the same window. Positions are worked
 * out from the window's current geometry, so they have to be set again after a window moves.
 */
#include "GridOverlays.h"

#include "CCommon.h"
#include "GridPlayback.h"
#include "IrRegularButton.h"
#include "RealTimeScreen.h"
#include "SingleCtrlBar.h"
#include "SingleScreen.h"
#include "SoundStatus.h"
#include "VolumeSlider.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

namespace {

// One picture serves the normal, hover and pressed states: a single arg() call fills all three %1
// places.
QString buttonSheet(const QString &picture)
{
    return QStringLiteral("QPushButton{ border:none;background:transparent;background-repeat:no-repeat;"
                          "background-image:url(%1); }"
                          "QPushButton:hover{ background:transparent;background-image:url(%1); }"
                          "QPushButton:pressed{ background:transparent;background-image:url(%1); }")
        .arg(picture);
}

const QString kMaxPicture = QStringLiteral(":/singleScreen/max");
const QString kRestorePicture = QStringLiteral(":/singleScreen/returnmax");

} // namespace

GridOverlays::GridOverlays(RealTimeScreen *grid)
    : m_grid(grid)
{
    m_fluxLabel = new QLabel(grid);
    m_fluxLabel->setObjectName(QStringLiteral("m_fluxInfo_label"));
    m_fluxLabel->setFixedSize(185, 20);
    m_fluxLabel->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_fluxLabel->setStyleSheet(QStringLiteral("QLabel#m_fluxInfo_label{border-style:hidden;color:white;}"));
    QFont fluxFont;
    fluxFont.setFamily(QStringLiteral("Arial"));
    fluxFont.setPixelSize(12);
    m_fluxLabel->setFont(fluxFont);
    m_fluxLabel->hide();

    m_ctrlBar = new SingleCtrlBar(grid);
    m_ctrlBar->setObjectName(QStringLiteral("m_singleCtrlBar"));
    m_ctrlBar->setFixedSize(100, 28);
    QFont barFont(QStringLiteral("Arial"));
    barFont.setPixelSize(12);
    barFont.setWeight(75);
    m_ctrlBar->setFont(barFont);
    m_ctrlBar->hide();

    m_closeBtn = new QPushButton(grid);
    m_closeBtn->setObjectName(QStringLiteral("single_closeBt"));
    m_closeBtn->setToolTip(tr("Close"));
    m_closeBtn->setStyleSheet(buttonSheet(QStringLiteral(":/singleScreen/close")));
    m_maxBtn = new QPushButton(grid);
    m_maxBtn->setToolTip(tr("Max"));
    m_maxBtn->setStyleSheet(buttonSheet(kMaxPicture));
    for (QPushButton *b : {m_closeBtn, m_maxBtn}) {
        b->setFixedSize(25, 20);
        b->hide();
    }
    QObject::connect(m_closeBtn, &QPushButton::clicked, grid, &RealTimeScreen::stopCurVideoSlot);
    QObject::connect(m_maxBtn, &QPushButton::clicked, grid, &RealTimeScreen::showSingleMaxBnSlot);

    IrRegularButton *leftUp = arrow(QStringLiteral("lu"), 22);
    IrRegularButton *leftDown = arrow(QStringLiteral("ld"), 23);
    IrRegularButton *rightUp = arrow(QStringLiteral("ru"), 22);
    IrRegularButton *rightDown = arrow(QStringLiteral("rd"), 22);
    IrRegularButton *up = arrow(QStringLiteral("u"), 22);
    IrRegularButton *down = arrow(QStringLiteral("d"), 22);
    IrRegularButton *left = arrow(QStringLiteral("l"), 22);
    IrRegularButton *right = arrow(QStringLiteral("r"), 22);
    // placePtzArrows() relies on this order, as entry i goes to places[i].
    m_arrows = {leftUp, left, leftDown, rightUp, right, rightDown, up, down};
    QObject::connect(leftUp, &IrRegularButton::mouseClicked, grid, &RealTimeScreen::leftupCtrlSlot);
    QObject::connect(left, &IrRegularButton::mouseClicked, grid, &RealTimeScreen::leftCtrlSlot);
    QObject::connect(leftDown, &IrRegularButton::mouseClicked, grid, &RealTimeScreen::leftdownCtrlSlot);
    QObject::connect(rightUp, &IrRegularButton::mouseClicked, grid, &RealTimeScreen::rightupCtrlSlot);
    QObject::connect(right, &IrRegularButton::mouseClicked, grid, &RealTimeScreen::rightCtrlSlot);
    QObject::connect(rightDown, &IrRegularButton::mouseClicked, grid, &RealTimeScreen::rightdownCtrlSlot);
    QObject::connect(up, &IrRegularButton::mouseClicked, grid, &RealTimeScreen::upCtrlSlot);
    QObject::connect(down, &IrRegularButton::mouseClicked, grid, &RealTimeScreen::downCtrlSlot);

    m_volumeSlider = new VolumeSlider(Qt::Vertical, grid);
    m_volumeSlider->hide();
    // Qt emits valueChanged for a setValue() from code as well, which is why showVolume() clears
    // m_volumeArmed around its own call.
    QObject::connect(m_volumeSlider, &QSlider::valueChanged, grid, &RealTimeScreen::sliderChangedSlot);

    QObject::connect(m_ctrlBar, &SingleCtrlBar::cloudTerraceSignal, grid, &RealTimeScreen::cloudTerraceSlot);
    QObject::connect(m_ctrlBar, &SingleCtrlBar::recordSignal, grid,
                     QOverload<bool, int>::of(&RealTimeScreen::recordSlot));
    QObject::connect(m_ctrlBar, &SingleCtrlBar::talkBackSignal, grid, &RealTimeScreen::talkBackSlot);
    QObject::connect(m_ctrlBar, &SingleCtrlBar::playbackSignal, grid,
                     QOverload<bool, int>::of(&RealTimeScreen::playbackSlot));
    QObject::connect(m_ctrlBar, &SingleCtrlBar::magnifySignal, grid, &RealTimeScreen::magnifySlot);
    QObject::connect(m_ctrlBar, &SingleCtrlBar::volumeCtrlSignal, grid, &RealTimeScreen::volumeCtrlSlot);
    QObject::connect(m_ctrlBar, &SingleCtrlBar::screenShort, grid, &RealTimeScreen::screenShortSlot);
}

// The overlays are drawn over the video windows, which are native windows:
// they need native windows of their own from the first video window on.
void GridOverlays::makeNative()
{
    if (m_native)
        return;
    m_native = true;
    // The list type is spelled out because the elements are pointers to different classes, from
    // which the compiler could not deduce a common type.
    for (QWidget *w : std::initializer_list<QWidget *>{m_fluxLabel, m_closeBtn, m_maxBtn, m_volumeSlider})
        w->setAttribute(Qt::WA_NativeWindow);
    for (IrRegularButton *b : qAsConst(m_arrows))
        b->setAttribute(Qt::WA_NativeWindow);
    m_ctrlBar->makeNative();
}

// The name picks the pictures: "lu" gives :/singleScreen/lu and :/singleScreen/lu-hover, the
// second being passed twice.
IrRegularButton *GridOverlays::arrow(const QString &name, int height)
{
    auto *b = new IrRegularButton(m_grid);
    // Native with the other overlays, once the grid shows video (makeNative).
    b->setAttribute(Qt::WA_NativeWindow, false);
    const QString normal = QStringLiteral(":/singleScreen/") + name;
    const QString hover = normal + QStringLiteral("-hover");
    b->setPictures(normal, hover, hover);
    b->setFixedSize(22, height);
    b->hide();
    return b;
}

// --- PTZ arrows -------------------------------------------------------------------------

void GridOverlays::bindTo(int n)
{
    m_barWindow = n;
    m_ctrlBar->setWndIndex(n);
    for (SingleScreen *w : m_grid->windows()) {
        if (w->getWndIndex() != n)
            w->setHoverState(SingleScreen::HoverNone);
    }
}

// Without a bar window nothing changes, not even arrows already on screen. A window that is not
// playing counts as PTZ off.
void GridOverlays::followPtz()
{
    const SingleScreen *w = m_grid->getSingleScreen(m_barWindow);
    if (!w)
        return;
    if (!w->isPlaying() || !w->isPtzOn()) {
        hideArrows();
        m_ctrlBar->setPtzOn(false);
        return;
    }
    showPtzOn(w);
}

void GridOverlays::showPtzOn(const SingleScreen *window)
{
    placePtzArrows(window);
    showArrowsLater();
    m_ctrlBar->setPtzOn(true);
}

// Positions come in the order of m_arrows, so a new arrow needs a new place here. For a window at
// (0, 0) of 400 by 300 the left column is at x 1 with y 20, 135 and 246, the right column at x
// 375, 377 and 375 with y 20, 135 and 245, and up and down are at (200, 20) and (200, 245).
void GridOverlays::placePtzArrows(const SingleScreen *window)
{
    const int x = window->x();
    const int y = window->y();
    const int W = window->width();
    const int H = window->height();
    const QPoint places[] = {
        {x + 1, y + 20},      {x + 1, y + (H - 30) / 2},      {x + 1, y + H - 54},
        {x + W - 25, y + 20}, {x + W - 23, y + (H - 30) / 2}, {x + W - 25, y + H - 55},
        {x + W / 2, y + 20},  {x + W / 2, y + H - 55},
    };
    for (int i = 0; i < m_arrows.size(); ++i)
        m_arrows.at(i)->move(places[i]);
}

void GridOverlays::showArrows()
{
    for (IrRegularButton *b : qAsConst(m_arrows)) {
        b->show();
        b->raise();
    }
}

void GridOverlays::showArrowsLater()
{
    // The grid is the timer's context object, so the call is dropped if the grid is destroyed
    // before the delay ends.
    QTimer::singleShot(RealTimeScreen::kArrowDelayMs, m_grid, &RealTimeScreen::showPTZCtrlButtonTimeSlot);
}

void GridOverlays::hideArrows()
{
    for (IrRegularButton *b : qAsConst(m_arrows))
        b->hide();
}

// The control bar is left as it is; clear() is the one that hides it and resets its buttons.
void GridOverlays::hideAll()
{
    m_fluxLabel->hide();
    m_closeBtn->hide();
    m_maxBtn->hide();
    hideArrows();
    m_volumeSlider->hide();
}

void GridOverlays::clear()
{
    m_closeBtn->hide();
    m_maxBtn->hide();
    m_fluxLabel->clear();
    m_fluxLabel->hide();
    m_ctrlBar->resetButtons();
    m_ctrlBar->hide();
    hideArrows();
}

// --- the per-window bar ------------------------------------------------------------------

void GridOverlays::showBar(int n)
{
    if (m_grid->isBindMode() || !m_ctrlBarEnabled)
        return;
    const SingleScreen *w = m_grid->getSingleScreen(n);
    if (w && w->isPlaying()) {
        int state[4];
        GridPlayback::channelState(w, state);
        // state holds live, playback, recording and talk in that order, and only the value 1
        // lights a button. Zoom and PTZ are read from the window instead, as they are kept there.
        if (m_ctrlBar->isRecordOn() != (state[2] == 1))
            m_ctrlBar->setRecordOn(state[2] == 1);
        if (m_ctrlBar->isTalkOn() != (state[3] == 1))
            m_ctrlBar->setTalkOn(state[3] == 1);
        if (m_ctrlBar->isZoomOn() != w->isElectronicZoom())
            m_ctrlBar->setZoomOn(w->isElectronicZoom());
        if (m_ctrlBar->isPtzOn() != w->isPtzOn())
            m_ctrlBar->setPtzOn(w->isPtzOn());
        // In the playback grid the replay button and the bar's layout are left alone.
        if (!m_grid->isPlaybackGrid()) {
            if (m_ctrlBar->isReplayOn() != w->isPlaybackPlaying())
                m_ctrlBar->setReplayOn(w->isPlaybackPlaying());
            m_ctrlBar->setPlaybackLayout(w->isPlaybackPlaying());
        }
        m_ctrlBar->setSoundOn(soundIsOn(w));
        // A window 163 pixels wide or less does not get the bar placed or shown. Above that the
        // bar takes the window's width and sits on its lower edge: for a window at (0, 0) of 400
        // by 300 a bar 24 high goes to y 276.
        if (w->width() > 163) {
            if (m_ctrlBar->width() != w->width())
                m_ctrlBar->setFixedSize(w->width(), 24);
            m_ctrlBar->move(w->x(), w->y() + w->height() - m_ctrlBar->height());
            if (m_ctrlBar->isHidden() && m_ctrlBar->getWndIndex() == n) {
                m_ctrlBar->raise();
                m_ctrlBar->show();
            }
        }
        placeVolumeSlider();
    } else {
        m_ctrlBar->hide();
    }
    // The slider is closed even when the bar stays up, so showVolume() has to come after showBar()
    // to be seen.
    hideVolume();
}

void GridOverlays::hideBar()
{
    if (!m_grid->isBindMode() && m_ctrlBar->isVisible())
        m_ctrlBar->hide();
}

// --- close and maximise ---------------------------------------------------------------------

void GridOverlays::showCloseAndMax(int n)
{
    if (m_grid->isBindMode())
        return;
    const SingleScreen *w = m_grid->getSingleScreen(n);
    if (!w)
        return;
    if (!w->isPlaying()) {
        m_closeBtn->hide();
        m_maxBtn->hide();
        return;
    }
    // Both buttons are 25 wide and stand side by side. In a window 400 wide at x 0 the maximise
    // button covers 348 to 373 and the close button 373 to 398, which leaves 2 pixels to the edge.
    m_maxBtn->move(w->x() + w->width() - 52, w->y() + 3);
    m_closeBtn->move(w->x() + w->width() - 27, w->y() + 3);
    for (QPushButton *b : {m_maxBtn, m_closeBtn}) {
        b->raise();
        b->show();
    }
}

void GridOverlays::hideCloseAndMax()
{
    if (m_maxBtn->isVisible())
        m_maxBtn->hide();
    if (m_closeBtn->isVisible())
        m_closeBtn->hide();
}

void GridOverlays::showMaximised(bool maximised)
{
    m_maxBtn->setToolTip(maximised ? tr("Min") : tr("Max"));
    m_maxBtn->setStyleSheet(buttonSheet(maximised ? kRestorePicture : kMaxPicture));
}

// --- stream information ------------------------------------------------------------------------

void GridOverlays::showFlux(int show)
{
    if (m_grid->isBindMode() || m_grid->isPlaybackGrid())
        return;
    const SingleScreen *w = m_grid->getSingleScreen(m_barWindow);
    if (show == 1 && w && w->width() > 165 && w->isLivePlaying()) {
        if (m_fluxLabel->isVisible())
            return;
        m_fluxLabel->setText(streamText(w));
        m_fluxLabel->move(w->pos());
        m_fluxLabel->show();
        m_fluxLabel->raise();
        return;
    }
    if (m_fluxLabel->isVisible())
        m_fluxLabel->hide();
}

void GridOverlays::refreshFlux(const SingleScreen *window)
{
    if (m_fluxLabel->isVisible())
        m_fluxLabel->setText(streamText(window));
}

// kind starts at -1, so the text is empty unless the module reports stream 0 or 1. The rate is
// turned from bytes into kilobits with integer division: 65536 bytes per second give 65536 * 8 /
// 1024 = 512, and 100 bytes per second give 0.
QString GridOverlays::streamText(const SingleScreen *w) const
{
    const PLAYDATA p = w->getPlayData();
    CCommon *common = CCommon::instance();
    int kind = -1;
    int bytesPerSecond = 0;
    common->GetStreamInfo(p.hWnd, p.nDevId, p.nWayNum, &kind, &bytesPerSecond);
    int width = 0;
    int height = 0;
    common->GetVideoSize(p.hWnd, 0, &width, &height);
    if (kind != 0 && kind != 1)
        return QString();
    return (kind == 0 ? tr("Main: ") : tr("Sub: ")) + QStringLiteral("%1Kb/s").arg(bytesPerSecond * 8 / 1024)
           + QStringLiteral(" ( %1*%2 )").arg(width).arg(height);
}

// --- volume ------------------------------------------------------------------------------------

void GridOverlays::showSoundOff()
{
    m_ctrlBar->setSoundOn(false);
    m_ctrlBar->setVolumeHover(false);
}

void GridOverlays::hideVolume()
{
    if (m_volumeSlider->isVisible())
        m_volumeSlider->hide();
}

// The flag is down only while setValue() runs, so a slot called from it can tell this change from
// one made by the operator. It stays up afterwards.
void GridOverlays::showVolume(int volume)
{
    m_volumeArmed = false;
    m_volumeSlider->setValue(volume);
    m_volumeArmed = true;
    placeVolumeSlider();
    m_volumeSlider->show();
    m_volumeSlider->raise();
}

// Derived from the bar, so the bar has to be in place first. With the bar at y 276 and a slider
// 100 high the slider starts at y 181 and overlaps the bar by 5 pixels.
void GridOverlays::placeVolumeSlider()
{
    m_volumeSlider->move(m_ctrlBar->x() + m_ctrlBar->width() - 30,
                         m_ctrlBar->y() - m_volumeSlider->height() + 5);
}

// Sound of kind 1 outside the playback grid is matched by device and channel, so two windows
// showing that channel both count as on. In the other cases the window handle decides, which
// singles out one window.
bool GridOverlays::soundIsOn(const SingleScreen *window) const
{
    const SoundStatus sound = SoundStatus::read();
    if (!sound.isOpen())
        return false;
    const PLAYDATA p = window->getPlayData();
    if (m_grid->isPlaybackGrid() || sound.kind != 1)
        return sound.handle == window->getWinId();
    return sound.devId == p.nDevId && sound.wayNum == p.nWayNum;
}
