/*
 * Sends decoder requests for one screen through CCommon and applies the answers, which arrive
 * later as notices in onSlotReceiveNoticeFunc. The dispatcher compares the notice's tag or device
 * id with this screen's own before it hands the notice to the free-window, layout or scene
 * handler. A free window is shown before the decoder knows it: its sequence number links it to the
 * answer that brings its id, and a refusal or a timeout removes it. m_freeMutex guards the list of
 * these windows. setDecoderTarget has to run before startFetch and openFreeWindow, because both
 * use the ids it stores.
 */
#include "VirtualScreen.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "DEVICENOTICE.h"
#include "DecoderBlocks.h"
#include "DecoderPollingPlan.h"
#include "DecoderScenePlan.h"
#include "DecoderScreenLayout.h"
#include "DecoderVirtualInfo.h"
#include "DeviceModels.h"
#include "DragText.h"
#include "FreeOpenWidget.h"
#include "GroupDBInfo.h"
#include "ILinkWindowRelease.h"
#include "IAddRefAble.h"
#include "KavoOwnership.h"
#include "LogicMdlCode.h"
#include "NvdDataManager.h"
#include "PlanViewDBInfo.h"
#include "RequesterTags.h"
#include "TvWallManage.h"
#include "TvwallSingleWnd.h"
#include "TvwallWndManager.h"
#include "VirtualScreenDBInfo.h"
#include "ZMessageBox.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QResizeEvent>
#include <QVBoxLayout>
#include <QtMath>

#include <cstring>
#include <string.h>

namespace {
constexpr int kStartPlanMessageDelayMs = 100;
// onLayoutAnswer puts only window numbers from 1 up to this one on the grid and skips other
// records.
constexpr int kLastGridWindowNumber = 1023;
}

VirtualScreen::VirtualScreen(QWidget *parent)
    : QWidget(parent)
    , m_grid(new TvwallWndManager(this))
    , m_status(new QLabel(this))
    , m_menu(new QMenu(this))
    , m_stopAll(new QAction(QIcon(QStringLiteral(":/contextMenu/stopall")), tr("Stop All Play"), this))
    , m_stopCurrent(new QAction(QIcon(QStringLiteral(":/contextMenu/stopcur")), tr("Stop Current Play"), this))
    , m_setAlarm(new QAction(QIcon(QStringLiteral(":/contextMenu/alarm")), tr("Set Alarm Window"), this))
{
    setAcceptDrops(true);
    // Qt no longer clears the background before painting, so paintEvent has to cover the whole
    // widget itself.
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_menu->addAction(m_stopAll);
    m_menu->addAction(m_stopCurrent);
    m_menu->addAction(m_setAlarm);
    connect(m_stopAll, &QAction::triggered, this, &VirtualScreen::onSlotMenuStopAllPlayingFunc);
    connect(m_stopCurrent, &QAction::triggered, this, &VirtualScreen::onSlotMenuStopCurrPlayingFunc);
    connect(m_setAlarm, &QAction::triggered, this, &VirtualScreen::onSlotMenuSetAsAlarmWindFunc);
    connect(&m_resumeTimer, &QTimer::timeout, this, &VirtualScreen::onSlotResumePollingFunc);
    // Direct, so the free windows' selection is reset before the grid's emit returns. The next
    // connection is queued, so signalSelectedMe goes out from the event loop, after the grid has
    // finished its own handling.
    connect(m_grid, &TvwallWndManager::signalResetSelFreeWindow, this, &VirtualScreen::resetFreeWindowSelStatus,
            Qt::DirectConnection);
    connect(m_grid, &TvwallWndManager::signalSelectedChanged, this, &VirtualScreen::signalSelectedMe,
            Qt::QueuedConnection);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(m_status);
    layout->addWidget(m_grid);
    m_status->setStyleSheet(QStringLiteral("color:rgb(180,178,179);"));
    m_status->setAlignment(Qt::AlignCenter);
    m_grid->hide();
    setStatus(tr("Unbound Decoder"));
    m_fetchTimeout.setSingleShot(true);
    m_fetchTimeout.setInterval(kFetchTimeoutMs);
    connect(&m_fetchTimeout, &QTimer::timeout, this, &VirtualScreen::onSlotFetchTimeout);
    if (CCommon *common = CCommon::instance())
        connect(common, &CCommon::signalDeviceNotice, this, &VirtualScreen::onSlotReceiveNoticeFunc);
}

