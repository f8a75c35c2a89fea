// The page itself: its virtual screens laid out like the chosen wall, the
// selection, window splits, the free-window mode, saving the wall as plan
// views and device changes.
#include "TvWallViewScreen.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DecoderBlocks.h"
#include "DecoderScreenLayout.h"
#include "FreeOpenWidget.h"
#include "DecoderWndBindInfo.h"
#include "DecodingDBInfo.h"
#include "PoorCtrBar.h"
#include "RequesterTags.h"
#include "TvWallLog.h"
#include "TvWallManage.h"
#include "TvwallWndManager.h"
#include "VirtualScreen.h"
#include "VirtualScreenDBInfo.h"
#include "ZMessageBox.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QVBoxLayout>

#include <cstring>
#include <string.h>

namespace {
// The constructor builds this many screens in advance; layOutWall later adds or drops screens to
// fit the wall.
constexpr int kFirstScreens = 4;
// The limit holds for each side on its own, so a wall has at most 8 x 8 = 64 screens, and 9 x 2 is
// refused although it has only 18.
constexpr int kMaxWallSide = 8;
// The most windows one screen may be split into on a wall without a master: 6 x 6 = 36 still
// passes, 6 x 7 = 42 is refused.
constexpr int kMaxStandAloneSplit = 36;

// A wall with a zero side would make layOutWall drop every screen, but the page relies on
// m_screens.first() existing whenever it switches walls.
bool isUsable(const TvWallDBInfo &wall)
{
    return wall.id > 0 && wall.row > 0 && wall.col > 0 && wall.tvsize > 0;
}
}

// The screen grid has no parent until addLayout hands it to m_mainLayout. The screens and the bar
// are children of the page, so Qt deletes them with it.
TvWallViewScreen::TvWallViewScreen(QWidget *parent)
    : QWidget(parent)
    , m_mainLayout(new QVBoxLayout(this))
    , m_screenGrid(new QGridLayout)
    , m_bar(new PoorCtrBar(this))
{
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_screenGrid->setContentsMargins(0, 0, 0, 0);
    m_screenGrid->setSpacing(1);
    m_mainLayout->addLayout(m_screenGrid, 1);
    // Screen number n is stored at index n - 1, which selectedScreen relies on. The mutex covers
    // only the append, since newScreen does not touch the list.
    for (int n = 1; n <= kFirstScreens; ++n) {
        VirtualScreen *screen = newScreen(n);
        QMutexLocker lock(&m_screensMutex);
        m_screens.append(screen);
    }
    // Only the first screen goes into the grid; the others stay hidden until a wall needs them.
    m_screenGrid->addWidget(m_screens.first(), 0, 0);
    m_screens.first()->show();

    m_bar->setFixedHeight(kBarHeight);
    m_mainLayout->addWidget(m_bar);
    connect(m_bar, &PoorCtrBar::signalChangeTvwall, this, &TvWallViewScreen::onSlotSwitchToTvwallFunc);
    connect(m_bar, &PoorCtrBar::signalSplitNum, this, &TvWallViewScreen::onSlotSplitWindowNumFunc);
    connect(m_bar, &PoorCtrBar::signalOpen, this, &TvWallViewScreen::onSlotEnableFreeWindowFunc);
    connect(m_bar, &PoorCtrBar::signalSync, this, &TvWallViewScreen::onSlotSyncButtonFunc);
    connect(m_bar, &PoorCtrBar::signalSave, this, &TvWallViewScreen::onSlotSaveViewFunc);
    connect(m_bar, &PoorCtrBar::signalPolling, this, &TvWallViewScreen::onSlotPollingActionFunc);
    connect(m_bar, &PoorCtrBar::signalBack, this, &TvWallViewScreen::signalBack);
    connect(m_bar, &PoorCtrBar::signalClear, this, &TvWallViewScreen::onSlotClearSceneDataFunc);
    // Stop acts on the selected screen alone, while Clear goes through the screens on the page
    // that are not hidden.
    connect(m_bar, &PoorCtrBar::signalStop, this, &TvWallViewScreen::onSlotSendToDeviceFunc);
    connect(m_bar, &PoorCtrBar::signalSwitchDetail, this, &TvWallViewScreen::signalSwitchDetail);
    if (CDevManager *devices = CDevManager::instance())
        connect(devices, &CDevManager::signalDeviceChange, this, &TvWallViewScreen::resetData);
    if (CCommon *common = CCommon::instance()) {
        connect(common, &CCommon::signalDeviceNotice, this, &TvWallViewScreen::onSlotReceiveNoticeFunc);
        connect(common, &CCommon::signalTvWallEnable, this, &TvWallViewScreen::onSlotRefreshTvWallStatusFunc);
        connect(common, &CCommon::signalRecyncScene, this, &TvWallViewScreen::onSlotRecyncSceneFunc);
    }
    // One-shot: layOutWall starts it for a wall with a master, and a switch to another wall before
    // it fires stops it.
    m_delayedSync.setSingleShot(true);
    m_delayedSync.setInterval(kDelayedSyncMs);
    connect(&m_delayedSync, &QTimer::timeout, this, &TvWallViewScreen::onSlotDelayRecyncSceneFunc);
}

