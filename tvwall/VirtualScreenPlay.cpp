// What a virtual screen plays: channels, groups and plan views dropped on it,
// channels double-clicked in the device tree, and stopping.
#include "VirtualScreen.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "DecoderBlocks.h"
#include "DecoderPollingPlan.h"
#include "DecoderScreenLayout.h"
#include "DecoderVirtualInfo.h"
#include "DeviceModels.h"
#include "DragText.h"
#include "FreeOpenWidget.h"
#include "GroupDBInfo.h"
#include "NvdDataManager.h"
#include "PlanViewDBInfo.h"
#include "TvWallManage.h"
#include "TvwallSingleWnd.h"
#include "TvwallWndManager.h"
#include "VirtualScreenDBInfo.h"
#include "ZMessageBox.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QtMath>

#include <cstring>
#include <memory>

namespace {
// Tile numbers start at 1, so 64 itself still passes the check against this limit in dropDevice
// and playVideo.
constexpr int kMaxTileIndex = 64;
constexpr int kSplittingMessageMs = 3000;
constexpr int kDwellSecs = 20;
// Plan rows numbered 1 to 32 go to slots 0 to 31 of a stand-alone decoder's polling plan, and rows
// outside that range are skipped.
constexpr int kMaxPlanSourceWindow = 32;

// A heap source list that wipes the passwords it held when it goes.
struct WipedBind
{
    // The allocation can yield null, so users of this type test p before they read or write
    // through it; clear() makes no such test itself.
    WipedBind() : p(DecoderBlocks::newBlock<DecoderWndBindInfo>()) {}
    ~WipedBind() { DecoderBlocks::wipeAndFree(p); }
    // Copying is ruled out because two holders of one pointer would both free it.
    WipedBind(const WipedBind &) = delete;
    WipedBind &operator=(const WipedBind &) = delete;
    void clear() { std::memset(static_cast<void *>(p), 0, sizeof *p); }
    DecoderWndBindInfo *p;
};

// Rows and columns of a plan view laid out on a TV-wall master.
void planGrid(int wndNum, int *rows, int *columns)
{
    // Square counts give equal sides, so 16 becomes 4 by 4. Six windows use a 3 by 3 grid, one 2
    // by 2 tile plus five single cells; eight use a 4 by 4 grid, one 3 by 3 tile plus seven single
    // cells. Other counts fall back to a single cell.
    switch (wndNum) {
    case 1: case 4: case 9: case 16: case 25: case 36: case 49: case 64:
        *rows = *columns = qRound(qSqrt(wndNum));
        break;
    case 6: *rows = *columns = 3; break;
    case 8: *rows = *columns = 4; break;
    default: *rows = *columns = 1; break;
    }
}
}

// Walks the cells row by row while k counts the windows placed. With 6 windows on an area of 900
// by 600, cells are 300 by 200: window 0 spans 0,0 to 600,400, windows 1 and 2 fill the right
// column beside it, and windows 3 to 5 fill the bottom row.
void VirtualScreen::buildPlanLayout(int wndNum, const DecoderRect &area, DecoderScreenLayout &out)
{
    std::memset(static_cast<void *>(&out), 0, sizeof out);
    out.nKind = DecoderScreenLayout::kKindExtended;
    // The count bounds every index into out.windows below, so it is clamped to the array size, and
    // a negative count becomes 0.
    out.nWindowCount = qBound(0, wndNum, int(DecoderScreenLayout::kMaxWindows));
    int rows = 1, columns = 1;
    planGrid(wndNum, &rows, &columns);
    // Integer division drops the remainder: a width of 1000 over 3 columns gives cells of 333, and
    // the last one ends at 999.
    const int w = (area.right - area.left) / columns;
    const int h = (area.bottom - area.top) / rows;
    const bool oneLarge = wndNum == 6 || wndNum == 8;
    int k = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < columns && k < out.nWindowCount; ++c) {
            DecoderWindowRecord &win = out.windows[k];
            if (oneLarge && r < rows - 1 && c < columns - 1) {
                // The large tile is written once, from the top left cell. The other cells it
                // covers are passed over without advancing k, so window numbers stay consecutive.
                if (r != 0 || c != 0)
                    continue;
                win.left = area.left;
                win.top = area.top;
                win.right = area.left + (columns - 1) * w;
                win.bottom = area.top + (rows - 1) * h;
            } else {
                win.left = area.left + c * w;
                win.top = area.top + r * h;
                win.right = area.left + (c + 1) * w;
                win.bottom = area.top + (r + 1) * h;
            }
            ++k;
        }
    }
    // Window ids start at 0 and equal the array index, while the grid numbers its tiles from 1:
    // layout entry k belongs to tile k + 1.
    for (int i = 0; i < out.nWindowCount; ++i)
        out.windows[i].nWindowId = i;
}