VirtualScreen::~VirtualScreen()
{
    m_resumeTimer.stop();
    {
        // The free windows are also children of this widget. Deleting one takes it off the
        // parent's child list, so QWidget's destructor does not delete it a second time.
        QMutexLocker lock(&m_freeMutex);
        qDeleteAll(m_freeWindows);
        m_freeWindows.clear();
    }
    // Wiped and not just freed, because a scene plan holds device passwords.
    DecoderBlocks::wipeAndFree(m_scenePlan);
    DecoderBlocks::wipeAndFree(m_pollingLayout);
    DecoderBlocks::wipeAndFree(m_pollingPlan);
}

// The number sent along with this screen's requests. It comes back in nParam0, which is how
// onSlotReceiveNoticeFunc tells this screen's answers from those meant for other requesters.
int VirtualScreen::tag()
{
    return RequesterTags::tagFor(this);
}

// Stores the target without asking the decoder anything. The two ids have different uses:
// decodingDeviceId goes into scene and screen queries and is matched against their answers, while
// masterId is sent as text with the free-window commands.
void VirtualScreen::setDecoderTarget(int decodingDeviceId, int masterId, int tvSN,
                                     const QString &screenId, const DecoderRect &area)
{
    m_decodingDeviceId = decodingDeviceId;
    m_masterId = masterId;
    m_tvSN = tvSN;
    m_screenId = screenId;
    m_area = area;
    m_decoding.deviceid = decodingDeviceId;
    m_decoding.tvSN = tvSN;
    // Reset first, so that without a device manager the record is empty and does not still
    // describe the previous decoder.
    m_device.reset();
    if (CDevManager *devices = CDevManager::instance())
        devices->GetDevice(decodingDeviceId, &m_device);
    m_grid->setDecoderId(decodingDeviceId);
    m_grid->setDecoderScreen(screenId, area.left, area.top, area.right, area.bottom);
    setStatus(QString());
}

// The wait ends in stopFetch, on a scene answer with the window count or on a layout answer of
// sub-kind 2, or else in onSlotFetchTimeout. Calling this again during a wait restarts the full
// interval. Without a positive m_decodingDeviceId the scene answer is not accepted.
void VirtualScreen::startFetch()
{
    if (CCommon *common = CCommon::instance())
        common->DecoderQueryScene(1, 0, m_decodingDeviceId, tag());
    setStatus(tr("Geting information"));
    m_fetching = true;
    m_fetchTimeout.start();
}

// The list is a copy, so a caller can walk it without the lock. The pointers in it are still owned
// by the screen and dangle once removeFreeWindows has deleted their windows.
QList<FreeOpenWidget *> VirtualScreen::freeWindows()
{
    QMutexLocker lock(&m_freeMutex);
    return m_freeWindows;
}

void VirtualScreen::setStatus(const QString &text)
{
    m_statusText = text;
    m_status->setText(text);
    update();
}

void VirtualScreen::stopFetch()
{
    m_fetchTimeout.stop();
    m_fetching = false;
    setStatus(QString());
}

// Unlike stopFetch this also ends a running split. A late answer is still applied, because the
// answer handlers do not look at m_fetching, and stopFetch then clears the timeout text.
void VirtualScreen::onSlotFetchTimeout()
{
    m_fetchTimeout.stop();
    m_fetching = false;
    m_splitting = false;
    setStatus(tr("timeout"));
}

// The delay lets the notice handler return before the message box opens. The timer is bound to
// this object, so nothing fires once the screen is destroyed.
void VirtualScreen::popLater(int code, int delayMs)
{
    m_pendingMessage = code;
    QTimer::singleShot(delayMs, this, &VirtualScreen::onSlotPopMessageBoxFunc);
}

// The screen does not query again by itself; it only emits the signal, one second after the failed
// answer.
void VirtualScreen::resyncLater()
{
    QTimer::singleShot(kResyncDelayMs, this, &VirtualScreen::signalSyncVirtualScene);
}

void VirtualScreen::onSlotPopMessageBoxFunc()
{
    QString text;
    switch (m_pendingMessage) {
    case OpenFailed: text = tr("open window failed!"); break;
    case CloseFailed: text = tr("close window failed!"); break;
    case MoveFailed: text = tr("move window failed!"); break;
    case StartPlanFailed: text = tr("5520 start plan failed!"); break;
    default: return;
    }
    ZMessageBox::showMessage(text, ZMessageBox::Ok);
}

