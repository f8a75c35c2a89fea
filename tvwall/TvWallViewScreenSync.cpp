// The page's conversation with the decoders: scene synchronisation and the
// structure check, the answers, clearing one screen or all, and plan-view
// polling.
#include "TvWallViewScreen.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelBindDBInfo.h"
#include "DEVICENOTICE.h"
#include "DecoderBlocks.h"
#include "DecoderPollingPlan.h"
#include "DecoderScenePlan.h"
#include "DecoderScreenLayout.h"
#include "FreeOpenWidget.h"
#include "DeviceModels.h"
#include "IAddRefAble.h"
#include "ILinkWindowRelease.h"
#include "LogicMdlCode.h"
#include "NvdDataManager.h"
#include "PlanViewDatabase.h"
#include "PoorCtrBar.h"
#include "RequesterTags.h"
#include "TvWallLog.h"
#include "TvWallManage.h"
#include "TvWallSceneCheck.h"
#include "TvwallWndManager.h"
#include "VirtualScreen.h"
#include "ZMessageBox.h"

#include <QDebug>
#include <QGridLayout>
#include <QMutexLocker>
#include <QTimer>

namespace {
// Polling stopped without a plan view plays again only the saved windows
// below this number that hold sources.
constexpr int kReplayWindowLimit = 32;
// The first argument of DecoderSetScenePlan picks the action. The answer carries the same number
// in nSubKind, which is how onSlotReceiveNoticeFunc recognises a polling state.
constexpr int kScenePollingQuery = 6;

// Judged by the device bound to this screen, not by the master stored for the wall.
bool isMaster(const VirtualScreen *screen)
{
    return DeviceModels::isTvWallMaster(screen->getDecoderDevice().devstyle);
}

// A device can be neither this nor a master; callers that test both then send nothing.
bool isStandAlone(const VirtualScreen *screen)
{
    return DeviceModels::isStandAloneDecoder(screen->getDecoderDevice().devstyle);
}
}

// Only sends the question; the state reaches the bar later through onSlotReceiveNoticeFunc. No
// plan block goes along, and the screen must not be null.
void TvWallViewScreen::queryPollingState(VirtualScreen *screen, const QString &decoder, int sendFlag)
{
    if (CCommon *common = CCommon::instance())
        common->DecoderSetScenePlan(kScenePollingQuery, 0, 0, nullptr, screen->screenId(), decoder, tag(), sendFlag);
}

// Sub-kind 2 asks for the windows, where 1 would set them. The block is handed over with the
// request and returned by onLayoutAnswer; if nothing can be sent, it goes straight back to the
// spares.
void TvWallViewScreen::askScreenWindows(const QString &screenId)
{
    CCommon *common = CCommon::instance();
    DecoderScreenLayout *layout = layoutBlock();
    if (common && layout)
        common->DecoderScreenPlay(2, layout, screenId, QString::number(m_wall.master), tag(), 0);
    else
        returnLayoutBlock(layout);
}

// --- scene synchronisation ----------------------------------------------------------

void TvWallViewScreen::onSlotRecyncSceneFunc()
{
    // A page out of sight asks the decoders nothing.
    if (!isVisible())
        return;
    qCDebug(lcTvWall) << "Start电视墙场景同步----TvWallViewScreen::onSlotRecyncSceneFunc----";
    TvWallManage *store = TvWallManage::instance();
    if (!store)
        return;
    QList<DecodingDBInfo> bindings;
    store->getDecodingList(m_wall.id, bindings);
    if (m_wall.master <= 0) {
        // Without a master there is no common structure to compare, so each screen syncs with its
        // own decoder.
        for (VirtualScreen *screen : screens())
            screen->onSlotSyncDecodeSceneFunc();
        return;
    }
    QList<NvdDataItem *> infos;
    if (NvdDataManager *decoders = NvdDataManager::instance())
        decoders->getVirtualInfo(infos, m_wall.master);
    QList<VirtualScreenDBInfo> rows;
    VirtualScreenDBInfo *array = nullptr;
    int count = 0;
    store->queryVirtualScreens(m_wall.id, &array, &count);
    // Copied first, because releaseArray takes the array back.
    for (int i = 0; i < count; ++i)
        rows.append(array[i]);
    TvWallManage::releaseArray(array, count);

    QList<const char *> blocks;
    for (const NvdDataItem *item : qAsConst(infos)) {
        // Items without data are left out, so the comparison gets no null blocks.
        if (item->data)
            blocks.append(item->data);
    }
    const TvWallSceneCheck check = TvWallSceneCheck::compare(blocks, rows, bindings);
    // The blocks point into these items, so they may only be deleted after the comparison. The
    // list owns them.
    qDeleteAll(infos);
    qCDebug(lcTvWall) << "TvWallViewScreen::onSlotRecyncSceneFunc screens" << check.sameVScreen << "of" << rows.size()
             << "outputs" << check.sameMonitor;
    // On a mismatch nothing is asked at all, so windows are not drawn on screens that no longer
    // correspond to the decoder's.
    if (!check.matches(rows.size())) {
        ZMessageBox::showMessage(tr("Unmatch TvWall structure, reconfig please!"), ZMessageBox::Ok);
        return;
    }
    // One question per stored screen. Each answer arrives on its own and finds its screen by id in
    // onLayoutAnswer.
    for (const VirtualScreenDBInfo &row : qAsConst(rows))
        askScreenWindows(QString::fromLocal8Bit(row.screenID, int(qstrnlen(row.screenID, sizeof row.screenID))));
}

