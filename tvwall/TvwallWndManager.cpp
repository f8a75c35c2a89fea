/*
 * Lays out the tiles of one decoder screen, fills them from a stored screen layout, and turns
 * their sources back into a layout or a saved plan view. setWindowCount and setGrid compute a list
 * of placements and hand it to regrid, which makes or deletes tiles to match. setScreenLayout
 * takes the incoming layout into m_layout, picks the split from it and then refills the tiles.
 * Sources thus live twice, in m_layout and in each tile's bind block, and changing one copy does
 * not change the other. Window numbers count from 1, while m_tiles and nWindowId count from 0.
 */
#include "TvwallWndManager.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelBindDBInfo.h"
#include "DecoderBlocks.h"
#include "DeviceDBInfo.h"
#include "DeviceModels.h"
#include "PlanViewDBInfo.h"
#include "PlanViewDatabase.h"
#include "PlanViewScreenDBInfo.h"
#include "TvWallLog.h"
#include "TvwallSingleWnd.h"

#include <QDebug>
#include <QGridLayout>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QTextCodec>

#include <cstring>
#include <string.h>

namespace {
constexpr int kFirstTiles = 4;
constexpr int kMaxGridWindowNumber = 1023;
}

TvwallWndManager::TvwallWndManager(QWidget *parent)
    : QWidget(parent)
    , m_grid(new QGridLayout(this))
{
    qRegisterMetaType<TvwallSingleWnd *>("TvwallSingleWnd*");
    setAttribute(Qt::WA_OpaquePaintEvent);
    m_grid->setContentsMargins(0, 0, 0, 0);
    m_grid->setSpacing(1);
    // These tiles start hidden and outside the grid layout; regrid later reuses them and shows
    // them.
    for (int i = 0; i < kFirstTiles; ++i) {
        TvwallSingleWnd *t = newTile();
        t->hide();
        m_tiles.append(t);
    }
    if (CCommon *common = CCommon::instance())
        connect(this, &TvwallWndManager::addNewViewSuccessSignal, common, &CCommon::addNewViewSuccessSignal);
}

TvwallWndManager::~TvwallWndManager()
{
    DecoderBlocks::wipeAndFree(m_layout);
}

// The block is large (every window of a decoder screen) and zero-filled when
// made: it is made when a layout is first stored or asked for, not for every
// screen of a wall that may never be bound.
DecoderScreenLayout *TvwallWndManager::screenLayout() const
{
    if (!m_layout)
        m_layout = DecoderBlocks::newBlock<DecoderScreenLayout>();
    return m_layout;
}

int TvwallWndManager::layoutCount() const
{
    // Answers 0 for a layout not made yet, so loops over m_layout need no null check and do not
    // make the block.
    return m_layout ? DecoderBlocks::boundedCount(*m_layout) : 0;
}

TvwallSingleWnd *TvwallWndManager::newTile()
{
    auto *t = new TvwallSingleWnd(this);
    connect(t, &TvwallSingleWnd::signalDoubleClick, this, &TvwallWndManager::onSlotSetFullScreenFunc);
    return t;
}

// Rounds up to the next split on offer: 5 gives 6 and 10 gives 16. Zero and negative numbers give
// 1, and anything above 49 gives 64, so windows past the 64th get no tile.
int TvwallWndManager::roundedWindowCount(int n)
{
    if (n <= 1)
        return 1;
    if (n <= 4)
        return 4;
    if (n <= 6)
        return 6;
    if (n <= 8)
        return 8;
    if (n == 9)
        return 9;
    if (n <= 16)
        return 16;
    if (n <= 25)
        return 25;
    if (n <= 36)
        return 36;
    if (n <= 49)
        return 49;
    return 64;
}