// The connected slots find their window through sender(). Called directly instead of through a
// signal, they get null there and do nothing.
void VirtualScreen::connectFreeWindow(FreeOpenWidget *w)
{
    connect(w, &FreeOpenWidget::signalSelected, this, &VirtualScreen::onSlotSelectedWindow);
    connect(w, &FreeOpenWidget::signalDeleteWind, this, &VirtualScreen::onSlotDeleteWindow);
    connect(w, &FreeOpenWidget::signalMoveWindow, this, &VirtualScreen::onSlotMoveWindow);
    connect(w, &FreeOpenWidget::signalFullScreen, this, &VirtualScreen::onSlotFullScreenWindow);
    connect(w, &FreeOpenWidget::signalNormalScreen, this, &VirtualScreen::onSlotNormalScreenWindow);
    connect(w, &FreeOpenWidget::signalSyncScene, this, &VirtualScreen::onSlotSyncVirtualSceneFunc);
    connect(w, &FreeOpenWidget::signalUpdateScene, this, &VirtualScreen::onSlotSyncSceneDataFunc);
    connect(w, &FreeOpenWidget::signalOpenTimedOut, this, &VirtualScreen::onSlotOpenTimedOut);
}

FreeOpenWidget *VirtualScreen::openFreeWindow(const QRect &pixels)
{
    // The limit applies to each side: 50 x 50 pixels is accepted, 49 x 200 is not.
    if (m_screenId.isEmpty() || pixels.width() < kMinFreeWindowSide || pixels.height() < kMinFreeWindowSide)
        return nullptr;
    auto *w = new FreeOpenWidget(this);
    w->setDecoderTarget(m_masterId, m_tvSN, m_screenId);
    w->setGeometry(pixels);
    connectFreeWindow(w);
    {
        // The window must be in the list before requestOpen sends the command, since
        // onFreeWindowAnswer searches this list for the sequence number.
        QMutexLocker lock(&m_freeMutex);
        m_freeWindows.append(w);
    }
    w->show();
    w->raise();
    requestOpen(w);
    return w;
}

void VirtualScreen::requestOpen(FreeOpenWidget *w)
{
    auto *rect = DecoderBlocks::newBlock<DecoderRect>();
    if (rect)
        *rect = DecoderBlocks::pixelToDecoder(w->geometry(), size(), m_area);
    // Numbers start at 1 and grow with each request. The number is set before sending, so the
    // answer finds it in place.
    w->setSequence(++m_sequence);
    w->setPending(true);
    // CCommon takes over the rectangle with the call; only without a CCommon does it have to be
    // freed here.
    if (CCommon *common = CCommon::instance())
        common->DecoderFreeWindow(1, rect, w->sequence(), 0, m_screenId, QString::number(m_masterId), tag(), 0);
    else
        FreeKavoBlock(rect);
}

// Gives up a window that is still waiting for its id; an answer that came first has cleared the
// pending flag. If the decoder opens the window after all, onFreeWindowAnswer finds no window with
// that sequence and asks the decoder to close it.
void VirtualScreen::onSlotOpenTimedOut()
{
    auto *w = qobject_cast<FreeOpenWidget *>(sender());
    if (!w || !w->isPending())
        return;
    removeFreeWindows([w](FreeOpenWidget *each) { return each == w; });
    popLater(OpenFailed, kMessageDelayMs);
}

// Deletes each free window that match accepts. match runs with m_freeMutex held, and that mutex is
// not recursive, so it must not call freeWindows(). m_current and m_selectedFree are QPointers and
// turn null when their window is deleted here.
void VirtualScreen::removeFreeWindows(const std::function<bool(FreeOpenWidget *)> &match)
{
    QMutexLocker lock(&m_freeMutex);
    // Runs backwards because removeAt shifts the later entries down: after index 1 of 3 is
    // removed, the old index 2 sits at 1 and has already been checked.
    for (int i = m_freeWindows.size() - 1; i >= 0; --i) {
        FreeOpenWidget *w = m_freeWindows.at(i);
        if (!match(w))
            continue;
        m_freeWindows.removeAt(i);
        w->close();
        delete w;
    }
}