// Turns a device id and a way number into a bind with exactly one source. It returns false, with
// the output block untouched, when the device can't be found or its maker yields a negative
// protocol. The single flag picks which of the two protocol lookups is used, the one for a
// double-clicked channel or the one for drops.
bool VirtualScreen::sourceOf(int deviceId, int wayNum, bool single, DecoderWndBindInfo &one, int windowNumber)
{
    DeviceDBInfo device;
    device.reset();
    CDevManager *devices = CDevManager::instance();
    if (!devices || !devices->GetDevice(deviceId, &device))
        return false;
    const int protocol = single ? DecoderBlocks::protocolForSingle(device.manufactory)
                                : DecoderBlocks::protocolForGroupDrop(device.manufactory);
    if (protocol < 0)
        return false;
    // Callers reuse one block in their loops, so whatever the previous source left there is erased
    // before the new one is written.
    std::memset(static_cast<void *>(&one), 0, sizeof one);
    one.nWindowNo = windowNumber;
    one.nSourceCount = 1;
    // Way numbers count from 1 here and from 0 in the source entry: way 1 is passed as 0.
    one.sources[0] = DecoderBlocks::sourceOf(device, wayNum - 1, protocol);
    return true;
}

// Sends the sources the grid now holds for a tile, so the grid has to be updated before this is
// called. A tile without a bind sends nothing. The keepStream flag matters only on the TV-wall
// master path.
void VirtualScreen::sendTileSources(int number, bool keepStream)
{
    CCommon *common = CCommon::instance();
    const DecoderWndBindInfo *bind = m_grid->windowBind(number);
    if (!common || !bind)
        return;
    if (isTvWallMaster()) {
        auto *sources = DecoderBlocks::newBlock<DecoderWindowSources>();
        if (!sources)
            return;
        DecoderBlocks::bindToWindowSources(*bind, *sources, keepStream);
        common->DecoderWindowPlay(1, number, sources, m_screenId, QString::number(m_masterId), tag(), 0);
    } else if (isStandAlone()) {
        auto *copy = DecoderBlocks::newBlock<DecoderWndBindInfo>();
        if (!copy)
            return;
        // The grid keeps its own bind with a number that starts at 1, so the renumbering is done
        // on a copy. Tile 5 goes to the stand-alone decoder as window 4.
        std::memcpy(static_cast<void *>(copy), bind, sizeof *copy);
        copy->nWindowNo = number - 1;
        // What the window plays now is stopped before the new sources are started on it.
        common->DecoderStopWindow(1, number - 1, m_decoding.deviceid);
        common->DecoderPlayOnWindow(copy, m_decoding.deviceid, 1, number - 1);
    }
}

void VirtualScreen::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(QStringLiteral("Decode-text")) || mime->hasFormat(DragText::planViewMimeType())
        || mime->hasFormat(DragText::deviceMimeType()))
        event->acceptProposedAction();
}

void VirtualScreen::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    if (mime->hasFormat(DragText::planViewMimeType()) || mime->hasFormat(DragText::deviceMimeType()))
        event->acceptProposedAction();
    dropMime(mime, event->pos());
}

void VirtualScreen::dropMime(const QMimeData *mime, const QPoint &pos)
{
    if (!mime)
        return;
    if (m_splitting) {
        ZMessageBox::showMessage(tr("window splitting..."), ZMessageBox::Ok, QString(), kSplittingMessageMs);
        return;
    }
    // The drop position is relative to this widget and has to be translated to the grid before
    // looking up the tile. The selection made here is also how dropDevice learns its target, so it
    // must come first.
    const int index = m_grid->windowIndexAt(m_grid->mapFrom(this, pos));
    m_grid->selectWindow(index);
    if (m_fetching) {
        ZMessageBox::showMessage(tr("Fetching information,please wait operation."), ZMessageBox::Ok);
        return;
    }
    // The plan view format is tested first, so data that carries both formats is handled as a plan
    // view.
    if (mime->hasFormat(DragText::planViewMimeType())) {
        dropPlanView(mime);
        return;
    }
    TreeNodeData node;
    if (mime->hasFormat(DragText::deviceMimeType()) && DragText::parseDevice(mime, &node))
        dropDevice(node);
}

