// The grid's windows and splits: creating and numbering windows, fixed and
// custom layouts, maximising one window, full screen, selection, swapping by
// drag; what the collaborators do is forwarded.

#include "RealTimeScreen.h"

#include "CCommon.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "GridMenus.h"
#include "GridNotices.h"
#include "GridOverlays.h"
#include "GridPlayback.h"
#include "GridSplits.h"
#include "GridWindowSet.h"
#include "IrRegularButton.h"
#include "LiveScreenManager.h"
#include "LiveViewLog.h"
#include "ScreenUnderCursor.h"
#include "SingleCtrlBar.h"
#include "SingleScreen.h"
#include "SoundStatus.h"

#include <QCursor>
#include <QKeyEvent>
#include <QMenu>
#include <QMap>
#include <QMouseEvent>
#include <QScreen>

#include <algorithm>
#include <climits>

namespace {

// The picture proportion of each aspect mode.
constexpr int kAspectModes = 4;
// Each code is two digits, a separator and two digits, because showProportion cuts it by position.
// A short "4:3" would be cut into "4:" and ":3", and toInt turns both into 0. The index is the
// aspect mode, so mode 2 gives "16:09".
const char *const kAspectProportions[kAspectModes] = {"01:01", "00:00", "16:09", "04:03"};

// "16:09" or "00:00" (source size).
void showProportion(SingleScreen *w, const QString &code)
{
    // "16:09" is passed on as 16 and 9, "00:00" as 0 and 0; the window is also given the text form
    // of the same code.
    w->applyImgScal(code.left(2).toInt(), code.right(2).toInt());
    w->setImgScal(code);
}

} // namespace

RealTimeScreen::RealTimeScreen(QWidget *parent)
    : QWidget(parent)
{
    // Without tracking, Qt sends move events only while a button is held, and mouseMoveEvent could
    // not react to a plain hover at the lower edge in full screen.
    setMouseTracking(true);
    // Taken before any window exists, since createWindows gives new windows the proportion of this
    // mode.
    GlobalDataCenter::instance()->getAspect(m_aspectMode);
    setFocusPolicy(Qt::NoFocus);
    resize(780, 570);

    // The order matters: GridPlayback is handed the window set and the overlays by reference, so
    // both must exist before it is built.
    m_set = std::make_unique<GridWindowSet>(this);
    m_overlays = std::make_unique<GridOverlays>(this);
    m_playback = std::make_unique<GridPlayback>(this, *m_set, *m_overlays);
    m_menus = std::make_unique<GridMenus>(this);

    CCommon *common = CCommon::instance();
    connect(this, &RealTimeScreen::closeVolume, common, &CCommon::closeVolume);
    // mouseReleaseEvent emits this signal by hand when the right button is released.
    connect(this, &QWidget::customContextMenuRequested, this, &RealTimeScreen::customContextMenuRequestedSlot);
    connect(common, &CCommon::signalDeviceNotice, this, &RealTimeScreen::onSlotReciveDeviceNoticeFunc);
    connect(this, &RealTimeScreen::addNewViewSuccessSignal, common, &CCommon::addNewViewSuccessSignal);
}

RealTimeScreen::~RealTimeScreen()
{
    // The windows go while the grid they report to is whole.
    m_set.reset();
}

// The window count of the current split. windows() can be longer, because createWindows only adds
// windows and a smaller split leaves the surplus ones in the list.
int RealTimeScreen::getScreenNum() const
{
    return m_set->count();
}

QList<SingleScreen *> RealTimeScreen::windows() const
{
    return m_set->windows();
}

bool RealTimeScreen::isCustomSplitApplied() const
{
    return m_set->isCustomSplitApplied();
}

WndSplit RealTimeScreen::customSplit() const
{
    return m_set->customSplit();
}

QList<IrRegularButton *> RealTimeScreen::ptzArrows() const
{
    return m_overlays->ptzArrows();
}

int RealTimeScreen::barWindow() const
{
    return m_overlays->barWindow();
}

SingleCtrlBar *RealTimeScreen::ctrlBar() const
{
    return m_overlays->ctrlBar();
}

QLabel *RealTimeScreen::fluxLabel() const
{
    return m_overlays->fluxLabel();
}

QPushButton *RealTimeScreen::closeButton() const
{
    return m_overlays->closeButton();
}