void TvWallViewScreen::onSlotDelayRecyncSceneFunc()
{
    // Asked for at once, the pending delayed sync has nothing left to do.
    m_delayedSync.stop();
    // Held for the whole loop, so screens() must not be called in here: it takes the same lock.
    // selectedScreen does not.
    QMutexLocker lock(&m_screensMutex);
    VirtualScreen *selected = selectedScreen();
    for (VirtualScreen *screen : qAsConst(m_screens)) {
        // Screens without an id are not known to the master, so there is nothing to ask. Unlike
        // the full sync, this one skips the structure check.
        if (screen->screenId().isEmpty())
            continue;
        askScreenWindows(screen->screenId());
        // The bar shows a single polling state, that of the selected screen, so only that one is
        // asked for.
        if (screen == selected)
            queryPollingState(screen, QString::number(m_wall.master), 0);
    }
}

// --- answers ------------------------------------------------------------------------

void TvWallViewScreen::onSlotReceiveNoticeFunc(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    const int decoder = notice->strDevId.toInt();
    switch (notice->nKind) {
    case LM_DECODER_SET_SPLIT:
        // No tag is compared here: a split made by any requester changes what the screens on that
        // decoder show, so each of them syncs again.
        if (notice->nResult == 1) {
            for (VirtualScreen *screen : screens()) {
                if (screen->getDecodingInfo().deviceid == decoder)
                    screen->onSlotSyncDecodeSceneFunc();
            }
        }
        // Lifted after a failed split too, otherwise the page would go on refusing actions.
        if (VirtualScreen *screen = selectedScreen())
            screen->setSplitting(false);
        break;
    case LM_DECODER_DECODE:
        for (VirtualScreen *screen : screens()) {
            if (screen->getDecodingInfo().deviceid == decoder)
                screen->onSlotSyncDecodeSceneFunc();
        }
        break;
    case LM_DECODER_SCREEN_PLAY:
        // Notices reach every listener. The tag is tested before the data is taken, because
        // TakeData hands the block over and would rob the real requester of it.
        if (notice->nParam0 != tag())
            break;
        onLayoutAnswer(notice);
        m_bar->setEnabled(true);
        break;
    case LM_DECODER_SET_SCENE_PLAN: {
        if (notice->nParam0 != tag())
            break;
        // The data comes as an untyped pointer, so the size must be given for the wipe. It is
        // taken and freed for every sub-kind, not only for the polling query.
        DecoderBlocks::wipeAndFree(notice->TakeData(), LM_SCENE_PLAN_BLOCK_SIZE);
        if (notice->nSubKind == kScenePollingQuery) {
            VirtualScreen *screen = selectedScreen();
            // nWindow 0 means polling is running, but it is shown only if the selected screen has
            // at least one window. The answer is applied to whichever screen is selected now.
            m_bar->setPollingState(screen && screen->layoutWindowCount() >= 1 && notice->nWindow == 0);
        }
        m_bar->setEnabled(true);
        break;
    }
    default:
        break;
    }
}