QList<TvwallWndManager::Placement> TvwallWndManager::placements(int windowCount, int *rows, int *columns)
{
    QList<Placement> out;
    if (windowCount == 6 || windowCount == 8) {
        // One large tile in the top left corner, the others around it.
        const int side = windowCount == 6 ? 3 : 4;
        *rows = *columns = side;
        // For 6 windows the side is 3: a 2 by 2 tile in the corner, 2 tiles down the right column
        // and 3 along the bottom row. For 8 the side is 4, with 1 + 3 + 4 tiles. The order of the
        // appends decides the window numbers.
        out.append({0, 0, side - 1, side - 1});
        for (int r = 0; r < side - 1; ++r)
            out.append({r, side - 1, 1, 1});
        for (int c = 0; c < side; ++c)
            out.append({side - 1, c, 1, 1});
        return out;
    }
    // Finds the smallest square that holds all tiles, then fills it row by row: 9 windows give
    // side 3, and index 5 lands in row 1, column 2.
    int side = 1;
    while (side * side < windowCount)
        ++side;
    *rows = *columns = side;
    for (int i = 0; i < windowCount; ++i)
        out.append({i / side, i % side, 1, 1});
    return out;
}

// Windows with ids from kFirstFreeWindowId upward lie outside the grid, so they must not enlarge
// the split.
int TvwallWndManager::countGridWindows(const DecoderScreenLayout &layout)
{
    int n = 0;
    const int count = DecoderBlocks::boundedCount(layout);
    for (int i = 0; i < count; ++i) {
        if (layout.windows[i].nWindowId < DecoderWindowRecord::kFirstFreeWindowId)
            ++n;
    }
    return n;
}

TvwallSingleWnd *TvwallWndManager::tile(int index) const
{
    // Zero, negative and too large numbers give null, and callers rely on this instead of testing
    // the range themselves.
    return index >= 1 && index <= m_tiles.size() ? m_tiles.at(index - 1) : nullptr;
}

int TvwallWndManager::windowIndexAt(const QPoint &point) const
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        if (m_tiles.at(i)->geometry().contains(point))
            return i + 1;
    }
    return -1;
}

DecoderWndBindInfo *TvwallWndManager::windowBind(int index) const
{
    TvwallSingleWnd *t = tile(index);
    return t ? t->bind() : nullptr;
}

void TvwallWndManager::selectWindow(int index)
{
    TvwallSingleWnd *t = tile(index);
    if (!t)
        return;
    m_selected = index;
    // The frame lies one pixel outside the tile, in the gap, because a tile paints over its whole
    // own area. A tile covering x 101 to 200 gets its vertical lines at x 100 and 201.
    m_selectionFrame = t->geometry().adjusted(-1, -1, 0, 0);
    m_selectionShown = true;
    update();
}

void TvwallWndManager::setSelectionVisible(bool shown)
{
    m_selectionShown = shown;
    update();
}

void TvwallWndManager::setSelectedAlarmWindow(bool shown)
{
    if (TvwallSingleWnd *t = tile(m_selected))
        t->onSlotSetAsAlarmWindow(shown);
}

void TvwallWndManager::setDecoderScreen(const QString &screenId, int left, int top, int right, int bottom)
{
    m_screenId = screenId;
    m_decoderRect = QRect(QPoint(left, top), QPoint(right, bottom));
}

void TvwallWndManager::regrid(int rows, int columns, const QList<Placement> &places)
{
    // The same split again (a scene answer for an unchanged screen) keeps the
    // tiles where they are.
    if (!m_fullScreenTile && places == m_places && m_tiles.size() == places.size() && rows == m_rows
        && columns == m_columns) {
        for (TvwallSingleWnd *t : qAsConst(m_tiles))
            t->show();
        update();
        return;
    }
    for (TvwallSingleWnd *t : qAsConst(m_tiles)) {
        t->hide();
        m_grid->removeWidget(t);
    }
    // Tiles are added and dropped at the end, so those that stay keep their number and their
    // sources.
    while (m_tiles.size() < places.size())
        m_tiles.append(newTile());
    while (m_tiles.size() > places.size()) {
        TvwallSingleWnd *t = m_tiles.takeLast();
        t->disconnect(this);
        if (t == m_fullScreenTile)
            m_fullScreenTile = nullptr;
        delete t;
    }
    m_rows = rows;
    m_columns = columns;
    // placeTiles reads m_places by tile index, so the new list has to be stored first and be as
    // long as m_tiles.
    m_places = places;
    placeTiles();
    update();
}

void TvwallWndManager::placeTiles()
{
    for (int i = 0; i < m_tiles.size(); ++i) {
        const Placement &p = m_places.at(i);
        m_grid->addWidget(m_tiles.at(i), p.row, p.column, p.rowSpan, p.columnSpan);
        m_tiles.at(i)->show();
    }
}