// Spare layouts are plain blocks that Qt knows nothing of, so they are wiped and freed by hand.
// Blocks travelling with a request are not in this list.
TvWallViewScreen::~TvWallViewScreen()
{
    m_delayedSync.stop();
    for (DecoderScreenLayout *block : qAsConst(m_spareLayouts))
        DecoderBlocks::wipeAndFree(block);
}

// The block belongs to the caller, who must either pass it on with a DecoderScreenPlay request or
// give it to returnLayoutBlock. Callers check for null.
DecoderScreenLayout *TvWallViewScreen::layoutBlock()
{
    return m_spareLayouts.isEmpty() ? DecoderBlocks::newBlock<DecoderScreenLayout>() : m_spareLayouts.takeLast();
}

void TvWallViewScreen::returnLayoutBlock(DecoderScreenLayout *block)
{
    if (!block)
        return;
    // At most one spare is kept per screen: with four screens and four spares, a fifth block
    // coming back is freed instead.
    if (m_spareLayouts.size() >= m_screens.size()) {
        DecoderBlocks::wipeAndFree(block);
        return;
    }
    // layoutBlock promises zeroed blocks, and clearScreenOnDecoder sends one unchanged as an empty
    // layout, so a spare must not keep its old windows. Unlike a plain memset, this call is not
    // optimised away.
    explicit_bzero(block, sizeof *block);
    m_spareLayouts.append(block);
}

// Sent with the page's requests and compared with nParam0 of the answers, so that the page takes
// only the answers to its own questions.
int TvWallViewScreen::tag()
{
    return RequesterTags::tagFor(this);
}

// Both queued connections run their slots from the event loop, after the screen's emitting code
// has returned. The number must be one more than the index the caller stores the screen at.
VirtualScreen *TvWallViewScreen::newScreen(int number)
{
    auto *screen = new VirtualScreen(this);
    screen->setScreenNumber(number);
    screen->hide();
    connect(screen, &VirtualScreen::signalSelectedMe, this, &TvWallViewScreen::onSlotSelectedMeFunc,
            Qt::QueuedConnection);
    connect(screen, &VirtualScreen::signalUpdateBindTable, this, &TvWallViewScreen::signalSyncListTable,
            Qt::QueuedConnection);
    connect(screen, &VirtualScreen::signalPollingState, this, &TvWallViewScreen::setPollingState);
    connect(screen, &VirtualScreen::signalSyncVirtualScene, this, &TvWallViewScreen::onSlotRecyncSceneFunc);
    return screen;
}

// The caller must already have taken the screen out of m_screens, because it is deleted at once
// and not through deleteLater.
void TvWallViewScreen::dropScreen(VirtualScreen *screen)
{
    screen->disconnect(this);
    m_screenGrid->removeWidget(screen);
    delete screen;
}

