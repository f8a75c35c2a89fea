// The grid's overlays on the window under the pointer (per-window bar, close
// and maximise buttons, stream information, volume slider) and its two
// context menus with their texts and enabling.

#include "RealTimeScreen.h"

#include "CCommon.h"
#include "GridMenus.h"
#include "GridWindowSet.h"
#include "IrRegularButton.h"
#include "SingleCtrlBar.h"
#include "SingleScreen.h"
#include "VolumeSlider.h"

#include <QAction>
#include <QCursor>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

// --- overlays ----------------------------------------------------------------------

void RealTimeScreen::showBarSet(int n)
{
    // The one bar is shared by the windows, so before it shows over window n its buttons are
    // brought in line with that window's state.
    if (m_bindMode || !m_ctrlBarEnabled)
        return;
    const SingleScreen *w = getSingleScreen(n);
    if (w && w->isPlaying()) {
        // channelState fills four flags; entry 2 is recording and entry 3 is talkback, each on
        // when it equals 1.
        int state[4];
        channelState(w, state);
        if (m_ctrlBar->isRecordOn() != (state[2] == 1))
            m_ctrlBar->setRecordOn(state[2] == 1);
        if (m_ctrlBar->isTalkOn() != (state[3] == 1))
            m_ctrlBar->setTalkOn(state[3] == 1);
        if (m_ctrlBar->isZoomOn() != w->isElectronicZoom())
            m_ctrlBar->setZoomOn(w->isElectronicZoom());
        if (m_ctrlBar->isPtzOn() != w->isPtzOn())
            m_ctrlBar->setPtzOn(w->isPtzOn());
        // On the playback grid the replay button and the bar's layout are left as they are.
        if (m_playbackGrid != 1) {
            if (m_ctrlBar->isReplayOn() != w->isPlaybackPlaying())
                m_ctrlBar->setReplayOn(w->isPlaybackPlaying());
            m_ctrlBar->setPlaybackLayout(w->isPlaybackPlaying());
        }
        m_ctrlBar->setSoundOn(soundIsOn(w));
        // At 163 pixels or narrower the bar is not resized, moved or shown.
        if (w->width() > 163) {
            if (m_ctrlBar->width() != w->width())
                m_ctrlBar->setFixedSize(w->width(), 24);
            // Aligns the bar with the window's bottom edge: a window at y 100 with height 300 puts
            // a 24-pixel bar at y 376.
            m_ctrlBar->move(w->x(), w->y() + w->height() - m_ctrlBar->height());
            // The bar must already be assigned to window n, which is not done here; otherwise it
            // moves but stays hidden. It is raised so that the video windows do not cover it.
            if (m_ctrlBar->isHidden() && m_ctrlBar->getWndIndex() == n) {
                m_ctrlBar->raise();
                m_ctrlBar->show();
            }
        }
        placeVolumeSlider();
    } else {
        m_ctrlBar->hide();
    }
    // Reached with or without a playing window, so refreshing the bar also closes an open volume
    // slider.
    if (m_volumeSlider->isVisible())
        m_volumeSlider->hide();
}

void RealTimeScreen::hideBarSet()
{
    if (!m_bindMode && m_ctrlBar->isVisible())
        m_ctrlBar->hide();
}

void RealTimeScreen::placeVolumeSlider()
{
    // Depends on the bar's final geometry, so the bar must be placed first. With the bar at x 0, y
    // 376 and 400 wide, a slider 100 high goes to x 370, y 281 and overlaps the bar by 5 pixels.
    m_volumeSlider->move(m_ctrlBar->x() + m_ctrlBar->width() - 30,
                         m_ctrlBar->y() - m_volumeSlider->height() + 5);
}

void RealTimeScreen::showCloseAndMaxButtonSlot(int n)
{
    if (m_bindMode)
        return;
    const SingleScreen *w = getSingleScreen(n);
    if (!w)
        return;
    // An idle window has nothing to close or maximise, so buttons left over from another window
    // are hidden.
    if (!w->isPlaying()) {
        m_closeBtn->hide();
        m_maxBtn->hide();
        return;
    }
    // In a window at x 0 and 400 wide, maximise lands at x 348 and close at x 373.
    m_maxBtn->move(w->x() + w->width() - 52, w->y() + 3);
    m_closeBtn->move(w->x() + w->width() - 27, w->y() + 3);
    for (QPushButton *b : {m_maxBtn, m_closeBtn}) {
        b->raise();
        b->show();
    }
}

void RealTimeScreen::hideCloseAndMaxButtonSlot()
{
    if (m_maxBtn->isVisible())
        m_maxBtn->hide();
    if (m_closeBtn->isVisible())
        m_closeBtn->hide();
}

void RealTimeScreen::onSlotShowFlux(int show)
{
    if (m_bindMode || m_playbackGrid == 1)
        return;
    const SingleScreen *w = getSingleScreen(m_barWindow);
    if (show == 1 && w && w->width() > 165 && w->isLivePlaying()) {
        // A visible label keeps its text and position; it has to be hidden before new figures or
        // another window can appear.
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

QString RealTimeScreen::streamText(const SingleScreen *w) const
{
    const PLAYDATA p = w->getPlayData();
    CCommon *common = CCommon::instance();
    // Stays -1 if no stream kind is reported, which makes the result an empty string.
    int kind = -1;
    int bytesPerSecond = 0;
    common->GetStreamInfo(p.hWnd, p.nDevId, p.nWayNum, &kind, &bytesPerSecond);
    int width = 0;
    int height = 0;
    common->GetVideoSize(p.hWnd, 0, &width, &height);
    if (kind != 0 && kind != 1)
        return QString();
    // Converts bytes to kilobits with integer division: 131072 bytes per second gives 1024Kb/s.
    return (kind == 0 ? tr("Main: ") : tr("Sub: ")) + QStringLiteral("%1Kb/s").arg(bytesPerSecond * 8 / 1024)
           + QStringLiteral(" ( %1*%2 )").arg(width).arg(height);
}

// --- context menus -----------------------------------------------------------------

void RealTimeScreen::customContextMenuRequestedSlot(QPoint)
{
    // popup needs global coordinates, so the cursor position is used instead of the signal's
    // argument.
    if (QMenu *menu = prepareContextMenu())
        menu->popup(QCursor::pos());
}

QMenu *RealTimeScreen::contextMenu() const
{
    return m_menus->normalMenu();
}

QMenu *RealTimeScreen::bindMenu() const
{
    return m_menus->bindMenu();
}

QMenu *RealTimeScreen::prepareContextMenu()
{
    if (!m_contextMenuEnabled)
        return nullptr;
    // Selects the window under the pointer first, so that selection and menu refer to the same
    // window.
    if (m_barWindow >= 0 && m_barWindow <= m_set->count() && m_barWindow != m_selectedWnd)
        selectWnd(m_barWindow);
    const SingleScreen *bar = getSingleScreen(m_barWindow);
    // Only the windows of the current split are passed here, while the normal menu receives every
    // window created.
    if (m_bindMode && m_playbackGrid != 1)
        return m_menus->prepareBindMenu(m_set->windows().mid(0, m_set->count()), bar);
    if (m_playbackGrid == 1)
        return nullptr;
    // The flags stay zero when there is no bar window or it plays nothing.
    int barState[4] = {0, 0, 0, 0};
    if (bar && bar->isPlaying())
        channelState(bar, barState);
    return m_menus->prepareNormalMenu(m_set->windows(), bar, barState, m_fullScreen, &m_barStreamKind);
}