void TvwallWndManager::setWindowCount(int n)
{
    if (n <= 0)
        return;
    m_windowCount = roundedWindowCount(n);
    int rows = 1;
    int columns = 1;
    const QList<Placement> places = placements(m_windowCount, &rows, &columns);
    m_fullScreenTile = nullptr;
    regrid(rows, columns, places);
}

// Makes equal cells in row order, without rounding: 2 by 3 gives six tiles of one size, where
// setWindowCount(6) gives one large and five small.
void TvwallWndManager::setGrid(int rows, int columns)
{
    if (rows <= 0 || columns <= 0)
        return;
    QList<Placement> places;
    for (int i = 0; i < rows * columns; ++i)
        places.append({i / columns, i % columns, 1, 1});
    m_windowCount = rows * columns;
    m_fullScreenTile = nullptr;
    regrid(rows, columns, places);
}

bool TvwallWndManager::addWindowSource(const DecoderWndBindInfo &one)
{
    if (one.nWindowNo < 1 || one.nWindowNo > kMaxGridWindowNumber || one.nSourceCount <= 0)
        return false;
    TvwallSingleWnd *t = tile(one.nWindowNo);
    return t && t->addSource(one);
}

// An index that names a tile clears that window; any other index, such as 0, clears them all. The
// layout's copy is cleared along with the tile's, or the next refreshWindowsFromLayout would bring
// the sources back.
void TvwallWndManager::clearWindowSources(int index)
{
    for (TvwallSingleWnd *t : qAsConst(m_tiles))
        t->hide();
    const int count = layoutCount();
    if (TvwallSingleWnd *t = tile(index)) {
        t->clearBind();
        for (int i = 0; i < count; ++i) {
            if (m_layout->windows[i].nWindowId == index - 1)
                explicit_bzero(&m_layout->windows[i].sources, sizeof(DecoderWindowSources));
        }
    } else {
        for (TvwallSingleWnd *each : qAsConst(m_tiles))
            each->clearBind();
        for (int i = 0; i < count; ++i)
            explicit_bzero(&m_layout->windows[i].sources, sizeof(DecoderWindowSources));
    }
    for (TvwallSingleWnd *t : qAsConst(m_tiles))
        t->show();
    update();
}

void TvwallWndManager::setScreenLayout(const DecoderScreenLayout &layout)
{
    QMutexLocker lock(&m_layoutMutex);
    // Old sources go first: addEntry adds to what a tile holds, and tiles that survive regrid keep
    // their lists.
    for (TvwallSingleWnd *t : qAsConst(m_tiles))
        t->clearBind();
    // A caller may pass the very block that screenLayout() returned; then there is nothing to
    // copy. With no block yet the addresses differ, so copyLayout runs and makes one, and m_layout
    // is set from here on.
    if (&layout != m_layout)
        copyLayout(layout);
    const int count = DecoderBlocks::boundedCount(*m_layout);
    for (int i = 0; i < count; ++i) {
        if (m_layout->windows[i].nWindowId >= DecoderWindowRecord::kFirstFreeWindowId)
            m_layout->windows[i].nFreeMark = 1;
    }
    // The split comes before the refill, which looks tiles up by number. With no grid window the
    // count is 0 and the old split stays.
    setWindowCount(countGridWindows(*m_layout));
    // A selection past the new split falls back to window 1. A frame of width -1 is not valid, so
    // paintEvent draws none until a window is selected again.
    if (m_windowCount < m_selected) {
        m_selected = 1;
        m_selectionFrame = QRect(0, 0, -1, -1);
    }
    refreshWindowsFromLayout();
}

void TvwallWndManager::copyLayout(const DecoderScreenLayout &layout)
{
    // Only the windows either layout holds differ from zero: a layout is
    // compact and zero behind its windows.
    screenLayout();
    // Read before nWindowCount is overwritten, since it tells how far the old records reach: 9
    // before and 4 after means that records 4 to 8 are zeroed.
    const int before = layoutCount();
    const int after = DecoderBlocks::boundedCount(layout);
    m_layout->nKind = layout.nKind;
    m_layout->nWindowCount = layout.nWindowCount;
    std::memcpy(static_cast<void *>(m_layout->windows), layout.windows, size_t(after) * sizeof(DecoderWindowRecord));
    if (before > after)
        explicit_bzero(&m_layout->windows[after], size_t(before - after) * sizeof(DecoderWindowRecord));
    std::memcpy(m_layout->reserved, layout.reserved, sizeof layout.reserved);
}