void TvWallViewScreen::onLayoutAnswer(DEVICENOTICE *notice)
{
    // From here on the block belongs to this method, and both branches below must reach the return
    // at the end.
    auto *layout = static_cast<DecoderScreenLayout *>(notice->TakeData());
    if (!layout)
        return;
    // Sub-kind 1 answers a layout that was set, by a split or by clearing a screen.
    if (notice->nSubKind == 1) {
        if (VirtualScreen *screen = selectedScreen())
            screen->setSplitting(false);
        if (notice->nResult != 1) {
            m_splitResult = 0;
            // The delay lets this answer be finished and its block returned before a message
            // opens. With the page as context, the call is dropped if the page is deleted first.
            QTimer::singleShot(kPopMessageMs, this, &TvWallViewScreen::onSlotPopMessageFunc);
        }
        // Asked after failure as well as success, so the screen shows what the decoder really
        // holds. The answer comes back as sub-kind 2 below.
        askScreenWindows(notice->strText64);
    } else if (notice->nSubKind == 2 && notice->nResult == 1 && notice->strDevId.toInt() == m_wall.master) {
        // Reached only by answers from the master of the wall now shown; a late one from another
        // master is dropped. The lock keeps the list unchanged during the search, and
        // selectedScreen can be used under it.
        QMutexLocker lock(&m_screensMutex);
        for (VirtualScreen *screen : qAsConst(m_screens)) {
            if (screen->screenId() != notice->strText64)
                continue;
            // The scene is applied from the block before it is returned and wiped.
            screen->applyScene(*layout);
            if (screen == selectedScreen())
                queryPollingState(screen, QString::number(m_wall.master), 0);
            break;
        }
    }
    returnLayoutBlock(layout);
}

// Stays silent unless m_splitResult is 0, which onLayoutAnswer sets when a layout was refused.
void TvWallViewScreen::onSlotPopMessageFunc()
{
    if (m_splitResult == 0)
        ZMessageBox::showMessage(tr("Window split error"), ZMessageBox::Ok, QString(), kSplittingMessageMs);
}

// --- clearing -----------------------------------------------------------------------

void TvWallViewScreen::onSlotSendToDeviceFunc()
{
    // Clears the selected screen only, in a way that depends on the kind of decoder bound to it; a
    // device of neither kind receives no command.
    VirtualScreen *screen = selectedScreen();
    if (!screen)
        return;
    const DecodingDBInfo decoding = screen->getDecodingInfo();
    if (decoding.deviceid <= 0) {
        qCDebug(lcTvWall) << "TvWallViewScreen::onSlotSendToDeviceFunc---Unbanded!!!" << m_selected;
        return;
    }
    if (refusedWhileSplitting(screen))
        return;
    // The bar goes off at once, without waiting for the decoder's answer.
    m_bar->setPollingState(false);
    screen->clearPollingPause(false);
    CCommon *common = CCommon::instance();
    if (!common)
        return;
    const QString bound = QString::number(decoding.deviceid);
    if (isMaster(screen)) {
        // The alarm linkage forgets what it pushed to the cleared screen.
        if (ILinkWindowRelease *alarms = ILinkWindowRelease::releaser())
            alarms->releaseLinkWindow(m_wall.master, screen->screenId(), 0);
        // Action 3 clears the screen's scene. The polling state and the windows are asked for
        // afterwards, so that the page shows the result.
        common->DecoderSetScenePlan(3, 0, 0, nullptr, screen->screenId(), bound, tag(), 0);
        queryPollingState(screen, bound, 1);
        onSlotRecyncSceneFunc();
    } else if (isStandAlone(screen)) {
        common->DecoderStopAll(decoding.deviceid);
        screen->onSlotSyncDecodeSceneFunc();
    }
}

void TvWallViewScreen::onSlotClearSceneDataFunc()
{
    qCDebug(lcTvWall) << "----TvWallViewScreen::onSlotClearSceneDataFunc----";
    if (m_workspaceState != 1)
        return;
    VirtualScreen *selected = selectedScreen();
    if (refusedWhileSplitting(selected))
        return;
    m_bar->setPollingState(false);
    if (selected)
        selected->clearPollingPause(false);
    const QList<VirtualScreen *> all = screens();
    // A sub-station page has one grid item while m_screens may still hold four, so only the first
    // is handled.
    const int cells = qMin(m_screenGrid->count(), all.size());
    for (int i = 0; i < cells; ++i) {
        VirtualScreen *screen = all.at(i);
        // isHidden tells whether the screen itself was hidden, so screens still count when the
        // whole page is covered by another.
        if (screen->isHidden())
            continue;
        screen->clearScene();
        clearScreenOnDecoder(screen, screen == selected);
        screen->clearPollingPause(false);
    }
    emit signalSyncListTable();
}