// Loads the rows of a plan view, resets the grid, then hands over to the routine for the bound
// kind of decoder. Nothing on screen changes until the id, the decoder and the split type have
// passed their checks.
void VirtualScreen::dropPlanView(const QMimeData *mime)
{
    if (m_decoding.deviceid <= 0) {
        ZMessageBox::showMessage(tr("Please bind a decoder first!"), ZMessageBox::Ok);
        return;
    }
    m_planBinds.clear();
    // The first nine characters of the text are a prefix and the id follows. Text that isn't a
    // number converts to 0 and is turned away by the next test.
    const int planViewId = mime->text().mid(9).toInt();
    if (planViewId < 1)
        return;
    CCommon *common = CCommon::instance();
    if (!common)
        return;
    common->ReloadChannelBinds();
    PlanViewDBInfo view;
    common->GetPlanView(planViewId, &view);
    if (view.cuspid > 0) {
        ZMessageBox::showMessage(tr("No support custom split planView!"), ZMessageBox::Ok);
        return;
    }
    common->GetChannelBindsByPlanView(planViewId, m_planBinds);
    m_planViewWndNum = common->GetPlanViewWndNum(planViewId);
    // This snapshot of the scene has to be taken before the next call clears the sources from the
    // grid.
    prepareScenePlan(true);
    m_grid->clearWindowSources(0);
    if (isTvWallMaster()) {
        if (m_masterId <= 0 || m_screenId.isEmpty()) {
            ZMessageBox::showMessage(tr("Please bind a decoder first!"), ZMessageBox::Ok);
            return;
        }
        dropPlanViewOnMaster(m_planViewWndNum);
    } else if (isStandAlone()) {
        dropPlanViewOnStandAlone(m_planViewWndNum);
    } else {
        return;
    }
    // With no free window selected, later requests for the current bind or a stop apply to the
    // selected grid tile.
    m_selectedFree = nullptr;
    emit signalUpdateBindTable();
}

// Sources are first added to the grid tiles one by one and then read back per tile into the
// layout. That way several rows with the same window number end up as one list for that window.
void VirtualScreen::dropPlanViewOnMaster(int wndNum)
{
    m_grid->setWindowCount(wndNum);
    WipedBind one;
    for (const ChannelBindDBInfo &row : qAsConst(m_planBinds)) {
        if (!one.p || !sourceOf(row.deviceId, row.waynum, false, *one.p, row.wndIndex))
            continue;
        one.p->sources[0].nDwellSecs = row.playTime;
        m_grid->addWindowSource(*one.p);
    }
    VirtualScreenDBInfo row;
    if (TvWallManage *store = TvWallManage::instance())
        store->queryVirtualScreen(m_tvSN, m_screenId, &row);
    auto *layout = DecoderBlocks::newBlock<DecoderScreenLayout>();
    if (!layout)
        return;
    buildPlanLayout(wndNum, DecoderRect{row.left, row.top, row.right, row.bottom}, *layout);
    for (int k = 0; k < layout->nWindowCount; ++k) {
        if (const DecoderWndBindInfo *bind = m_grid->windowBind(k + 1))
            DecoderBlocks::bindToWindowSources(*bind, layout->windows[k].sources, false);
    }
    // The layout is copied for a later resume and applied to the grid before DecoderScreenPlay
    // receives it; the block isn't touched here after that call.
    setPollingData(*layout);
    applyScene(*layout);
    CCommon *common = CCommon::instance();
    const QString master = QString::number(m_masterId);
    common->DecoderSetScenePlan(6, 0, 0, nullptr, m_screenId, master, tag(), 1);
    common->DecoderScreenPlay(1, layout, m_screenId, master, tag(), 0);
}