void TvwallWndManager::refreshWindowsFromLayout()
{
    for (TvwallSingleWnd *t : qAsConst(m_tiles))
        t->setText(QString());
    DecoderSourceEntry entry;
    const int count = layoutCount();
    for (int i = 0; i < count; ++i) {
        const DecoderWindowRecord &w = m_layout->windows[i];
        const int number = DecoderBlocks::windowNumberOf(w.nWindowId);
        TvwallSingleWnd *t = number <= kMaxGridWindowNumber ? tile(number) : nullptr;
        if (!t)
            continue;
        // The stored count is bounded before it serves as a loop limit: a negative one adds
        // nothing and a large one stops at kMaxSources.
        const int sources = qBound(0, int(w.sources.nCount), int(DecoderWndBindInfo::kMaxSources));
        for (int s = 0; s < sources; ++s) {
            DecoderBlocks::recordToEntry(w.sources.sources[s], entry);
            t->addEntry(number, entry);
        }
    }
    // The scratch entry still holds the last source it converted, so it is wiped before it goes
    // out of scope.
    explicit_bzero(&entry, sizeof entry);
    for (TvwallSingleWnd *t : qAsConst(m_tiles))
        t->refreshText();
}

void TvwallWndManager::fillScreenLayout(DecoderScreenLayout *buffer) const
{
    if (!buffer)
        return;
    explicit_bzero(buffer, sizeof *buffer);
    for (int i = 0; i < m_tiles.size() && i < DecoderScreenLayout::kMaxWindows; ++i) {
        // nWindowCount was zeroed above, so it serves both as the next free index and as the final
        // count.
        DecoderWindowRecord &w = buffer->windows[buffer->nWindowCount++];
        const DecoderWndBindInfo *bind = m_tiles.at(i)->bind();
        // A tile that never held a source has no window number of its own.
        w.nWindowId = bind->nWindowNo >= 1 ? bind->nWindowNo - 1 : i;
        DecoderBlocks::bindToWindowSources(*bind, w.sources, true);
    }
}

// Writes one window's list back into the stored layout. The first record with a matching id is
// taken, window number 3 matching id 2; a window the layout does not hold is not added.
void TvwallWndManager::updateLayoutSources(const DecoderWndBindInfo &bind)
{
    if (bind.nWindowNo < 1)
        return;
    const int count = layoutCount();
    for (int i = 0; i < count; ++i) {
        DecoderWindowRecord &w = m_layout->windows[i];
        if (w.nWindowId != bind.nWindowNo - 1)
            continue;
        w.nWindowId = bind.nWindowNo - 1;
        DecoderBlocks::bindToWindowSources(bind, w.sources, true);
        return;
    }
}