QPushButton *RealTimeScreen::maxButton() const
{
    return m_overlays->maxButton();
}

VolumeSlider *RealTimeScreen::volumeSlider() const
{
    return m_overlays->volumeSlider();
}

int RealTimeScreen::barStreamKind() const
{
    return m_overlays->barStreamKind();
}

bool RealTimeScreen::isVolumeArmed() const
{
    return m_overlays->isVolumeArmed();
}

// --- lookups ---------------------------------------------------------------------------

SingleScreen *RealTimeScreen::getSingleScreen(int n) const
{
    // Searches by window number, not by position in the list, and also finds windows that the
    // current split does not use.
    for (SingleScreen *w : m_set->windows()) {
        if (w->getWndIndex() == n)
            return w;
    }
    // A number outside 1..kMaxWindows, such as 0 or -1, falls back to the first window of the
    // list. A number inside the range whose window has not been created yet gives null, so callers
    // have to check. Code that must not hit the wrong window has to compare getWndIndex() as well.
    if ((n < 1 || n > kMaxWindows) && !m_set->windows().isEmpty())
        return m_set->windows().first();
    return nullptr;
}

int RealTimeScreen::getWndHwnd(int n) const
{
    // Zero, negative numbers and numbers above the current split mean the selected window: with 4
    // windows and window 2 selected, both 0 and 5 give the handle of window 2.
    const SingleScreen *w = getSingleScreen(n <= 0 || n > m_set->count() ? m_selectedWnd : n);
    return w ? w->getWinId() : 0;
}

int RealTimeScreen::existingWndHwnd(int n) const
{
    const SingleScreen *w = getSingleScreen(n <= 0 || n > m_set->count() ? m_selectedWnd : n);
    return w ? w->existingWinId() : 0;
}

int RealTimeScreen::getWndIndexByHwnd(int handle) const
{
    // 0 is what the handle lookups return when there is no window, so it must not match one here.
    // The result 0 means not found, as window numbers start at 1.
    if (handle <= 0)
        return 0;
    // Stops at the current split's count, so the handle of a surplus window left over from a
    // larger split is not found.
    for (int n = 1; n <= m_set->count(); ++n) {
        const SingleScreen *w = getSingleScreen(n);
        if (w && w->hasWinId(handle))
            return n;
    }
    return 0;
}

bool RealTimeScreen::anyMaximised() const
{
    const QList<SingleScreen *> shown = m_set->inUse();
    return std::any_of(shown.cbegin(), shown.cend(), [](const SingleScreen *w) { return w->isMaximised(); });
}

// --- owner settings ----------------------------------------------------------------------

void RealTimeScreen::setMonitorId(int id)
{
    // Stored first because createWindows reads it for each new window, both as the owner id and as
    // the key for LiveScreenManager. The loop below passes the id to windows that exist already.
    m_monitorId = id;
    // A live page's grid carries its page for PTZ speeds and tour holds.
    if (id >= 1 && id <= 4)
        m_playback->setPageNumber(id);
    for (SingleScreen *w : m_set->windows())
        w->setOwnerId(id);
    if (id == kFacePage)
        m_menus->removeFaceActions();
}

void RealTimeScreen::setPageNumber(int page)
{
    m_playback->setPageNumber(page);
}

int RealTimeScreen::pageNumber() const
{
    return m_playback->pageNumber();
}

void RealTimeScreen::setCtrlBarEnabled(bool on)
{
    m_overlays->setCtrlBarEnabled(on);
}

bool RealTimeScreen::isCtrlBarEnabled() const
{
    return m_overlays->isCtrlBarEnabled();
}

void RealTimeScreen::setPolling(bool on)
{
    m_playback->setPolling(on);
}

bool RealTimeScreen::isPolling() const
{
    return m_playback->isPolling();
}

void RealTimeScreen::setPollingPlanViewId(int id)
{
    m_playback->setPollingPlanViewId(id);
}

int RealTimeScreen::getPollingPlanViewId() const
{
    return m_playback->pollingPlanViewId();
}

bool RealTimeScreen::isTalkbackOn() const
{
    return m_playback->isTalkbackOpen();
}

void RealTimeScreen::setPlaybackGrid(bool on)
{
    m_playbackGrid = 1;
    for (SingleScreen *w : m_set->windows())
        w->setPlaybackMode(on);
}

