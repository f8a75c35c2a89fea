// The grid's overlays on the window under the pointer (per-window bar, close
// and maximise buttons, stream information, volume slider) and its two
// context menus with their texts and enabling.

#include "RealTimeScreen.h"

#include "CCommon.h"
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

namespace {

const char kMenuSheet[] = "QMenu{background-color:white;border-style:hidden;}"
                          "QMenu::item:selected{background:rgba(100, 100, 100, 150);}"
                          "QMenu::icon:checked{border-style:hidden;background:#d5e0ea;}";

QIcon menuIcon(const char *name)
{
    return QIcon(QStringLiteral(":/contextMenu/") + QLatin1String(name));
}

} // namespace

void RealTimeScreen::createMenus()
{
    m_menu = new QMenu(this);
    m_menu->setFixedWidth(220);
    m_menu->setStyleSheet(QString::fromLatin1(kMenuSheet));
    auto add = [this](QMenu *menu, const QString &text, const char *icon, const QFont &font) {
        QAction *action = icon ? menu->addAction(menuIcon(icon), text) : menu->addAction(text);
        action->setFont(font);
        return action;
    };
    m_stopAllAction = add(m_menu, tr("Stop All Play"), "stopall", m_menuFont);
    m_stopCurAction = add(m_menu, tr("Stop Current Play"), "stopcur", m_menuFont);
    m_switchAction = add(m_menu, tr("Switch to Main Stream"), "switch", m_menuFont);
    m_menu->addSeparator();
    m_captureAction = add(m_menu, tr("Capture"), "capture", m_menuFont);
    m_recordAction = add(m_menu, tr("Record"), "record", m_menuFont);
    m_replayAction = add(m_menu, tr("Instant replay"), "playback", m_menuFont);
    m_platformAction = add(m_menu, tr("Open Platform "), "cloud", m_menuFont);
    m_zoomAction = add(m_menu, tr("Open Electronic Amplification "), "electronic", m_menuFont);
    m_talkAction = add(m_menu, tr("Open Talkback"), "talkback", m_menuFont);
    m_menu->addSeparator();
    m_fullScreenAction = add(m_menu, tr("Full Screen"), "fullscreen", m_menuFont);
    connect(m_stopAllAction, &QAction::triggered, this, &RealTimeScreen::closeAllVideoSlot);
    connect(m_stopCurAction, &QAction::triggered, this, &RealTimeScreen::stopCurVideoSlot);
    connect(m_switchAction, &QAction::triggered, this, &RealTimeScreen::switchStreamSlot);
    connect(m_captureAction, &QAction::triggered, this, &RealTimeScreen::captureSlot);
    connect(m_recordAction, &QAction::triggered, this, QOverload<>::of(&RealTimeScreen::recordSlot));
    connect(m_replayAction, &QAction::triggered, this, QOverload<>::of(&RealTimeScreen::playbackSlot));
    connect(m_platformAction, &QAction::triggered, this, &RealTimeScreen::cloudSlot);
    connect(m_zoomAction, &QAction::triggered, this, &RealTimeScreen::ditigalSlot);
    connect(m_talkAction, &QAction::triggered, this, &RealTimeScreen::talkbackSlot);
    connect(m_fullScreenAction, &QAction::triggered, this, &RealTimeScreen::fullScreenSlot);

    m_bindMenu = new QMenu(this);
    m_bindMenu->setFixedWidth(220);
    m_bindMenu->setStyleSheet(QString::fromLatin1(kMenuSheet));
    m_bindStopCurAction = add(m_bindMenu, tr("Stop Current Play"), nullptr, m_bindMenuFont);
    m_bindStopAllAction = add(m_bindMenu, tr("Stop All Play"), nullptr, m_bindMenuFont);
    m_bindMenu->addSeparator();
    m_cancelBindAction = add(m_bindMenu, tr("Cancel Bind"), nullptr, m_bindMenuFont);
    m_cancelAllBindAction = add(m_bindMenu, tr("Cancel All Bind"), nullptr, m_bindMenuFont);
    m_changeStreamAction = add(m_bindMenu, tr("Change Stream"), nullptr, m_bindMenuFont);
    connect(m_bindStopCurAction, &QAction::triggered, this, &RealTimeScreen::stopCurVideoSlot);
    connect(m_bindStopAllAction, &QAction::triggered, this, &RealTimeScreen::closeAllVideoSlot);
    connect(m_cancelBindAction, &QAction::triggered, this, &RealTimeScreen::cancelCurWndBind);
    connect(m_cancelAllBindAction, &QAction::triggered, this, &RealTimeScreen::cancelAllWndBin);
    connect(m_changeStreamAction, &QAction::triggered, this, &RealTimeScreen::switchStreamSlot);
}