// Takes the master before the screen, while DecoderWindowControl wants the screen first. Both are
// strings, so the compiler does not notice a swap.
void VirtualScreen::sendWindowControl(int windowId, const QString &master, const QString &screen)
{
    if (CCommon *common = CCommon::instance())
        common->DecoderWindowControl(windowId, screen, master, tag(), 0);
}

// Tells the decoder where the window now is. The record in the layout block stays as it was until
// the decoder confirms the move in onFreeWindowAnswer.
void VirtualScreen::sendGeometry(FreeOpenWidget *w)
{
    // A window the decoder has not opened yet has no id to name.
    if (w->getWindowId() < DecoderWindowRecord::kFirstFreeWindowId)
        return;
    sendWindowControl(w->getWindowId(), QString::number(m_masterId), m_screenId);
    auto *rect = DecoderBlocks::newBlock<DecoderRect>();
    if (!rect)
        return;
    *rect = DecoderBlocks::pixelToDecoder(w->geometry(), size(), m_area);
    if (CCommon *common = CCommon::instance())
        common->DecoderFreeWindow(3, rect, 0, w->getWindowId(), m_screenId, QString::number(m_masterId), tag(), 0);
    else
        FreeKavoBlock(rect);
}

void VirtualScreen::onSlotSelectedWindow()
{
    auto *w = qobject_cast<FreeOpenWidget *>(sender());
    if (!w)
        return;
    emit signalSelectedMe();
    m_grid->setSelectionVisible(false);
    // The reset comes before the new window is marked and stored, so it cannot undo this
    // selection. signalUpdateBindTable goes last, so directly connected listeners find m_current
    // and m_selectedFree already set.
    resetFreeWindowSelStatus();
    m_current = w;
    w->setSelected(true);
    sendWindowControl(w->getWindowId(), QString::number(m_masterId), m_screenId);
    m_selectedFree = w;
    emit signalUpdateBindTable();
}

void VirtualScreen::onSlotFullScreenWindow()
{
    auto *w = qobject_cast<FreeOpenWidget *>(sender());
    if (!w)
        return;
    // Saved before the resize, because onSlotNormalScreenWindow returns the window to this
    // geometry.
    w->saveGeometry(w->geometry());
    w->setGeometry(rect());
    w->raise();
    w->show();
    sendGeometry(w);
    emit signalSelectedMe();
}

void VirtualScreen::onSlotNormalScreenWindow()
{
    auto *w = qobject_cast<FreeOpenWidget *>(sender());
    if (!w)
        return;
    w->setGeometry(w->savedGeometry());
    w->raise();
    w->show();
    sendGeometry(w);
    emit signalSelectedMe();
}

void VirtualScreen::onSlotMoveWindow()
{
    if (auto *w = qobject_cast<FreeOpenWidget *>(sender()))
        sendGeometry(w);
}

// Only asks the decoder to close the window. The widget stays until the answer of sub-kind 2
// removes it, so a refused close leaves it in place.
void VirtualScreen::onSlotDeleteWindow()
{
    auto *w = qobject_cast<FreeOpenWidget *>(sender());
    // Window 0 would stand for the whole screen: a window waits for its id.
    if (!w || w->getWindowId() <= 0)
        return;
    if (ILinkWindowRelease *alarms = ILinkWindowRelease::releaser())
        alarms->releaseLinkWindow(m_masterId, m_screenId, w->getWindowId());
    if (CCommon *common = CCommon::instance())
        common->DecoderFreeWindow(2, nullptr, 0, w->getWindowId(), m_screenId, QString::number(m_masterId), tag(), 0);
    m_current = nullptr;
    m_selectedFree = nullptr;
    emit signalUpdateBindTable();
}

void VirtualScreen::onSlotSyncSceneDataFunc()
{
    auto *w = qobject_cast<FreeOpenWidget *>(sender());
    if (w)
        m_grid->updateLayoutSources(*w->bind());
}