// Builds the polling plan from the rows, mirrors it into the grid, then restarts the decoder with
// it. The split is capped at the number of windows a plan can hold.
void VirtualScreen::dropPlanViewOnStandAlone(int wndNum)
{
    const int count = qMin(wndNum, int(DecoderPollingPlan::kMaxWindows));
    m_grid->setWindowCount(count);
    auto *plan = DecoderBlocks::newBlock<DecoderPollingPlan>();
    WipedBind one;
    if (!plan || !one.p) {
        // Either allocation may have failed alone, so a plan that did succeed is released here;
        // the other block is released by its holder.
        DecoderBlocks::wipeAndFree(plan);
        return;
    }
    plan->nWindowCount = count;
    for (const ChannelBindDBInfo &row : qAsConst(m_planBinds)) {
        if (row.wndIndex < 1 || row.wndIndex > kMaxPlanSourceWindow)
            continue;
        DecoderWndBindInfo &window = plan->windows[row.wndIndex - 1];
        // Rows that share a window number pile up as the polling list of that window, and rows
        // beyond its capacity are dropped.
        if (window.nSourceCount >= DecoderWndBindInfo::kMaxSources)
            continue;
        if (!sourceOf(row.deviceId, row.waynum, false, *one.p, row.wndIndex - 1))
            continue;
        window.nWindowNo = row.wndIndex - 1;
        DecoderSourceEntry &entry = window.sources[window.nSourceCount++];
        entry = one.p->sources[0];
        // The protocol found by sourceOf is replaced by 0, yet its lookup still decides whether
        // the row is used, because an unsupported maker makes sourceOf fail.
        entry.nProtocol = 0;
        entry.nDwellSecs = row.playTime;
    }
    for (int w = 0; w < DecoderPollingPlan::kMaxWindows; ++w) {
        const DecoderWndBindInfo &window = plan->windows[w];
        for (int s = 0; s < DecoderBlocks::boundedCount(window); ++s) {
            // The scratch block is emptied for each entry, and the window number changes from the
            // plan's count from 0 to the grid's count from 1.
            one.clear();
            one.p->nWindowNo = w + 1;
            one.p->nSourceCount = 1;
            one.p->sources[0] = window.sources[s];
            m_grid->addWindowSource(*one.p);
        }
    }
    showGrid();
    // The copy is made before the plan is passed to DecoderStartPolling, because
    // onSlotResumePollingFunc needs it to start the same polling again.
    setPollingDataEx(*plan);
    CCommon *common = CCommon::instance();
    // The order is stop, split, start: old playback ends and the windows are divided before the
    // plan that refers to them runs. Resuming repeats the same order.
    common->DecoderStopAll(m_decoding.deviceid);
    common->DecoderSetSplit(1, plan->nWindowCount, m_decoding.deviceid, false);
    common->DecoderStartPolling(plan, m_decoding.deviceid);
    m_pollingPaused = false;
    emit signalPollingState(true, true);
}

void VirtualScreen::dropDevice(const TreeNodeData &node)
{
    if (m_decoding.deviceid <= 0 || (isTvWallMaster() && (m_masterId <= 0 || m_screenId.isEmpty()))) {
        ZMessageBox::showMessage(tr("Please bind a decoder first!"), ZMessageBox::Ok);
        return;
    }
    const int number = m_grid->selectedIndex();
    if (number < 1 || number > kMaxTileIndex || m_grid->windowCount() <= 0) {
        ZMessageBox::showMessage(tr("Unable operate this window!"), ZMessageBox::Ok);
        return;
    }
    WipedBind one;
    if (!one.p)
        return;
    if (node.nType == 0) {
        // A group replaces the list of the tile, while a single channel below is added without
        // clearing the tile here.
        m_grid->clearWindowSources(number);
        GroupDBInfo group;
        CDevManager *devices = CDevManager::instance();
        if (!devices || !devices->GetGroup(node.nGroupId, &group))
            return;
        QList<ChannelDBInfo> channels;
        group.channels(0, 1, channels);
        // Only channels that the grid accepted are counted, so a channel with an unknown device
        // takes no place in the limited list.
        int added = 0;
        for (const ChannelDBInfo &c : qAsConst(channels)) {
            if (added >= DecoderWndBindInfo::kMaxSources)
                break;
            if (sourceOf(c.myDevice, c.waynum, false, *one.p, number) && m_grid->addWindowSource(*one.p))
                ++added;
        }
    } else if (sourceOf(node.nDevId, node.nWayNum, false, *one.p, number)) {
        m_grid->addWindowSource(*one.p);
    }
    if (const DecoderWndBindInfo *bind = m_grid->windowBind(number))
        m_grid->updateLayoutSources(*bind);
    sendTileSources(number, false);
    m_selectedFree = nullptr;
    emit signalUpdateBindTable();
}