// --- overlays ----------------------------------------------------------------------

void RealTimeScreen::showBarSet(int n)
{
    if (m_bindMode || !m_ctrlBarEnabled)
        return;
    const SingleScreen *w = getSingleScreen(n);
    if (w && w->isPlaying()) {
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
        if (m_playbackGrid != 1) {
            if (m_ctrlBar->isReplayOn() != w->isPlaybackPlaying())
                m_ctrlBar->setReplayOn(w->isPlaybackPlaying());
            m_ctrlBar->setPlaybackLayout(w->isPlaybackPlaying());
        }
        m_ctrlBar->setSoundOn(soundIsOn(w));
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
    if (!w->isPlaying()) {
        m_closeBtn->hide();
        m_maxBtn->hide();
        return;
    }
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

// --- context menus -----------------------------------------------------------------

void RealTimeScreen::customContextMenuRequestedSlot(QPoint)
{
    if (QMenu *menu = prepareContextMenu())
        menu->popup(QCursor::pos());
}

QMenu *RealTimeScreen::prepareContextMenu()
{
    if (!m_contextMenuEnabled)
        return nullptr;
    if (m_barWindow >= 0 && m_barWindow <= m_windowCount && m_barWindow != m_selectedWnd)
        selectWnd(m_barWindow);
    if (m_bindMode && m_playbackGrid != 1)
        return prepareBindMenu();
    if (m_playbackGrid == 1)
        return nullptr;
    return prepareNormalMenu();
}

QMenu *RealTimeScreen::prepareBindMenu()
{
    bool anyPlays = false;
    bool anyBinds = false;
    for (int i = 0; i < m_windowCount && i < m_windows.size(); ++i) {
        anyPlays = anyPlays || m_windows.at(i)->isPlaying();
        anyBinds = anyBinds || m_windows.at(i)->hasBinds();
    }
    const SingleScreen *bar = getSingleScreen(m_barWindow);
    const bool barPlays = bar && bar->isPlaying();
    m_bindStopAllAction->setEnabled(anyPlays);
    m_cancelAllBindAction->setEnabled(anyBinds);
    m_cancelBindAction->setEnabled(bar && bar->hasBinds());
    m_bindStopCurAction->setEnabled(barPlays);
    m_changeStreamAction->setEnabled(barPlays);
    const int stream = bar ? bar->getPlayData().nStreamType : -1;
    if (stream == 0)
        m_changeStreamAction->setText(tr("Change to Sub Stream"));
    else if (stream == 1)
        m_changeStreamAction->setText(tr("Change to Main Stream"));
    return m_bindMenu;
}

QMenu *RealTimeScreen::prepareNormalMenu()
{
    bool anyPlays = false;
    for (const SingleScreen *w : qAsConst(m_windows))
        anyPlays = anyPlays || w->isPlaying();
    m_stopAllAction->setEnabled(anyPlays);

    const SingleScreen *w = getSingleScreen(m_barWindow);
    const QList<QAction *> windowActions{m_stopCurAction, m_switchAction, m_captureAction, m_recordAction,
                                         m_replayAction,  m_platformAction, m_zoomAction, m_talkAction};
    if (w && w->isPlaying()) {
        int state[4];
        channelState(w, state);
        m_talkAction->setEnabled(true);
        if (state[3] == 1) {
            m_talkAction->setText(tr("Close Talkback"));
            m_talkAction->setIcon(menuIcon("talkback_select"));
        } else {
            m_talkAction->setText(tr("Open Talkback"));
            m_talkAction->setIcon(menuIcon("talkback"));
        }
        if (w->isPlaybackPlaying()) {
            m_replayAction->setText(tr("Close Playback"));
            m_replayAction->setIcon(menuIcon("playback_select"));
            for (QAction *a : {m_stopCurAction, m_switchAction, m_recordAction, m_platformAction, m_talkAction})
                a->setEnabled(false);
            for (QAction *a : {m_captureAction, m_replayAction, m_zoomAction})
                a->setEnabled(true);
        } else {
            for (QAction *a : windowActions)
                a->setEnabled(true);
            m_replayAction->setText(tr("Instant replay"));
            m_replayAction->setIcon(menuIcon("playback"));
            if (state[2] == 1) {
                m_recordAction->setText(tr("Close Record"));
                m_recordAction->setIcon(menuIcon("record_select"));
            } else {
                m_recordAction->setText(tr("Open Record"));
                m_recordAction->setIcon(menuIcon("record"));
            }
            if (w->isPtzOn()) {
                m_platformAction->setText(tr("Close Platform"));
                m_platformAction->setIcon(menuIcon("cloud_select"));
            } else {
                m_platformAction->setText(tr("Open Platform"));
                m_platformAction->setIcon(menuIcon("cloud"));
            }
            // The stream the module shows in the window, as it reports it.
            int shown = 0;
            if (state[0] == 1 || state[1] == 1) {
                int out[6] = {0, 0, 0, 0, 0, 0};
                CCommon::instance()->GetWindowPlayState(state[0] == 1 ? 0 : 1, w->getWinId(), &out[0], &out[1],
                                                        &out[2], &out[3], &out[4], &out[5]);
                shown = out[5];
            }
            if (shown == 0 || shown == 1) {
                m_barStreamKind = shown;
                m_switchAction->setText(shown == 0 ? tr("Switch to Sub Stream") : tr("Switch to Main Stream"));
            }
        }
        if (w->isElectronicZoom()) {
            m_zoomAction->setText(tr("Close Electronic Amplification"));
            m_zoomAction->setIcon(menuIcon("electronic_select"));
        } else {
            m_zoomAction->setText(tr("Open Electronic Amplification"));
            m_zoomAction->setIcon(menuIcon("electronic"));
        }
    } else {
        for (QAction *a : windowActions)
            a->setEnabled(false);
        m_stopCurAction->setIcon(menuIcon("stopcur"));
        m_switchAction->setIcon(menuIcon("switch"));
        m_captureAction->setIcon(menuIcon("capture"));
        m_recordAction->setIcon(menuIcon("record"));
        m_replayAction->setIcon(menuIcon("playback"));
        m_platformAction->setIcon(menuIcon("cloud"));
        m_zoomAction->setIcon(menuIcon("electronic"));
        m_talkAction->setIcon(menuIcon("talkback"));
    }
    if (m_fullScreen) {
        m_fullScreenAction->setText(tr("Quit Fullscreen"));
        m_fullScreenAction->setIcon(menuIcon("quitfullscreen"));
    } else {
        m_fullScreenAction->setText(tr("Fullscreen"));
        m_fullScreenAction->setIcon(menuIcon("fullscreen"));
    }
    return m_menu;
}

void RealTimeScreen::removeFaceMenuActions()
{
    m_menu->removeAction(m_stopAllAction);
    m_menu->removeAction(m_fullScreenAction);
}