void VirtualScreen::onSlotReceiveNoticeFunc(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    switch (notice->nKind) {
    case LM_DECODER_OPEN_FREE_WINDOW:
        if (notice->nParam0 == tag())
            onFreeWindowAnswer(notice);
        break;
    case LM_DECODER_WINDOW_PLAY:
        if (notice->nParam0 != tag())
            break;
        // Nothing in this data is needed, but once taken it belongs to this handler and has to be
        // freed.
        FreeKavoNoticeData(notice->nKind, notice->TakeData());
        if (notice->nResult != 1)
            resyncLater();
        break;
    case LM_DECODER_SCREEN_PLAY:
        // onLayoutAnswer reads the block without a null check, so an answer without data must not
        // reach it.
        if (notice->nParam0 == tag() && notice->pData)
            onLayoutAnswer(notice);
        break;
    case LM_DECODER_SET_SCENE_PLAN:
        if (notice->nParam0 != tag())
            break;
        // Scene plans (sub-kinds up to 2) name devices with their passwords.
        if (notice->nSubKind <= 2)
            DecoderBlocks::wipeAndFree(notice->TakeData(), LM_SCENE_PLAN_BLOCK_SIZE);
        else
            FreeKavoNoticeData(notice->nKind, notice->TakeData());
        break;
    case LM_DECODER_QUERY_SCENE:
        // toInt() gives 0 for text that is not a number, and 0 is also the id of a screen without
        // a decoder. The test for a positive id keeps those two from matching.
        if (notice->nParam0 == tag() && notice->nResult == 1 && notice->strDevId.toInt() == m_decodingDeviceId
            && m_decodingDeviceId > 0)
            onSceneAnswer(notice);
        break;
    case LM_DECODER_DECODE:
        // Only the screen of the decoder that refused the tour reports it.
        if (notice->nExtra48 == 6 && notice->nResult != 1 && notice->strDevId.toInt() == m_decodingDeviceId)
            popLater(StartPlanFailed, kStartPlanMessageDelayMs);
        break;
    default:
        break;
    }
}

// Handles the answers to DecoderFreeWindow; the sub-kind corresponds to the command's first
// argument: 1 open, 2 close, 3 move. The layout block follows the decoder and is changed here only
// on success.
void VirtualScreen::onFreeWindowAnswer(DEVICENOTICE *notice)
{
    auto *rect = static_cast<DecoderRect *>(notice->TakeData());
    const bool ok = notice->nResult == 1;
    const int windowId = notice->nWindow;
    switch (notice->nSubKind) {
    case 1:
        if (ok) {
            bool waited = false;
            {
                // The lock covers only the search and is released before the decoder is called or
                // the layout changed.
                QMutexLocker lock(&m_freeMutex);
                for (FreeOpenWidget *w : qAsConst(m_freeWindows)) {
                    // A window that already has an id is passed over, so a repeated answer cannot
                    // give it another one.
                    if (w->sequence() == notice->nExtra60 && w->getWindowId() <= 0) {
                        w->setWindowId(windowId);
                        w->setPending(false);
                        waited = true;
                    }
                }
            }
            if (!waited) {
                // The window was given up before the decoder opened it.
                if (CCommon *common = CCommon::instance())
                    common->DecoderFreeWindow(2, nullptr, 0, windowId, notice->strText64, notice->strDevId, tag(), 0);
                break;
            }
            DecoderScreenLayout *layout = m_grid->screenLayout();
            // A full layout gets no further record; the window itself stays open and usable by its
            // id.
            if (layout && DecoderBlocks::boundedCount(*layout) < DecoderScreenLayout::kMaxWindows) {
                layout->nKind = DecoderScreenLayout::kKindExtended;
                DecoderBlocks::appendWindow(*layout, windowId, true, rect);
            }
            sendWindowControl(windowId, notice->strDevId, notice->strText64);
        } else {
            const int sequence = notice->nExtra60;
            removeFreeWindows([sequence](FreeOpenWidget *w) { return w->sequence() == sequence; });
            emit signalSyncVirtualScene();
            popLater(OpenFailed, kMessageDelayMs);
        }
        break;
    case 2:
        if (ok) {
            removeFreeWindows([windowId](FreeOpenWidget *w) { return w->getWindowId() == windowId; });
            m_current = nullptr;
            if (DecoderScreenLayout *layout = m_grid->screenLayout())
                DecoderBlocks::removeWindow(*layout, windowId);
        } else {
            popLater(CloseFailed, kMessageDelayMs);
        }
        break;
    case 3:
        if (ok) {
            DecoderScreenLayout *layout = m_grid->screenLayout();
            const int count = layout ? DecoderBlocks::boundedCount(*layout) : 0;
            // Without a rectangle in the answer the loop does not run, and the record keeps its
            // old position.
            for (int i = 0; rect && i < count; ++i) {
                DecoderWindowRecord &w = layout->windows[i];
                if (w.nWindowId == windowId) {
                    w.left = rect->left;
                    w.top = rect->top;
                    w.right = rect->right;
                    w.bottom = rect->bottom;
                }
            }
        } else {
            if (m_current)
                m_current->setGeometry(m_current->savedGeometry());
            popLater(MoveFailed, kMessageDelayMs);
        }
        break;
    default:
        break;
    }
    // The one place that frees the rectangle, so the cases above have to leave with break and not
    // with return.
    FreeKavoNoticeData(notice->nKind, rect);
}