void TvWallViewScreen::clearScreenOnDecoder(VirtualScreen *screen, bool selected)
{
    CCommon *common = CCommon::instance();
    const int decoder = screen->getDecodingInfo().deviceid;
    if (!common)
        return;
    // Without a screen id the screen is not part of a master's wall, so the bound decoder is
    // stopped as a whole, or nothing is sent if none is bound.
    if (screen->screenId().isEmpty()) {
        if (decoder > 0) {
            common->DecoderStopAll(decoder);
            screen->onSlotSyncDecodeSceneFunc();
        }
        return;
    }
    if (ILinkWindowRelease *alarms = ILinkWindowRelease::releaser())
        alarms->releaseLinkWindow(m_wall.master, screen->screenId(), 0);
    // Fresh from layoutBlock the block is all zeros, which stands for a screen without windows.
    DecoderScreenLayout *empty = layoutBlock();
    if (!empty)
        return;
    // Must come before the request: once sent, the block no longer belongs to the page.
    screen->applyScene(*empty);
    common->DecoderScreenPlay(1, empty, screen->screenId(), QString::number(m_wall.master), tag(), 0);
    if (selected)
        queryPollingState(screen, QString::number(m_wall.master), 1);
}

// --- polling ------------------------------------------------------------------------

void TvWallViewScreen::onSlotPollingActionFunc(bool on)
{
    // Only checks whether polling is possible and passes the wish on by pollingSignal; the
    // commands go out in startNvdViewPlanRolling.
    VirtualScreen *screen = selectedScreen();
    if (!screen)
        return;
    if (screen->getDecodingInfo().deviceid <= 0) {
        m_bar->setPollingState(false);
        screen->clearPollingPause(false);
        ZMessageBox::showMessage(tr("None Decode Binded!"), ZMessageBox::Ok);
        return;
    }
    // A screen without windows has nothing to poll, so the button is put back without a message.
    if (screen->grid()->windowCount() < 1) {
        m_bar->setPollingState(false);
        screen->clearPollingPause(false);
        return;
    }
    if (refusedWhileSplitting(screen))
        return;
    emit pollingSignal(on);
}

// Masters poll by themselves and need just a start or stop. A stand-alone decoder is given the
// whole plan and, at the end, its saved windows again. Each early return leaves the screen's
// polling state untouched.
void TvWallViewScreen::startNvdViewPlanRolling(const PlanViewDBInfo &view, bool on)
{
    qCDebug(lcTvWall) << "----TvWallViewScreen::startNvdViewPlanRolling----" << view.planviewId << on;
    VirtualScreen *screen = selectedScreen();
    if (!screen) {
        m_bar->setPollingState(false);
        return;
    }
    const DecodingDBInfo decoding = screen->getDecodingInfo();
    if (decoding.deviceid <= 0) {
        m_bar->setPollingState(false);
        ZMessageBox::showMessage(tr("None Decode Binded!"), ZMessageBox::Ok);
        return;
    }
    if (refusedWhileSplitting(screen)) {
        m_bar->setPollingState(false);
        return;
    }
    CCommon *common = CCommon::instance();
    if (!common)
        return;
    TvWallDBInfo chosen;
    // The master is that of the wall chosen on the bar, looked up afresh instead of taken from
    // m_wall.
    if (TvWallManage *store = TvWallManage::instance())
        store->getTvWallById(m_bar->currentTvWallId(), &chosen);
    const QString master = QString::number(chosen.master);
    // Must run before anything is stopped or split: replaySavedScene reads this block when polling
    // ends.
    if (on)
        screen->prepareScenePlan(true);

    // False means that nothing was sent, and the caller then leaves before the screen is marked as
    // polling.
    const auto masterPolling = [&]() {
        if (screen->screenId().isEmpty()) {
            m_bar->setPollingState(false);
            ZMessageBox::showMessage(tr("None VirtualScreen Selected!"), ZMessageBox::Ok);
            return false;
        }
        // Action 5 starts polling and 4 stops it.
        common->DecoderSetScenePlan(on ? 5 : 4, 0, 0, nullptr, screen->screenId(), master, tag(), 0);
        return true;
    };
    if (view.planviewId > 0) {
        if (common->GetCurrentLivePage() == 0) {
            m_bar->setPollingState(false);
            return;
        }
        QList<ChannelBindDBInfo> binds;
        PlanViewDatabase planViews;
        planViews.openDatabase();
        planViews.getChannelBinds(view.planviewId, binds);
        planViews.close();
        if (isMaster(screen)) {
            if (!masterPolling())
                return;
        } else if (isStandAlone(screen)) {
            // Stopped in both directions, so neither the plan nor the saved scene mixes with what
            // was playing.
            common->DecoderStopAll(decoding.deviceid);
            if (on) {
                startStandAlonePolling(screen, view, binds);
            } else {
                // All saved windows are played again, and only then is the saved plan given up by
                // prepareScenePlan(false).
                replaySavedScene(screen, false);
                screen->prepareScenePlan(false);
            }
        }
    } else if (isMaster(screen)) {
        if (!masterPolling())
            return;
    } else if (isStandAlone(screen)) {
        // Such a decoder has no plan of its own, so it cannot start without a plan view; stopping
        // works without one.
        if (on) {
            m_bar->setPollingState(false);
            ZMessageBox::showMessage(tr("Please select a planview!"), ZMessageBox::Ok, tr("No selected view!"));
            return;
        }
        const DecoderScenePlan *saved = screen->scenePlanBlock();
        // Tested before the stop: if no scene was saved, the running pictures are left alone.
        if (saved && saved->nOne == 1) {
            common->DecoderStopAll(decoding.deviceid);
            replaySavedScene(screen, true);
        }
        screen->prepareScenePlan(false);
    }
    screen->setPollingState(on);
}