// Returns the new view's id, 0 when there is no split to save or no CCommon, and -1 when storing
// failed and was rolled back.
int TvwallWndManager::saveAsPlanView(int tvSN, int screenValue, const QString &name)
{
    CCommon *common = CCommon::instance();
    if (m_windowCount <= 0 || !common)
        return 0;
    PlanViewDBInfo view;
    view.id = 0;
    view.planviewId = common->NewPlanViewId();
    view.name = name;
    view.wndNum = m_windowCount;
    view.switchValue = 0;
    view.cuspid = 0;
    view.tvSN = tvSN;

    PlanViewScreenDBInfo screen;
    screen.planViewId = view.planviewId;
    screen.tvSN = tvSN;
    screen.vscreenId = screenValue;
    screen.wndNum = m_windowCount;
    screen.row = m_rows;
    screen.col = m_columns;
    screen.cuspid = 0;

    // The view, its screen row and its bindings land together or not at all,
    // and only a stored view reaches the cache (and so the cards and trees).
    PlanViewDatabase store;
    bool stored = store.openDatabase() && store.transaction() && store.addPlanView(view);
    if (stored) {
        // The screen row's write answers only through the store's last error.
        store.addPlanViewTvScreen(screen);
        stored = store.lastError().isEmpty();
    }
    CDevManager *devices = CDevManager::instance();
    for (int i = 0; stored && i < m_tiles.size() && i < m_windowCount; ++i) {
        const DecoderWndBindInfo *bind = m_tiles.at(i)->bind();
        for (int s = 0; stored && s < DecoderBlocks::boundedCount(*bind); ++s) {
            const DecoderSourceEntry &e = bind->sources[s];
            // qstrnlen stops at the array's size, so an address that fills it without a
            // terminating zero is still read within bounds.
            const QString address = QTextCodec::codecForLocale()->toUnicode(
                e.szAddress, int(qstrnlen(e.szAddress, sizeof e.szAddress)));
            DeviceDBInfo device;
            // A source whose device is not found is skipped without failing the save, so the view
            // can hold fewer bindings than the tiles.
            if (!devices || !devices->GetDeviceByAddress(address, e.nPort, &device))
                continue;
            ChannelBindDBInfo row;
            row.id = 0;
            row.wndIndex = bind->nWindowNo;
            row.deviceId = device.deviceId;
            row.groupid = device.myGroup;
            row.waynum = e.nChannel + 1;
            row.planViewId = view.planviewId;
            row.frameType = e.nStreamType;
            // A plan view plays each channel 5 to 99 s, as its editor allows.
            row.playTime = qBound(kMinPlayTime, int(e.nDwellSecs), kMaxPlayTime);
            row.tvSN = tvSN;
            row.screenId = screenValue;
            stored = store.addChannelBind(row);
        }
    }
    stored = stored && store.commit();
    if (!stored) {
        // The error is read before rollback and close, which are database calls of their own and
        // could replace it.
        qCWarning(lcTvWall) << "TvwallWndManager: plan view" << name << "was not stored:" << store.lastError();
        store.rollback();
        store.close();
        return -1;
    }
    store.close();
    common->AddPlanView(view);
    emit addNewViewSuccessSignal(view.planviewId);
    return view.planviewId;
}

void TvwallWndManager::onSlotSetFullScreenFunc(TvwallSingleWnd *t)
{
    const int index = m_tiles.indexOf(t);
    if (index < 0)
        return;
    DeviceDBInfo device;
    // Reset first, as the lookup may not run and its result is not checked, yet devstyle is tested
    // below.
    device.reset();
    if (CDevManager *devices = CDevManager::instance())
        devices->GetDevice(m_decoderId, &device);
    if (DeviceModels::isTvWallMaster(device.devstyle))
        return;
    CCommon *common = CCommon::instance();
    if (t == m_fullScreenTile) {
        // A double click on the enlarged tile goes back to the split. m_places still describes it,
        // as full screen does not write that list, so placeTiles can restore the cells.
        for (TvwallSingleWnd *each : qAsConst(m_tiles))
            m_grid->removeWidget(each);
        placeTiles();
        m_fullScreenTile = nullptr;
        if (common)
            common->DecoderSetSplit(1, m_windowCount, m_decoderId, false);
    } else {
        for (TvwallSingleWnd *each : qAsConst(m_tiles)) {
            if (each != t)
                each->hide();
        }
        m_grid->removeWidget(t);
        m_grid->addWidget(t, 0, 0, m_rows, m_columns);
        m_fullScreenTile = t;
        if (common)
            common->DecoderSetFullScreen(1, index, m_decoderId);
    }
    m_selected = index + 1;
    update();
}

void TvwallWndManager::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(107, 107, 107));
    if (m_selectionShown && m_selectionFrame.isValid()) {
        painter.setPen(QColor(38, 196, 234));
        painter.drawRect(m_selectionFrame);
    }
}

void TvwallWndManager::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton) {
        for (int i = 0; i < m_tiles.size(); ++i) {
            TvwallSingleWnd *t = m_tiles.at(i);
            const QRect global(t->mapToGlobal(QPoint(0, 0)), t->size());
            // The visibility test matters in full screen, where hidden tiles keep their old
            // rectangles under the enlarged one.
            if (t->isVisible() && global.contains(event->globalPos())) {
                m_selected = i + 1;
                m_selectionFrame = t->geometry().adjusted(-1, -1, 0, 0);
                m_selectionShown = true;
                break;
            }
        }
        update();
    }
    // This stands outside the button test: a press of any button emits both signals while a
    // selection is shown, even if it did not change.
    if (m_selectionShown) {
        emit signalSelectedChanged();
        emit signalResetSelFreeWindow();
    }
}