// Returns a copy, so callers can walk the list without holding the lock. The mutex is not
// recursive: calling this while holding m_screensMutex would deadlock.
QList<VirtualScreen *> TvWallViewScreen::screens()
{
    QMutexLocker lock(&m_screensMutex);
    return m_screens;
}

// Takes no lock, so it may be called with m_screensMutex held. The selection counts from 1: number
// 3 means index 2, and a number beyond the list gives null.
VirtualScreen *TvWallViewScreen::selectedScreen() const
{
    return m_selected >= 1 && m_selected <= m_screens.size() ? m_screens.at(m_selected - 1) : nullptr;
}

// A null screen is not refused, so callers that need a screen must test for one themselves.
bool TvWallViewScreen::refusedWhileSplitting(VirtualScreen *screen)
{
    if (!screen || !screen->isSplitting())
        return false;
    ZMessageBox::showMessage(tr("window splitting..."), ZMessageBox::Ok, QString(), kSplittingMessageMs);
    return true;
}

void TvWallViewScreen::setWorkspaceState(int state)
{
    m_workspaceState = state;
    // Runs each time state 1 is set, even if it was 1 before, so the wall is cleared and laid out
    // anew. With other states the page stays as it is, but splitting and clearing do nothing.
    if (state == 1)
        onSlotSwitchToTvwallFunc(m_bar->tvWallIdAt(0));
}

void TvWallViewScreen::onSlotRefreshTvWallStatusFunc()
{
    m_bar->refreshTvWallChoice();
}

void TvWallViewScreen::getSelectedScreenBind(DecoderWndBindInfo *out) const
{
    if (VirtualScreen *screen = selectedScreen())
        screen->getSelectedWindowBind(out);
}

void TvWallViewScreen::setPollingState(bool polling, bool fromScreen)
{
    m_bar->setPollingState(polling);
    // A state reported by the screen itself is only shown on the bar and not sent back to that
    // screen.
    if (!polling && !fromScreen) {
        if (VirtualScreen *screen = selectedScreen())
            screen->clearPollingPause(false);
    }
}

// --- showing a wall -----------------------------------------------------------------

void TvWallViewScreen::onSlotSwitchToTvwallFunc(int id)
{
    // The id decides between three pages: above kLastTvWallId a sub-station on one screen, a
    // usable stored wall through layOutWall, and the empty page for the rest. The old scene is
    // removed first, so each starts from hidden, unbound screens outside the grid.
    m_bar->setEnabled(true);
    if (refusedWhileSplitting(selectedScreen())) {
        // The choice keeps naming the wall that stays on the page.
        const QSignalBlocker quiet(m_bar);
        // With its signals blocked, the bar can go back to the old wall without calling this slot
        // again.
        m_bar->switchToTvwall(m_wall.id);
        return;
    }
    // A sync still pending from the former wall would otherwise fire on the new one.
    m_delayedSync.stop();
    m_gridItems.clear();
    // All screens are reset, not only the shown ones. They must leave the grid too, because saving
    // and clearing go by the number of items in it.
    for (VirtualScreen *screen : screens()) {
        screen->clearScene();
        screen->unbindDecoder();
        screen->setPollingState(false);
        screen->hide();
        m_screenGrid->removeWidget(screen);
    }
    m_selectionFrame = QRect(0, 0, -1, -1);
    // Number 1 exists on every page, however many screens the next wall drops.
    m_selected = 1;
    update();

    if (id > kLastTvWallId) {
        // A sub-station: one screen bound to it, and no wall of a master.
        m_wall = TvWallDBInfo();
        m_shownCount = 1;
        VirtualScreen *screen = m_screens.first();
        m_screenGrid->addWidget(screen, 0, 0);
        screen->show();
        DecodingDBInfo station;
        // A sub-station's id serves directly as the decoder id of the screen's binding.
        station.deviceid = id;
        station.screen = 1;
        station.row = 0;
        station.col = 0;
        screen->bindDecoding(station);
        return;
    }
    TvWallDBInfo wall;
    TvWallManage *store = TvWallManage::instance();
    // An id that is zero or negative, not found, or stored without usable sides ends on the empty
    // page.
    if (id > 0 && store && store->getTvWallById(id, &wall) && isUsable(wall)) {
        layOutWall(wall);
        return;
    }
    showEmptyPage();
}