void TvWallViewScreen::startStandAlonePolling(VirtualScreen *screen, const PlanViewDBInfo &view,
                                              const QList<ChannelBindDBInfo> &binds)
{
    auto *plan = DecoderBlocks::newBlock<DecoderPollingPlan>();
    auto *one = DecoderBlocks::newBlock<DecoderWndBindInfo>();
    // Either allocation can fail alone, so both blocks are given up before leaving.
    if (!plan || !one) {
        DecoderBlocks::wipeAndFree(plan);
        DecoderBlocks::wipeAndFree(one);
        return;
    }
    CDevManager *devices = CDevManager::instance();
    DecoderBlocks::pollingPlanOf(binds, view.wndNum,
                                 [devices](int id, DeviceDBInfo &out) {
                                     // Reset before each lookup, so a device that is not found
                                     // does not keep the details of the one before.
                                     out.reset();
                                     return devices && devices->GetDevice(id, &out);
                                 },
                                 *plan);
    // The screen needs its windows before sources can be added to them.
    screen->setWindowCount(plan->nWindowCount);
    for (int w = 0; w < plan->nWindowCount; ++w) {
        const DecoderWndBindInfo &window = plan->windows[w];
        for (int s = 0; s < DecoderBlocks::boundedCount(window); ++s) {
            // One block is reused for every source and has to be emptied in between.
            std::memset(static_cast<void *>(one), 0, sizeof *one);
            // The screen's numbers are one higher than the plan's: plan window 0 becomes window 1.
            // A window with three sources leads to three calls with one source each.
            one->nWindowNo = window.nWindowNo + 1;
            one->nSourceCount = 1;
            one->sources[0] = window.sources[s];
            screen->addWindowSource(*one);
        }
    }
    DecoderBlocks::wipeAndFree(one);
    screen->setPollingDataEx(*plan);
    const int decoder = screen->getDecodingInfo().deviceid;
    CCommon *common = CCommon::instance();
    // The caller has already made sure that CCommon exists. The split comes first, so that the
    // windows are there when polling starts.
    common->DecoderSetSplit(1, plan->nWindowCount, decoder, false);
    // The plan is not freed here but goes with the call, so everything that reads it must come
    // before this line.
    common->DecoderStartPolling(plan, decoder);
}

void TvWallViewScreen::replaySavedScene(VirtualScreen *screen, bool limited)
{
    const DecoderScenePlan *saved = screen->scenePlanBlock();
    CCommon *common = CCommon::instance();
    // nOne is 1 only when a scene was saved; without one the decoder is left unsplit.
    if (!saved || saved->nOne != 1 || !common)
        return;
    const int decoder = screen->getDecodingInfo().deviceid;
    const DecoderScreenLayout &layout = saved->layout;
    // The stored count is bounded, so the loop stays inside the window array.
    const int count = DecoderBlocks::boundedCount(layout);
    common->DecoderSetSplit(1, count, decoder, false);
    for (int i = 0; i < count; ++i) {
        const DecoderWindowRecord &window = layout.windows[i];
        // When limited, window 31 with one source is played, while window 32 or a window without
        // sources is skipped.
        if (limited && (window.nWindowId >= kReplayWindowLimit || window.sources.nCount < 1))
            continue;
        // Each window needs a block of its own, because it goes away with the request. If one
        // cannot be had, only that window is missed.
        auto *bind = DecoderBlocks::newBlock<DecoderWndBindInfo>();
        if (!bind)
            continue;
        DecoderBlocks::windowToBind(window, *bind);
        common->DecoderPlayOnWindow(bind, decoder, 1, window.nWindowId);
    }
}