// --- picture proportion ----------------------------------------------------------------

void RealTimeScreen::changeImgScalSlot(QString code)
{
    SingleScreen *w = getSingleScreen(m_selectedWnd);
    // A code shorter than five characters is dropped, since showProportion would cut it in the
    // wrong places. A window that is not playing keeps its proportion.
    if (!w || !w->isPlaying() || code.size() < 5)
        return;
    showProportion(w, code);
}

void RealTimeScreen::applyAspectMode()
{
    // Only a grid whose page number is 1 to 4 follows the aspect mode; on others the windows keep
    // what they have.
    if (m_playback->pageNumber() < 1 || m_playback->pageNumber() > 4)
        return;
    // Guards the index into kAspectProportions: only modes 0 to 3 have an entry.
    if (m_aspectMode < 0 || m_aspectMode >= kAspectModes)
        return;
    for (SingleScreen *w : m_set->windows())
        showProportion(w, QLatin1String(kAspectProportions[m_aspectMode]));
}

// --- windows and splits ------------------------------------------------------------

void RealTimeScreen::createWindows(int n)
{
    // Sets the count of the split and then creates the windows still lacking. Nothing is removed:
    // going from 4 to 9 adds windows 5 to 9, and going back to 4 leaves all nine in the list.
    m_set->setCount(n);
    while (m_set->windows().size() < n) {
        const int k = m_set->windows().size() + 1;
        auto *w = new SingleScreen(this);
        w->setOwnerId(m_monitorId);
        w->setWndIndex(k);
        w->hide();
        if (m_playbackGrid == 1) {
            w->setPlaybackMode(true);
        }
        // Binding windows are square whatever the aspect mode is. Playback windows get no
        // proportion here, and neither do live ones when the mode is out of range.
        if (m_bindMode)
            showProportion(w, QStringLiteral("01:01"));
        else if (m_playbackGrid != 1 && m_aspectMode >= 0 && m_aspectMode < kAspectModes)
            showProportion(w, QLatin1String(kAspectProportions[m_aspectMode]));
        // The window is captured along with the grid so that one shared rule,
        // GridPlayback::streamFor, can decide the stream for this particular window.
        w->setStreamRule([this, w](int requested) { return streamFor(w, requested); });
        connect(w, &SingleScreen::wasSelected, this, &RealTimeScreen::wasSelectSlot);
        connect(w, &SingleScreen::singleScreenDoubleClicked, this, &RealTimeScreen::showSingleMaxSlot);
        connect(w, &SingleScreen::mouseEnterSignal, this, &RealTimeScreen::BindScreenCtrlBar);
        connect(w, &SingleScreen::playdataSignal, this, &RealTimeScreen::onSlotPlaydata);
        connect(w, &SingleScreen::playGroupVideo, this, &RealTimeScreen::dragGroupPlaySlot);
        connect(w, &SingleScreen::presetPointMsg, this, &RealTimeScreen::presetPointMsg);
        connect(w, &SingleScreen::isPlayingMsg, this, &RealTimeScreen::isPlayingMsg);
        // A native child window is drawn above siblings that have no native window, so the
        // overlays must become native too or the picture would cover them.
        connect(w, &SingleScreen::surfaceMadeNative, this, [this] { m_overlays->makeNative(); });
        connect(w, &SingleScreen::closePlaybackSignal, this, &RealTimeScreen::closePlaybackTimeSlot);
        connect(w, &SingleScreen::signalShowFlux, this, &RealTimeScreen::onSlotShowFlux);
        connect(w, &SingleScreen::hideSingleCtrlBar, this, &RealTimeScreen::hideBarSet);
        connect(w, &SingleScreen::showSingleCtrlBar, this, &RealTimeScreen::showBarSet);
        connect(w, &SingleScreen::showCloseAndMaxButtonSignal, this, &RealTimeScreen::showCloseAndMaxButtonSlot);
        connect(w, &SingleScreen::hideCloseAndMaxButtonSignal, this, &RealTimeScreen::hideCloseAndMaxButtonSlot);
        // This also ends the loop, whose condition reads the size of the list that add extends.
        m_set->add(w);
        LiveScreenManager::instance()->addWindow(m_monitorId, w);
    }
}