void TvWallViewScreen::showEmptyPage()
{
    // Nothing of the wall shown before may answer for this page any more.
    m_wall = TvWallDBInfo();
    m_shownCount = 1;
    // The selection frame is drawn one pixel left of and above the screen; the margin keeps that
    // pixel inside the page.
    m_screenGrid->setContentsMargins(1, 1, 1, 1);
    m_screenGrid->setSpacing(1);
    VirtualScreen *screen = m_screens.first();
    m_screenGrid->addWidget(screen, 0, 0, 1, 1);
    screen->show();
}

// Expects a usable wall and a page already emptied by onSlotSwitchToTvwallFunc. It first brings
// the number of screens in line, then binds them, and last places them: in plain order without a
// master, by the stored grid items with one.
void TvWallViewScreen::layOutWall(const TvWallDBInfo &wall)
{
    // No wall the wizard stores is larger: a damaged row would have the page
    // build a screen per cell of it first.
    if (wall.row > kMaxWallSide || wall.col > kMaxWallSide) {
        qCWarning(lcTvWall, "TvWallViewScreen: TvWall %d stores %d x %d cells, more than %d x %d; no screen shown", wall.id,
                 wall.row, wall.col, kMaxWallSide, kMaxWallSide);
        // The page still names this wall, but a count of 0 keeps paintEvent from drawing a
        // selection frame. The existing screens remain in the list, hidden, for the next switch.
        m_wall = wall;
        m_rows = wall.row;
        m_cols = wall.col;
        m_shownCount = 0;
        return;
    }
    m_wall = wall;
    m_rows = wall.row;
    m_cols = wall.col;
    m_shownCount = m_rows * m_cols;
    {
        // Screens are added and dropped at the end only, so number and index stay in step: going
        // from 4 screens to a 2 x 3 wall adds 5 and 6, and a 1 x 2 wall after that drops 6 down to
        // 3. Neither newScreen nor dropScreen takes the lock itself.
        QMutexLocker lock(&m_screensMutex);
        while (m_screens.size() < m_shownCount)
            m_screens.append(newScreen(m_screens.size() + 1));
        while (m_screens.size() > m_shownCount)
            dropScreen(m_screens.takeLast());
    }
    for (VirtualScreen *screen : qAsConst(m_screens)) {
        screen->hide();
        screen->setMasterDecoderId(wall.master);
        // An empty binding comes first, so a screen without a stored record does not stay bound to
        // a decoder of the former wall.
        screen->bindDecoding(DecodingDBInfo());
    }
    TvWallManage *store = TvWallManage::instance();
    QList<DecodingDBInfo> bindings;
    store->getDecodingList(wall.id, bindings);
    for (const DecodingDBInfo &binding : qAsConst(bindings)) {
        for (VirtualScreen *screen : qAsConst(m_screens)) {
            // Records whose number fits no screen of this wall are skipped; of two records for one
            // screen, the later replaces the earlier.
            if (screen->screenNumber() == binding.screen) {
                screen->bindDecoding(binding);
                break;
            }
        }
    }
    if (wall.master <= 0) {
        // m_cols is the divisor below and must not be zero.
        if (m_rows < 1 || m_rows > kMaxWallSide || m_cols < 1 || m_cols > kMaxWallSide)
            return;
        for (int i = 0; i < m_screens.size(); ++i) {
            // Fills the grid row by row: on a 2 x 3 wall, index 4 goes to row 4 / 3 = 1 and column
            // 4 % 3 = 1.
            m_screenGrid->addWidget(m_screens.at(i), i / m_cols, i % m_cols);
            m_screens.at(i)->show();
        }
        // Leaves without starting the delayed sync, which asks the master by screen id; ids are
        // assigned only further down.
        return;
    }
    QList<VirtualScreenDBInfo> rows;
    store->getVirtualScreenList(wall.id, rows);
    GridItemDBInfo *items = nullptr;
    int count = 0;
    store->queryGridItems(wall.id, &items, &count);
    // The array belongs to the store's allocator, so the items are copied before releaseArray
    // takes it back.
    for (int i = 0; i < count; ++i)
        m_gridItems.append(items[i]);
    TvWallManage::releaseArray(items, count);
    for (const GridItemDBInfo &item : qAsConst(m_gridItems)) {
        // indxx counts from 0 and picks the screen directly, unlike the screen numbers in the
        // bindings.
        if (item.indxx < 0 || item.indxx >= m_screens.size())
            continue;
        // Comparing the span with the space left avoids adding two stored numbers, which could
        // overflow. On a wall of 3 rows, an item at row 2 has one row left, so a span of 2 is left
        // out.
        if (item.row < 0 || item.col < 0 || item.rowSpan < 1 || item.colSpan < 1 || item.rowSpan > m_rows - item.row
            || item.colSpan > m_cols - item.col) {
            qCWarning(lcTvWall, "TvWallViewScreen: TvWall %d grid item %d at %d,%d spanning %d x %d lies outside its %d x %d "
                     "cells; left out",
                     wall.id, item.id, item.row, item.col, item.rowSpan, item.colSpan, m_rows, m_cols);
            continue;
        }
        VirtualScreen *screen = m_screens.at(item.indxx);
        // A screen that is not shown still gets its grid cells and its decoder screen.
        screen->setVisible(item.show > 0);
        m_screenGrid->addWidget(screen, item.row, item.col, item.rowSpan, item.colSpan);
        // The id may fill the whole field without a closing zero, so its length is limited to the
        // field.
        const QByteArray itemId(item.screenID, int(qstrnlen(item.screenID, sizeof item.screenID)));
        for (const VirtualScreenDBInfo &row : qAsConst(rows)) {
            const QByteArray rowId(row.screenID, int(qstrnlen(row.screenID, sizeof row.screenID)));
            // The id alone is not enough; the row must also belong to the same tvSN.
            if (rowId == itemId && row.tvSN == item.tvSN)
                screen->setDecoderScreen(row.tvSN, QString::fromLocal8Bit(rowId), row.left, row.top, row.right,
                                         row.bottom);
        }
    }
    // The windows themselves are asked for a second later, once the ids above are in place.
    m_delayedSync.start();
}