// Plays a double-clicked channel on the selected tile. Unlike a drop it uses the protocol lookup
// for single channels, reports an unknown device to the user, and asks a TV-wall master to keep
// the stream.
void VirtualScreen::playVideo(PLAYDATA data)
{
    if (m_masterId <= 0 || m_screenId.isEmpty()) {
        ZMessageBox::showMessage(tr("Please bind a decoder first!"), ZMessageBox::Ok);
        return;
    }
    if (m_grid->windowCount() <= 0 || m_grid->tileCount() <= 0) {
        ZMessageBox::showMessage(tr("Please split window first!"), ZMessageBox::Ok);
        return;
    }
    const int number = m_grid->selectedIndex();
    if (number > kMaxTileIndex) {
        ZMessageBox::showMessage(tr("Unable operate this window!"), ZMessageBox::Ok);
        return;
    }
    WipedBind one;
    if (!one.p)
        return;
    if (!sourceOf(data.nDevId, data.nWayNum, true, *one.p, number)) {
        ZMessageBox::showMessage(tr("Unknow device!"), ZMessageBox::Ok);
        return;
    }
    m_grid->addWindowSource(*one.p);
    NvdDataManager *decoders = NvdDataManager::instance();
    // The tile already shows the source at this point; the decoder is only contacted if its cached
    // information lists this screen.
    const NvdDataItem *info = decoders ? decoders->findVirtualInfo(QString::number(m_masterId)) : nullptr;
    if (!info || !info->data || DecoderVirtualInfo(info->data).indexOf(m_screenId) < 0)
        return;
    if (isTvWallMaster()) {
        sendTileSources(number, true);
    } else if (m_device.devstyle.startsWith(DeviceModels::kXdr5520)) {
        if (CCommon *common = CCommon::instance())
            common->DecoderStopWindow(m_screenNumber, number, m_decoding.deviceid);
    }
}

void VirtualScreen::onSlotMenuStopAllPlayingFunc()
{
    CCommon *common = CCommon::instance();
    if (common && isTvWallMaster()) {
        auto *layout = DecoderBlocks::newBlock<DecoderScreenLayout>();
        if (layout) {
            // The current layout is sent back with its sources blanked, so the windows keep their
            // places and sizes and only the playback ends.
            getScreenLayout(layout);
            for (int i = 0; i < DecoderBlocks::boundedCount(*layout); ++i)
                explicit_bzero(&layout->windows[i].sources, sizeof(DecoderWindowSources));
            common->DecoderScreenPlay(1, layout, m_screenId, QString::number(m_masterId), tag(), 0);
        }
        resyncLater();
    } else if (common && isStandAlone() && m_decoding.deviceid > 0) {
        common->DecoderStopAll(m_decoding.deviceid);
        resyncLater();
    }
    emit signalUpdateBindTable();
    m_grid->clearWindowSources(0);
    m_pollingPaused = false;
    // A pending resume would otherwise start the polling again after the user stopped it. Clearing
    // the pause flag as well makes a late call to onSlotResumePollingFunc return at once.
    m_resumeTimer.stop();
    emit signalPollingState(false, true);
}

// A selected free window takes precedence over the grid tile. Its sources are cleared locally even
// if the decoder has no such window yet, in which case no command is sent.
void VirtualScreen::onSlotMenuStopCurrPlayingFunc()
{
    int number = 0;
    if (m_selectedFree) {
        m_selectedFree->clearSources();
        // A window the decoder has not opened yet plays nothing there.
        number = m_selectedFree->getWindowId() > 0 ? DecoderBlocks::windowNumberOf(m_selectedFree->getWindowId()) : 0;
        if (number <= 0) {
            emit signalUpdateBindTable();
            return;
        }
    } else {
        number = m_grid->selectedIndex();
        m_grid->clearWindowSources(number);
    }
    CCommon *common = CCommon::instance();
    if (common && isTvWallMaster()) {
        // No sources are put into this block before it is sent, which is what ends playback in the
        // window.
        auto *sources = DecoderBlocks::newBlock<DecoderWindowSources>();
        if (sources)
            common->DecoderWindowPlay(1, number, sources, m_screenId, QString::number(m_masterId), tag(), 0);
    } else if (common && isStandAlone() && m_decoding.deviceid > 0) {
        common->DecoderStopWindow(1, number - 1, m_decoding.deviceid);
    }
    emit signalUpdateBindTable();
}

void VirtualScreen::onSlotMenuSetAsAlarmWindFunc()
{
    m_grid->setSelectedAlarmWindow(true);
}