// Changes to a fixed split of at least n windows. Numbers outside 1..kMaxWindows are ignored, and
// an unchanged count ends the call without a signal.
void RealTimeScreen::setScreenNum(int n)
{
    if (n < 1 || n > kMaxWindows)
        return;
    // showSingleMaxSlot toggles, so calling it for a maximised window restores it. This comes
    // before the check for an unchanged count, so asking for the current split still brings the
    // grid back from a maximised window.
    for (const SingleScreen *w : m_set->inUse()) {
        if (w->isMaximised())
            showSingleMaxSlot(w->getWndIndex());
    }
    if (n == m_set->count())
        return;
    createWindows(GridSplits::roundedUp(n));
    layoutWindows();
    m_set->clearCustomSplit();
    emit signalScreenNumChanged(n);
}

void RealTimeScreen::layoutWindows()
{
    if (!m_set->placeFixed(kMaxWindows))
        return;

    const SingleScreen *selected = getSingleScreen(m_selectedWnd);
    // A smaller split can hide the selected window; the selection then moves to the first one.
    // Going from 9 to 4 windows with 7 selected ends with window 1 selected and wasSelected(1)
    // emitted. isHidden() is used because isVisible() would also be false while the page around
    // the grid is not shown.
    if (selected && selected->isHidden()) {
        const int m = m_set->windows().first()->getWndIndex();
        if (m >= 0 && m <= m_set->count() && m != m_selectedWnd) {
            if (SingleScreen *old = getSingleScreen(m_selectedWnd))
                old->unselect();
            m_set->windows().first()->select();
            m_selectedWnd = m;
            emit wasSelected(m);
        }
    }
}

void RealTimeScreen::onSlotApplyCustomWndSplitFunc(WndSplit split)
{
    qCDebug(lcLiveView) << "----RealTimeScreen::onSlotApplyCustomWndSplitFunc----" << split.row << split.col
                        << split.count;
    // A split without windows (none stored) would leave an empty grid.
    if (split.count < 1 || split.count > kMaxWindows) {
        m_set->clearCustomSplit();
        return;
    }
    // The split is stored before it is laid out because restoring a maximised window and swapping
    // by drag rebuild the layout from the stored copy.
    m_set->setCustomSplit(split);
    customSplitWndFunc(split);
    resize(size());
    emit signalScreenNumChanged(m_set->count());
}

// Lays out a custom split. Cells with the same combine value form one window, placed on the
// rectangle that encloses them; the groups take the window numbers 1, 2, 3 in ascending order of
// that value. Two cells spanning x 0 to 1 and x 1 to 2, both y 0 to 1, with one value become a
// window at row 0, column 0, one row high and two columns wide.
void RealTimeScreen::customSplitWndFunc(WndSplit split)
{
    struct Place
    {
        // The limits start reversed so that the first cell of a group replaces all four.
        int minX = INT_MAX, minY = INT_MAX, maxX = INT_MIN, maxY = INT_MIN;
    };
    QMap<int, Place> groups;   // by combine value, ascending
    for (const WndSplitDetail &cell : qAsConst(split.cells)) {
        Place &p = groups[cell.combine];
        // Both corners go into the minimum and the maximum, so a cell may give its corners in
        // either order.
        p.minX = std::min({p.minX, cell.x1, cell.x2});
        p.minY = std::min({p.minY, cell.y1, cell.y2});
        p.maxX = std::max({p.maxX, cell.x1, cell.x2});
        p.maxY = std::max({p.maxY, cell.y1, cell.y2});
    }
    createWindows(split.count);
    // Old places must go before new ones are set, as a window may have been placed by a fixed
    // split or as the single maximised cell.
    m_set->clearPlaces();
    for (SingleScreen *w : m_set->windows()) {
        w->setMaximised(false);
        // Windows beyond the new split would otherwise go on playing while hidden.
        if (w->getWndIndex() > split.count)
            m_playback->stop(w->getWndIndex(), false);
        w->hide();
    }
    // The declared size is a minimum: a group that reaches past it enlarges the number of rows or
    // columns to stretch.
    int rows = split.row;
    int cols = split.col;
    int counter = 1;
    for (const Place &p : qAsConst(groups)) {
        if (SingleScreen *w = getSingleScreen(counter)) {
            // The order is row, column, row span, column span, so y comes before x. A group whose
            // edges coincide still gets a span of 1.
            m_set->place(w, p.minY, p.minX, std::max(1, p.maxY - p.minY), std::max(1, p.maxX - p.minX));
            w->show();
        }
        rows = std::max(rows, p.maxY);
        cols = std::max(cols, p.maxX);
        ++counter;
    }
    m_set->stretch(rows, cols);
    for (int i = 0; i < split.count && i < m_set->windows().size(); ++i)
        m_set->windows().at(i)->setVisible(true);
}