// --- selection and painting -----------------------------------------------------

void TvWallViewScreen::selectScreen(VirtualScreen *chosen)
{
    // Goes through all screens, so at most one stays marked. With null, every mark is removed but
    // m_selected keeps its number.
    for (VirtualScreen *screen : qAsConst(m_screens)) {
        if (screen == chosen) {
            m_selected = m_screens.indexOf(screen) + 1;
            m_selectionFrame = screen->geometry().adjusted(-1, -1, 0, 0);
            screen->setSelected(true);
        } else {
            screen->setSelected(false);
        }
    }
}

void TvWallViewScreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return;
    VirtualScreen *hit = nullptr;
    for (VirtualScreen *screen : qAsConst(m_screens)) {
        // Screens are tested by their place in the page, and hidden ones are passed over because
        // they can keep an old geometry.
        if (screen->isVisible() && screen->geometry().contains(event->pos())) {
            hit = screen;
            break;
        }
    }
    selectScreen(hit);
    // Without a screen id there is nothing to ask the master about.
    if (hit && !hit->screenId().isEmpty())
        queryPollingState(hit, QString::number(m_wall.master), 0);
    update();
}

void TvWallViewScreen::mouseReleaseEvent(QMouseEvent *event)
{
    Q_UNUSED(event)
    VirtualScreen *screen = selectedScreen();
    if (screen && !screen->screenId().isEmpty())
        queryPollingState(screen, QString::number(m_wall.master), 0);
}

void TvWallViewScreen::onSlotSelectedMeFunc()
{
    auto *screen = qobject_cast<VirtualScreen *>(sender());
    // The signal comes queued, so the wall may have been switched since it was sent; only a screen
    // still on the list can be selected.
    if (!screen || !m_screens.contains(screen))
        return;
    selectScreen(screen);
    update();
    emit signalSyncListTable();
}

void TvWallViewScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(107, 107, 107));
    if (m_bar->isVisible())
        painter.fillRect(QRect(0, height() - m_bar->height(), m_bar->width(), m_bar->height()), QColor(67, 67, 67));
    VirtualScreen *screen = selectedScreen();
    // Worked out on every paint, since the layout moves screens without telling the page. The
    // frame is left out when the selected number exceeds the shown count, as with a refused wall,
    // where that count is 0.
    m_selectionFrame = screen && m_selected <= m_shownCount ? screen->geometry().adjusted(-1, -1, 0, 0)
                                                             : QRect(0, 0, -1, -1);
    painter.setPen(QPen(QColor(38, 196, 234), 1));
    painter.setBrush(Qt::NoBrush);
    if (m_selectionFrame.isValid())
        painter.drawRect(m_selectionFrame);
}

// --- splits, free windows and playing ------------------------------------------

void TvWallViewScreen::onSlotSplitWindowNumFunc(int rows, int cols)
{
    // Without a master the decoder is told only the number of windows; with one, the page works
    // out the whole new layout and sends it for the screen id.
    VirtualScreen *screen = selectedScreen();
    if (!screen || refusedWhileSplitting(screen) || m_workspaceState != 1)
        return;
    screen->setPollingState(false);
    const DecodingDBInfo decoding = screen->getDecodingInfo();
    if (decoding.deviceid <= 0) {
        ZMessageBox::showMessage(tr("Unbound Decoder"), ZMessageBox::Ok);
        return;
    }
    const int windows = rows * cols;
    if (m_wall.master <= 0) {
        if (windows > kMaxStandAloneSplit) {
            ZMessageBox::showMessage(tr("window split failed!!!"), ZMessageBox::Ok);
            return;
        }
        // Set before the request goes out. Until an answer or the sync button clears it, further
        // splits, wall switches and saving are refused.
        screen->setSplitting(true);
        if (CCommon *common = CCommon::instance())
            common->DecoderSetSplit(1, windows, decoding.deviceid, false);
        screen->bindDecoding(decoding);
        return;
    }
    screen->setGrid(rows, cols);
    DecoderScreenLayout *old = layoutBlock();
    if (!old)
        return;
    // The screen's present windows are the starting point that splitLayout works from, so they are
    // read before the new layout is made.
    screen->getScreenLayout(old);
    const QString screenId = screen->screenId();
    if (screenId.isEmpty()) {
        returnLayoutBlock(old);
        return;
    }
    VirtualScreenDBInfo row;
    // The stored record supplies the four edges of the screen inside which the split is made.
    if (TvWallManage *store = TvWallManage::instance())
        store->queryVirtualScreen(m_wall.id, screenId, &row);
    DecoderScreenLayout *layout = layoutBlock();
    if (!layout) {
        returnLayoutBlock(old);
        ZMessageBox::showMessage(tr("window split failed!!!"), ZMessageBox::Ok);
        return;
    }
    DecoderBlocks::splitLayout(*old, rows, cols, DecoderRect{row.left, row.top, row.right, row.bottom}, *layout);
    returnLayoutBlock(old);
    screen->setSplitting(true);
    // The layout leaves with the request and comes back in the answer, where onLayoutAnswer
    // returns it. Only when there is nobody to send it to is it returned here.
    if (CCommon *common = CCommon::instance())
        common->DecoderScreenPlay(1, layout, screenId, QString::number(m_wall.master), tag(), 0);
    else
        returnLayoutBlock(layout);
}

void TvWallViewScreen::onSlotEnableFreeWindowFunc()
{
    if (m_wall.master <= 0) {
        ZMessageBox::showMessage(tr("not support opening window!"), ZMessageBox::Ok);
        return;
    }
    VirtualScreen *screen = selectedScreen();
    if (!screen)
        return;
    if (screen->getDecodingInfo().deviceid <= 0) {
        ZMessageBox::showMessage(tr("Unbound Decoder!"), ZMessageBox::Ok);
        return;
    }
    if (refusedWhileSplitting(screen))
        return;
    // Toggles, so the same button both enters and leaves the mode.
    screen->toggleFreeOpenMode();
}