// Owns the layout block from here on, so each way out has to free it. Sub-kind 2 brings the
// windows to show; a failed sub-kind 1 only triggers a resync.
void VirtualScreen::onLayoutAnswer(DEVICENOTICE *notice)
{
    auto *layout = static_cast<DecoderScreenLayout *>(notice->TakeData());
    if (notice->nSubKind == 2) {
        stopFetch();
        // A failed answer hands back the empty request block: the screen keeps
        // its windows until a good answer comes.
        if (notice->nResult != 1) {
            DecoderBlocks::wipeAndFree(layout);
            return;
        }
        const int count = DecoderBlocks::boundedCount(*layout);
        // The tiles have to be there before addWindowSource can fill them.
        m_grid->setWindowCount(count);
        // One scratch block serves all sources. If it cannot be allocated, the loop is skipped and
        // the tiles get no sources from this answer.
        auto *one = DecoderBlocks::newBlock<DecoderWndBindInfo>();
        for (int i = 0; one && i < count; ++i) {
            const DecoderWindowRecord &w = layout->windows[i];
            const int number = DecoderBlocks::windowNumberOf(w.nWindowId);
            if (number < 1 || number > kLastGridWindowNumber)
                continue;
            // Every source of the window, not only its first.
            const int sources = qBound(0, int(w.sources.nCount), int(DecoderWndBindInfo::kMaxSources));
            // The count is clamped before it is used as an index limit: -1 gives no pass, and 3
            // gives three addWindowSource calls for the same window.
            for (int s = 0; s < sources; ++s) {
                DecoderBlocks::sourceToBind(w, s, *one);
                m_grid->addWindowSource(*one);
            }
        }
        DecoderBlocks::wipeAndFree(one);
    } else if (notice->nSubKind == 1 && notice->nResult != 1) {
        resyncLater();
    }
    DecoderBlocks::wipeAndFree(layout);
}

// A fetch is answered in two stages: nWindow 3 brings the number of windows, and nWindow 4 then
// brings the sources of a single one.
void VirtualScreen::onSceneAnswer(DEVICENOTICE *notice)
{
    if (notice->nWindow == 3) {
        stopFetch();
        m_grid->setWindowCount(notice->nExtra60);
        if (CCommon *common = CCommon::instance()) {
            // Screens are asked for by zero-based index: a count of 4 sends queries for 0, 1, 2
            // and 3.
            for (int i = 0; i < notice->nExtra60; ++i)
                common->DecoderQueryScreen(1, i, m_decodingDeviceId, tag());
        }
        return;
    }
    if (notice->nWindow != 4 || !notice->pData)
        return;
    // The block stays with the notice: this screen only reads it.
    const auto *bind = static_cast<const DecoderWndBindInfo *>(notice->pData);
    const int number = DecoderBlocks::windowNumberOf(bind->nWindowNo);
    TvwallSingleWnd *tile = m_grid->tile(number);
    if (!tile)
        return;
    // Cleared first, so the tile ends up with the sources of this answer and not with these added
    // to the old ones.
    tile->clearBind();
    auto *one = DecoderBlocks::newBlock<DecoderWndBindInfo>();
    for (int s = 0; one && s < DecoderBlocks::boundedCount(*bind); ++s) {
        // The block is reused for each source, so it is zeroed to keep values of the previous one
        // from carrying over.
        std::memset(static_cast<void *>(one), 0, sizeof *one);
        one->nWindowNo = number;
        one->nSourceCount = 1;
        one->sources[0] = bind->sources[s];
        m_grid->addWindowSource(*one);
    }
    DecoderBlocks::wipeAndFree(one);
}