int RealTimeScreen::getCustomSplitId()
{
    return m_set->customSplit().pid;
}

// --- maximise and full screen --------------------------------------------------------

void RealTimeScreen::showSingleMaxSlot(int n)
{
    // The rest of the method toggles window n between maximised and its place in the split; 0 is
    // taken as window 1.
    if (n == 0)
        n = 1;
    SingleScreen *w = getSingleScreen(n);
    if (!w)
        return;
    if (w->isMaximised()) {
        w->setMaximised(false);
        // Maximising threw the places away, so the split is laid out anew, from the stored custom
        // split if one is applied and as a fixed split otherwise.
        if (m_set->isCustomSplitApplied())
            customSplitWndFunc(m_set->customSplit());
        else
            layoutWindows();
        m_overlays->showMaximised(false);
    } else {
        // The other windows are only hidden, not stopped, so their channels are still there after
        // the restore. With the places cleared, the one cell at row 0, column 0 takes the whole
        // grid.
        for (SingleScreen *other : m_set->windows())
            other->hide();
        m_set->clearPlaces();
        m_set->place(w, 0, 0, 1, 1);
        m_set->stretch(1, 1);
        w->setMaximised(true);
        w->show();
        m_overlays->showMaximised(true);
    }
    // The window has just changed its size and place, so its PTZ overlay is shown again to match.
    if (n == m_selectedWnd && w->isPtzOn())
        m_overlays->showPtzOn(w);
}

void RealTimeScreen::showSingleMaxBnSlot()
{
    showSingleMaxSlot(m_overlays->barWindow());
    m_overlays->hideCloseAndMax();
}

void RealTimeScreen::fullScreenSlot()
{
    // Only announces the request; the switch itself happens in enterFullScreen and quitFullScreen.
    emit fullScreenSignal();
}

void RealTimeScreen::enterFullScreen()
{
    // Size and position must be saved before the flags change and the widget is resized. The
    // position is relative to the parent, which is what quitFullScreen needs once the grid is a
    // child again.
    m_normalWidth = width();
    m_normalHeight = height();
    m_normalX = x();
    m_normalY = y();
    // Qt::Window turns the grid into a top-level window. Changing the flags hides a widget, hence
    // the show() further down.
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    // With no screen found, the grid becomes a window of its own but keeps its size.
    if (QScreen *screen = screenUnderCursor()) {
        resize(screen->geometry().size());
        move(screen->geometry().topLeft());
    }
    show();
    layoutWindows();
    // From here on mouseMoveEvent asks for the control bar and Escape emits escScreen.
    m_fullScreen = true;
}

void RealTimeScreen::quitFullScreen()
{
    // Makes the grid a child inside its parent again. As on entering, this hides it until show()
    // is called.
    setWindowFlags(Qt::SubWindow | Qt::FramelessWindowHint);
    resize(m_normalWidth, m_normalHeight);
    move(m_normalX, m_normalY);
    show();
    update();
    m_fullScreen = false;
}

// --- selection ----------------------------------------------------------------------------

void RealTimeScreen::selectWnd(int n)
{
    // Selecting the window that is selected already is dropped without a signal.
    if (n > m_set->count() || n < 0 || n == m_selectedWnd)
        return;
    if (SingleScreen *old = getSingleScreen(m_selectedWnd))
        old->unselect();
    if (SingleScreen *w = getSingleScreen(n)) {
        w->select();
        m_selectedWnd = n;
    }
    emit wasSelected(n);
}

void RealTimeScreen::wasSelectSlot(int n)
{
    // A click on the window already selected skips this step but still closes the volume slider
    // and brings back the PTZ arrows below.
    if (n >= 0 && n <= m_set->count() && n != m_selectedWnd)
        selectWnd(n);
    SingleCtrlBar *bar = m_overlays->ctrlBar();
    if (bar->isVolumeHover())
        bar->setVolumeHover(false);
    m_overlays->hideVolume();
    const SingleScreen *w = getSingleScreen(n);
    if (m_playbackGrid != 1 && w && w->isPtzOn())
        m_overlays->showArrowsLater();
}