void TvWallViewScreen::onSlotDoubleClickedPlayVideoFunc(PLAYDATA data)
{
    if (VirtualScreen *screen = selectedScreen())
        screen->playVideo(data);
}

void TvWallViewScreen::onSlotSyncButtonFunc()
{
    // Gives the operator a way out when a split was never answered and the flag would go on
    // refusing everything.
    if (VirtualScreen *screen = selectedScreen())
        screen->setSplitting(false);
    onSlotRecyncSceneFunc();
}

// --- saving as plan views -----------------------------------------------------------

void TvWallViewScreen::onSlotSaveViewFunc()
{
    if (refusedWhileSplitting(selectedScreen()))
        return;
    CCommon *common = CCommon::instance();
    const int next = common ? common->NewPlanViewId() : 1;
    // The number is padded to five digits: 7 gives "View Plan_00007". Nothing is stored yet; that
    // happens once the name comes back to onSlotAddPlanViewFunc.
    emit signalAskViewName(tr("View Plan_") + QStringLiteral("%1").arg(next, 5, 10, QLatin1Char('0')));
}

void TvWallViewScreen::onSlotAddPlanViewFunc(const QString &name)
{
    if (name.isEmpty()) {
        ZMessageBox::showMessage(tr("The view name can't be empty,\n please input again!"), ZMessageBox::Ok);
        return;
    }
    // Each screen's view is stored under name_k: every one of those names
    // must be free, not only the name typed.
    QList<VirtualScreen *> bound;
    // Takes the screens from the grid, not from m_screens, so spare screens outside the page are
    // not saved.
    for (int i = 0; i < m_screenGrid->count(); ++i) {
        auto *screen = qobject_cast<VirtualScreen *>(m_screenGrid->itemAt(i)->widget());
        if (screen && screen->getDecodingInfo().deviceid > 0)
            bound.append(screen);
    }
    CCommon *common = CCommon::instance();
    bool taken = common && common->FindPlanViewByName(name, nullptr);
    // For "Hall" with two bound screens, "Hall", "Hall_1" and "Hall_2" are tested, and the search
    // ends at the first one taken.
    for (int k = 1; !taken && common && k <= bound.size(); ++k)
        taken = common->FindPlanViewByName(viewNameOf(name, k), nullptr);
    if (taken) {
        ZMessageBox::showMessage(tr("The view name is repeated,\n please input again!"), ZMessageBox::Ok);
        return;
    }
    QStringList saved;
    // k counts bound screens, not screen numbers: if only screens 1 and 4 are bound, their views
    // end in _1 and _2.
    for (int k = 1; k <= bound.size(); ++k) {
        const QString full = viewNameOf(name, k);
        const int id = bound.at(k - 1)->addNewPlanViewSlot(full);
        // A negative id stops the saving, and the views stored before it remain. Zero adds nothing
        // to the list shown at the end and goes on with the next screen.
        if (id < 0) {
            ZMessageBox::showMessage(tr("The view %1 could not be saved.").arg(full), ZMessageBox::Ok);
            return;
        }
        if (id > 0)
            saved.append(full);
    }
    if (!saved.isEmpty())
        ZMessageBox::showMessage(tr("Saved as plan views: %1").arg(saved.join(QStringLiteral(", "))),
                                 ZMessageBox::Ok);
}

QString TvWallViewScreen::viewNameOf(const QString &name, int k)
{
    return name + QLatin1Char('_') + QString::number(k);
}

// --- device changes -----------------------------------------------------------------

void TvWallViewScreen::resetData(int deviceid, int state)
{
    // Every reported change counts, whatever its state. Each screen on that device loses its scene
    // and binding; layOutWall binds it again when the wall is next shown.
    Q_UNUSED(state)
    for (VirtualScreen *screen : screens()) {
        if (screen->getDecodingInfo().deviceid == deviceid) {
            screen->clearScene();
            screen->unbindDecoder();
        }
    }
}