// --- overlays -----------------------------------------------------------------------------

void RealTimeScreen::BindScreenCtrlBar(int n)
{
    // bindTo has to come first: PTZCtrlButtonSet ignores its argument and relies on the overlays
    // knowing their window.
    m_overlays->bindTo(n);
    PTZCtrlButtonSet(n);
}

void RealTimeScreen::PTZCtrlButtonSet(int)
{
    m_overlays->followPtz();
}

void RealTimeScreen::showPTZCtrlButtonTimeSlot()
{
    m_overlays->showArrows();
}

void RealTimeScreen::showCloseAndMaxButtonSlot(int n)
{
    m_overlays->showCloseAndMax(n);
}

void RealTimeScreen::hideCloseAndMaxButtonSlot()
{
    m_overlays->hideCloseAndMax();
}

void RealTimeScreen::showBarSet(int n)
{
    m_overlays->showBar(n);
}

void RealTimeScreen::hideBarSet()
{
    m_overlays->hideBar();
}

void RealTimeScreen::onSlotShowFlux(int show)
{
    m_overlays->showFlux(show);
}

// --- mouse and keys ------------------------------------------------------------------------

void RealTimeScreen::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    // Kept in the grid's coordinates, the same ones as the geometry() of the windows that
    // swapByDrag compares it with.
    if (event->button() == Qt::LeftButton)
        m_pressPos = mapFromGlobal(event->globalPos());
}

void RealTimeScreen::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    const QPoint pos = mapFromGlobal(event->globalPos());
    if (event->button() == Qt::RightButton)
        emit customContextMenuRequested(pos);
    else if (event->button() == Qt::LeftButton)
        swapByDrag(pos);
}

// Exchanges the selected window with the one under the release point. The source is the selection,
// not the window under the press point, so the press must have selected its window before this
// runs.
void RealTimeScreen::swapByDrag(const QPoint &release)
{
    const SingleScreen *selected = getSingleScreen(m_selectedWnd);
    // A release at the press point is a plain click. The swap is also refused during electronic
    // zoom, on the playback and binding grids, while polling and while a window is maximised.
    if ((selected && selected->isElectronicZoom()) || m_playbackGrid == 1 || m_bindMode || m_playback->isPolling()
        || release == m_pressPos || anyMaximised())
        return;
    int s = -1;
    int t = -1;
    for (int i = 0; i < m_set->count() && i < m_set->windows().size(); ++i) {
        const SingleScreen *w = m_set->windows().at(i);
        if (w->getWndIndex() == m_selectedWnd && s < 0)
            s = i;
        // A window that also contains the press point is no target, so a drag that stays inside
        // one window changes nothing.
        if (t < 0 && w->geometry().contains(release) && !w->geometry().contains(m_pressPos))
            t = i;
    }
    if (t < 0 || m_set->windows().at(t)->isHidden() || s < 0 || s > m_set->count() || t > m_set->count() || s == t)
        return;
    SingleScreen *source = m_set->windows().at(s);
    SingleScreen *target = m_set->windows().at(t);
    const int targetNumber = target->getWndIndex();
    const QSize sourceSize = source->size();
    source->resize(target->size());
    target->resize(sourceSize);
    // The windows trade numbers as well as list positions, so every position keeps its number and
    // the pictures change places. Dragging selected window 2 onto window 5 makes the source number
    // 5 and the target number 2, and the selection follows the source to 5.
    source->setWndIndex(targetNumber);
    // m_selectedWnd still holds the source's old number here, so this must run before the
    // selection is moved.
    target->setWndIndex(m_selectedWnd);
    m_set->swap(s, t);
    m_selectedWnd = targetNumber;
    // A custom split places its windows by number, so it is rebuilt as such.
    if (m_set->isCustomSplitApplied())
        customSplitWndFunc(m_set->customSplit());
    else
        layoutWindows();
}

void RealTimeScreen::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_fullScreen)
        return;
    QScreen *screen = screenUnderCursor();
    if (!screen)
        return;
    const int bottom = screen->geometry().bottom();
    const int y = event->globalPos().y();
    // On a screen 1080 rows high starting at 0, bottom() is 1079, so rows 1020 to 1059 ask for the
    // bar, provided the per-window bar is hidden. Elsewhere, the last 20 rows included, the hide
    // signal goes out.
    if (bottom - 60 < y && y <= bottom - 20 && m_overlays->ctrlBar()->isHidden())
        emit showRealCtrlBar();
    else
        emit hideRealCtrlBar();
}

void RealTimeScreen::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && m_fullScreen)
        emit escScreen();
    // Keys are accepted even when nothing was done with them, so they do not travel on to the
    // parent widget.
    event->accept();
}

void RealTimeScreen::leaveEvent(QEvent *event)
{
    QWidget::leaveEvent(event);
    m_overlays->hideAll();
}

// --- playing channels --------------------------------------------------------------------

int RealTimeScreen::streamFor(const SingleScreen *w, int requested) const
{
    return m_playback->streamFor(w, requested);
}

int RealTimeScreen::startWnd(SingleScreen *window, const PLAYDATA &data)
{
    return m_playback->start(window, data);
}

void RealTimeScreen::stopWnd(int n, bool keepRegistered)
{
    m_playback->stop(n, keepRegistered);
}

void RealTimeScreen::onSlotPlaydata(PLAYDATA r, bool fromDrop)
{
    m_playback->play(r, fromDrop);
}

void RealTimeScreen::doubleClickPlaySlot(PLAYDATA r)
{
    // Whatever window number the record carries is replaced by the selection; the channel is then
    // played as if it had been dropped there.
    r.nWndIndex = m_selectedWnd;
    m_playback->play(r, true);
}

void RealTimeScreen::rightKeyPlaySlot(PLAYDATA r)
{
    m_playback->playInSelected(r);
}

void RealTimeScreen::playLinkedChannel(PLAYDATA r, bool record)
{
    m_playback->playLinked(r, record);
}

void RealTimeScreen::dragGroupPlaySlot(int n, int groupId)
{
    m_playback->playGroup(n, groupId);
}

// Selects the window that shows the given channel and reports its stream type. streamOut may be
// null, and it is left untouched when no window matches.
void RealTimeScreen::selectChannelSlot(int groupId, int devId, int wayNum, int *streamOut)
{
    // The selected window is tried first, so the selection stays put when the same channel is open
    // in several windows.
    if (m_selectedWnd >= 1) {
        if (const SingleScreen *w = getSingleScreen(m_selectedWnd)) {
            const PLAYDATA p = w->getPlayData();
            if (p.nDevId == devId && p.nGroupId == groupId && p.nWayNum == wayNum) {
                if (streamOut)
                    *streamOut = p.nStreamType;
                return;
            }
        }
    }
    // Takes the first playing match in the current split. The selection is moved directly here,
    // without emitting wasSelected.
    for (SingleScreen *w : m_set->inUse()) {
        const PLAYDATA p = w->getPlayData();
        if (!w->isPlaying() || p.nDevId != devId || p.nWayNum != wayNum || p.nGroupId != groupId)
            continue;
        if (SingleScreen *old = getSingleScreen(m_selectedWnd))
            old->unselect();
        w->select();
        m_selectedWnd = w->getWndIndex();
        if (streamOut)
            *streamOut = p.nStreamType;
        return;
    }
}

void RealTimeScreen::stopCurVideoSlot()
{
    const int n = m_overlays->barWindow();
    SingleScreen *w = getSingleScreen(n);
    // getSingleScreen falls back to the first window for a number out of range; comparing the
    // number keeps that fallback from stopping a window the bar does not belong to.
    if (!w || w->getWndIndex() != n)
        return;
    m_overlays->hideCloseAndMax();
    if (m_playbackGrid != 1) {
        m_playback->stop(n, false);
        return;
    }
    // The playback page closes its own playbacks.
    m_overlays->ctrlBar()->resetButtons();
    const SoundStatus sound = SoundStatus::read();
    // The sound is closed only if it belongs to this window; sound from another window goes on.
    if (sound.isOpen() && sound.handle == w->getWinId())
        CCommon::instance()->CloseSound();
    emit wasSelected(n);
    emit closeWndVideo(long(w->getWinId()));
}

void RealTimeScreen::closeAllVideoSlot()
{
    m_overlays->ctrlBar()->resetButtons();
    // A polling run tied to a plan view, with a non-zero id, keeps its polling flag here; polling
    // without one is switched off before the windows are stopped. The status signal reports
    // stopped in both cases.
    if (m_playback->pollingPlanViewId() == 0)
        m_playback->setPolling(false);
    m_playback->stopAll();
    emit signalUpdatePollingStatus(false);
}

void RealTimeScreen::closePlaybackTimeSlot(int n)
{
    m_playback->backToLive(n);
}

void RealTimeScreen::stopDeviceWnds(int devId, bool keepRegistered)
{
    m_playback->stopDevice(devId, keepRegistered);
}

void RealTimeScreen::onSlotReciveDeviceNoticeFunc(void *pMsg)
{
    if (!pMsg)
        return;
    // The cast is unchecked, so the signal must carry a DEVICENOTICE. The holder lives until the
    // handler has returned.
    AddRefHolder<DEVICENOTICE> notice(static_cast<DEVICENOTICE *>(pMsg));
    GridNotices(*this, *m_playback, *m_overlays).handle(*notice.get());
}

void RealTimeScreen::getPlayState(int devId, int wayNum, QMap<int, E_CHANNEL_STATE> &states) const
{
    m_playback->playState(devId, wayNum, states);
}

void RealTimeScreen::setWndPlaybackInfo(int n, int devId, int wayNum, int streamFlag)
{
    m_playback->setPlaybackInfo(n, devId, wayNum, streamFlag);
}

void RealTimeScreen::showWndNotice(int n, int kind, bool show)
{
    if (n < 0 || n > m_set->count())
        return;
    // Compares numbers instead of using getSingleScreen, whose fallback would put the notice for 0
    // on the first window. Since numbers start at 1, 0 reaches no window.
    for (SingleScreen *w : m_set->windows()) {
        if (w->getWndIndex() == n)
            w->showNotice(kind, show);
    }
}

bool RealTimeScreen::isAnyPlaying() const
{
    return m_playback->isAnyPlaying();
}

// --- bindings ----------------------------------------------------------------------------

void RealTimeScreen::cancelCurWndBind()
{
    m_playback->cancelBind(m_overlays->barWindow());
}

void RealTimeScreen::cancelAllWndBin()
{
    m_playback->cancelAllBinds();
}

void RealTimeScreen::setBindMap(const QMap<int, QList<PLAYDATA>> &map)
{
    m_playback->setBindMap(map);
}

void RealTimeScreen::getBindMap(QMap<int, QList<PLAYDATA>> &map) const
{
    m_playback->bindMap(map);
}

void RealTimeScreen::filterWndBindByTvScreen(int screenKey)
{
    m_playback->filterBindsByTvScreen(screenKey);
}

void RealTimeScreen::clearAllBinds()
{
    m_playback->clearAllBinds();
}

// --- context menus -------------------------------------------------------------------------

void RealTimeScreen::customContextMenuRequestedSlot(QPoint)
{
    // A null menu means none is to be shown. popup() returns at once instead of waiting for a
    // choice, and it opens at the cursor, so the position argument is not used.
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

// Picks and fills the menu without showing it: the bind menu on a binding grid, the normal one on
// a live grid, and null when menus are disabled or the grid is for playback.
QMenu *RealTimeScreen::prepareContextMenu()
{
    if (!m_contextMenuEnabled)
        return nullptr;
    // The selection first moves to the window the overlays are bound to, so that the menu and the
    // selection refer to the same window.
    const int barWindow = m_overlays->barWindow();
    if (barWindow >= 0 && barWindow <= m_set->count() && barWindow != m_selectedWnd)
        selectWnd(barWindow);
    const SingleScreen *bar = getSingleScreen(barWindow);
    if (m_bindMode && m_playbackGrid != 1)
        return m_menus->prepareBindMenu(m_set->inUse(), bar);
    if (m_playbackGrid == 1)
        return nullptr;
    // The four states stay 0 unless the window is playing, so the menu is prepared with defined
    // values for an idle window too.
    int barState[4] = {0, 0, 0, 0};
    if (bar && bar->isPlaying())
        GridPlayback::channelState(bar, barState);
    return m_menus->prepareNormalMenu(m_set->windows(), bar, barState, m_fullScreen,
                                      m_overlays->barStreamKindOut());
}
