// Binding, scenes, the status display, polling data and free-window drawing
// of a virtual screen.
#include "VirtualScreen.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DecoderBlocks.h"
#include "DecoderPollingPlan.h"
#include "DecoderScenePlan.h"
#include "DecoderScreenLayout.h"
#include "DeviceModels.h"
#include "FreeOpenWidget.h"
#include "KavoOwnership.h"
#include "TvWallManage.h"
#include "TvwallWndManager.h"
#include "VirtualScreenDBInfo.h"

#include <QContextMenuEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QPainter>
#include <QResizeEvent>

#include <cstring>

namespace {
// How long the drawing mode notice stays before onSlotRecoverNotice restores the normal display.
constexpr int kModeNoticeMs = 1000;
}

bool VirtualScreen::isTvWallMaster() const
{
    return DeviceModels::isTvWallMaster(m_device.devstyle);
}

bool VirtualScreen::isStandAlone() const
{
    return DeviceModels::isStandAloneDecoder(m_device.devstyle);
}

// Together with showLabel this keeps the grid and the status label exclusive: each call hides one
// and shows the other.
void VirtualScreen::showGrid()
{
    m_status->hide();
    m_grid->show();
}

void VirtualScreen::showLabel()
{
    m_grid->hide();
    m_status->show();
}

// Starts a new binding: the wait for the previous one is cancelled, the device record is loaded,
// and the screen is marked as fetching. Drops are refused from then on until applyScene or
// clearScene lifts that mark.
void VirtualScreen::bindDecoding(const DecodingDBInfo &decoding)
{
    m_fetchTimeout.stop();
    m_fetching = false;
    setStatus(QString());
    showLabel();
    m_grid->setDecoderId(decoding.deviceid);
    // Has to be stored before the early return below, because onSlotRecoverNotice picks its text
    // from this record.
    m_decoding = decoding;
    m_decodingDeviceId = decoding.deviceid;
    if (decoding.deviceid <= 0) {
        onSlotRecoverNotice();
        return;
    }
    // The decoder kind is derived from this record, so it is loaded before isStandAlone is asked.
    // Resetting it first keeps the previous model from surviving a failed lookup.
    m_device.reset();
    if (CDevManager *devices = CDevManager::instance())
        devices->GetDevice(decoding.deviceid, &m_device);
    setStatus(tr("Geting information"));
    if (isStandAlone()) {
        if (CCommon *common = CCommon::instance())
            common->DecoderQueryScene(1, 0, decoding.deviceid, tag());
    }
    m_fetching = true;
    m_fetchTimeout.start();
}

void VirtualScreen::unbindDecoder()
{
    m_masterId = 0;
    m_tvSN = 0;
    m_screenId.clear();
    // Right and bottom lie before left and top, which no real screen area has.
    m_area = DecoderRect{0, 0, -1, -1};
    m_decoding = DecodingDBInfo();
    m_decodingDeviceId = 0;
    m_device.reset();
    setStatus(tr("Unbound Decoder"));
    showLabel();
}

void VirtualScreen::setDecoderScreen(int tvSN, const QString &screenId, int left, int top, int right, int bottom)
{
    m_tvSN = tvSN;
    m_screenId = screenId;
    m_area = DecoderRect{left, top, right, bottom};
    m_grid->setDecoderScreen(screenId, left, top, right, bottom);
}

// Ends the fetching state and shows a scene received from a decoder or built from a plan view. If
// no grid windows are counted the notice is shown instead of the grid, but free windows in the
// layout are still created.
void VirtualScreen::applyScene(const DecoderScreenLayout &layout)
{
    m_fetchTimeout.stop();
    m_fetching = false;
    setStatus(QString());
    if (TvwallWndManager::countGridWindows(layout) > 0) {
        showGrid();
    } else {
        setStatus(tr("No window in this scene!"));
        showLabel();
    }
    // The grid gets the screen id and area before the layout that is placed on them.
    m_grid->setDecoderScreen(m_screenId, m_area.left, m_area.top, m_area.right, m_area.bottom);
    m_grid->setScreenLayout(layout);
    rebuildFreeWindows(layout);
}

void VirtualScreen::deleteFreeWindows()
{
    // Guards the list while its widgets are destroyed. rebuildFreeWindows calls this before it
    // takes the same lock itself.
    QMutexLocker lock(&m_freeMutex);
    for (FreeOpenWidget *w : qAsConst(m_freeWindows))
        w->hide();
    qDeleteAll(m_freeWindows);
    m_freeWindows.clear();
    // This may point to one of the widgets just deleted.
    m_current = nullptr;
}

// Discards all free windows and creates new ones from the layout, so pointers to the old widgets
// are invalid afterwards. Records with an id below kFirstFreeWindowId are left to the grid.
void VirtualScreen::rebuildFreeWindows(const DecoderScreenLayout &layout)
{
    deleteFreeWindows();
    const int count = DecoderBlocks::boundedCount(layout);
    for (int i = 0; i < count; ++i) {
        const DecoderWindowRecord &record = layout.windows[i];
        if (record.nWindowId < DecoderWindowRecord::kFirstFreeWindowId)
            continue;
        auto *w = new FreeOpenWidget(this);
        w->setWindowId(record.nWindowId);
        w->setDecoderTarget(m_masterId, m_tvSN, m_screenId);
        w->loadSources(layout);
        const DecoderRect rect{record.left, record.top, record.right, record.bottom};
        // Decoder coordinates are converted with the present widget size and m_area, so the area
        // must be set before a scene is applied.
        w->setGeometry(DecoderBlocks::decoderToPixel(rect, size(), m_area));
        w->show();
        w->raise();
        connectFreeWindow(w);
        // The lock is held only for the append and is released at the end of each pass, not during
        // the setup of the next widget.
        QMutexLocker lock(&m_freeMutex);
        m_freeWindows.append(w);
    }
}

void VirtualScreen::clearScene()
{
    m_planBinds.clear();
    m_grid->clearWindowSources(0);
    m_grid->setWindowCount(1);
    m_grid->hide();
    // Both flags block drops, so they are lifted here to let the emptied screen accept them again.
    m_fetching = false;
    m_splitting = false;
    setStatus(m_decoding.deviceid > 0 ? QString() : tr("Unbound Decoder"));
    showLabel();
    deleteFreeWindows();
    // The widget it pointed to may have been deleted by the previous call.
    m_selectedFree = nullptr;
}

// A count of 0 or less leaves the existing split alone and only switches to the status label.
void VirtualScreen::setWindowCount(int count)
{
    if (count > 0) {
        m_grid->setWindowCount(count);
        showGrid();
    } else {
        showLabel();
    }
}

void VirtualScreen::setGrid(int rows, int columns)
{
    if (rows > 0 && columns > 0) {
        m_grid->setGrid(rows, columns);
        showGrid();
    } else {
        showLabel();
    }
}

void VirtualScreen::addWindowSource(const DecoderWndBindInfo &one)
{
    m_grid->addWindowSource(one);
}

// Without a stored layout the output is left as it was, so the caller has to pass a block that is
// already initialised.
void VirtualScreen::getScreenLayout(DecoderScreenLayout *out) const
{
    if (out && m_grid->screenLayout())
        std::memcpy(static_cast<void *>(out), m_grid->screenLayout(), sizeof *out);
}

int VirtualScreen::layoutWindowCount() const
{
    const DecoderScreenLayout *layout = m_grid->screenLayout();
    return layout ? DecoderBlocks::boundedCount(*layout) : 0;
}

// Prefers the selected free window over the selected tile. If the chosen one has no bind, the
// output is left unchanged.
void VirtualScreen::getSelectedWindowBind(DecoderWndBindInfo *out) const
{
    if (!out)
        return;
    const DecoderWndBindInfo *bind = m_selectedFree ? m_selectedFree->bind()
                                                    : m_grid->windowBind(m_grid->selectedIndex());
    if (bind)
        std::memcpy(static_cast<void *>(out), bind, sizeof *out);
}

// The block is allocated once and reused, hence the wipe on each call. Without fill the plan
// simply stays empty.
void VirtualScreen::prepareScenePlan(bool fill)
{
    if (!m_scenePlan)
        m_scenePlan = DecoderBlocks::newBlock<DecoderScenePlan>();
    if (!m_scenePlan)
        return;
    explicit_bzero(m_scenePlan, sizeof *m_scenePlan);
    if (!fill)
        return;
    m_scenePlan->nHead = 0;
    m_scenePlan->nOne = 1;
    // A TV-wall master copies the layout the grid has stored, while for a stand-alone decoder the
    // grid fills one in.
    if (isTvWallMaster())
        getScreenLayout(&m_scenePlan->layout);
    else if (isStandAlone())
        m_grid->fillScreenLayout(&m_scenePlan->layout);
}

void VirtualScreen::setPollingData(const DecoderScreenLayout &layout)
{
    if (!m_pollingLayout)
        m_pollingLayout = DecoderBlocks::newBlock<DecoderScreenLayout>();
    // This screen keeps its own copy, so the caller remains free to pass its block on to a decoder
    // call.
    if (m_pollingLayout)
        std::memcpy(static_cast<void *>(m_pollingLayout), &layout, sizeof layout);
    m_pollingPaused = false;
}

void VirtualScreen::setPollingDataEx(const DecoderPollingPlan &plan)
{
    if (!m_pollingPlan)
        m_pollingPlan = DecoderBlocks::newBlock<DecoderPollingPlan>();
    if (m_pollingPlan)
        std::memcpy(static_cast<void *>(m_pollingPlan), &plan, sizeof plan);
    m_pollingPaused = false;
}

void VirtualScreen::setPollingState(bool on)
{
    // The pause flag is dropped either way, but the resume timer is stopped only when polling is
    // switched off.
    m_pollingPaused = false;
    if (!on)
        m_resumeTimer.stop();
    emit signalPollingState(on, true);
}

void VirtualScreen::clearPollingPause(bool keepTimer)
{
    m_pollingPaused = false;
    if (!keepTimer)
        m_resumeTimer.stop();
}

// Replays the stored layout or polling plan, depending on the decoder kind. It does nothing unless
// polling is paused, so a repeated or late call has no effect.
void VirtualScreen::onSlotResumePollingFunc()
{
    if (!m_pollingPaused)
        return;
    CCommon *common = CCommon::instance();
    if (common && isTvWallMaster() && m_pollingLayout && DecoderBlocks::boundedCount(*m_pollingLayout) > 0) {
        // A new copy is sent each time because the stored layout has to remain for the next pause.
        auto *copy = DecoderBlocks::newBlock<DecoderScreenLayout>();
        if (copy) {
            std::memcpy(static_cast<void *>(copy), m_pollingLayout, sizeof *copy);
            common->DecoderScreenPlay(1, copy, m_screenId, QString::number(m_masterId), tag(), 0);
        }
    } else if (common && isStandAlone() && m_pollingPlan) {
        // Same order as when a plan view is dropped: stop everything, divide the screen, then
        // start the plan.
        common->DecoderStopAll(m_decoding.deviceid);
        common->DecoderSetSplit(1, m_pollingPlan->nWindowCount, m_decoding.deviceid, false);
        auto *copy = DecoderBlocks::newBlock<DecoderPollingPlan>();
        if (copy) {
            std::memcpy(static_cast<void *>(copy), m_pollingPlan, sizeof *copy);
            common->DecoderStartPolling(copy, m_decoding.deviceid);
        }
    }
    m_pollingPaused = false;
}

void VirtualScreen::onSlotSyncPollingBarStatus(bool on)
{
    emit signalPollingState(on, true);
}

void VirtualScreen::onSlotSyncVirtualSceneFunc()
{
    emit signalSyncVirtualScene();
}

void VirtualScreen::onSlotSyncDecodeSceneFunc()
{
    // Only a stand-alone decoder is queried; for other kinds this slot does nothing.
    if (isStandAlone() && m_decoding.deviceid > 0) {
        if (CCommon *common = CCommon::instance())
            common->DecoderQueryScene(1, 0, m_decoding.deviceid, tag());
    }
}

void VirtualScreen::resetFreeWindowSelStatus()
{
    for (FreeOpenWidget *w : freeWindows()) {
        w->setSelected(false);
        w->update();
    }
    // Here the selection itself is forgotten. setSelected(false) merely removes the highlight and
    // leaves this pointer in place.
    m_selectedFree = nullptr;
}

void VirtualScreen::setSelected(bool selected)
{
    m_grid->setSelectionVisible(selected);
    if (!selected) {
        for (FreeOpenWidget *w : freeWindows())
            w->setSelected(false);
    }
}

// Works out the display from the current state alone, which is why it can serve both as a timer
// target and as a direct call. Either a screen id or a decoder id counts as bound.
void VirtualScreen::onSlotRecoverNotice()
{
    if (!m_screenId.isEmpty() || m_decoding.deviceid > 0) {
        if (m_grid->tileCount() > 0 && m_grid->windowCount() > 0) {
            setStatus(QString());
            showGrid();
        } else {
            setStatus(tr("No window in this scene!"));
            showLabel();
        }
    } else {
        setStatus(tr("Unbound Decoder"));
        showLabel();
    }
}

void VirtualScreen::toggleFreeOpenMode()
{
    // Without a screen id there is nothing to open a window on, so the mode is forced off instead
    // of toggled.
    m_drawing = m_screenId.isEmpty() ? false : !m_drawing;
    if (!m_drawing) {
        m_current = nullptr;
        dropDrawnWindow();
    }
    // While drawing, a press over the decoder windows or the notice starts a
    // free window here: the grid would take it to select a window, and the
    // move and release that follow it would never reach this screen.
    m_grid->setAttribute(Qt::WA_TransparentForMouseEvents, m_drawing);
    m_status->setAttribute(Qt::WA_TransparentForMouseEvents, m_drawing);
    setStatus(m_drawing ? tr("open window ON!") : tr("open window OFF!"));
    showLabel();
    QTimer::singleShot(kModeNoticeMs, this, &VirtualScreen::onSlotRecoverNotice);
}

// Returns 0 if nothing could be saved. On a TV-wall master the plan view is filed under the id of
// the stored screen row, on a stand-alone decoder under the screen number.
int VirtualScreen::addNewPlanViewSlot(const QString &name)
{
    if (isTvWallMaster() && !m_screenId.isEmpty()) {
        TvWallManage *store = TvWallManage::instance();
        if (!store)
            return 0;
        const VirtualScreenDBInfo row = store->getVirtualScreen(m_tvSN, m_screenId);
        return m_grid->saveAsPlanView(row.tvSN, row.id, name);
    }
    if (isStandAlone())
        return m_grid->saveAsPlanView(m_decoding.tvSN, m_screenNumber, name);
    return 0;
}

void VirtualScreen::contextMenuEvent(QContextMenuEvent *event)
{
    m_menu->popup(event->globalPos());
}

void VirtualScreen::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_drawing) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A drawing whose release never came is not opened: it goes.
    dropDrawnWindow();
    m_drawStart = m_drawCurrent = event->localPos();
    auto *w = new FreeOpenWidget(this);
    // The widget stays hidden until the first move, so a click without dragging reaches the
    // release handler invisible and is discarded there.
    w->hide();
    w->setDecoderTarget(m_masterId, m_tvSN, m_screenId);
    connectFreeWindow(w);
    QMutexLocker lock(&m_freeMutex);
    m_freeWindows.append(w);
    m_current = w;
    m_drawn = w;
}

void VirtualScreen::mouseMoveEvent(QMouseEvent *event)
{
    if (!(event->buttons() & Qt::LeftButton) || !m_drawing || !m_drawn)
        return;
    const QPointF pos = event->localPos();
    // Positions past the right or bottom edge are ignored, and the rectangle keeps its last size.
    if (pos.x() > width() || pos.y() > height())
        return;
    m_drawCurrent = pos;
    // Normalizing allows dragging up or to the left: from 200,150 to 50,60 gives a rectangle at
    // 50,60 that is 150 wide and 90 high.
    m_drawn->setGeometry(QRectF(m_drawStart, m_drawCurrent).normalized().toRect());
    m_drawn->raise();
    m_drawn->show();
}

void VirtualScreen::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_drawing || !m_drawn) {
        // The page asks for the selected screen's polling state on release.
        QWidget::mouseReleaseEvent(event);
        return;
    }
    FreeOpenWidget *w = m_drawn;
    const QRect pixels = w->geometry();
    // Cleared before the widget is handed on, so that a later dropDrawnWindow can't delete a
    // window that is being opened.
    m_drawn = nullptr;
    m_current = nullptr;
    // A drawing that was never shown, or is too short on either side, is removed from the list and
    // deleted without any request.
    if (!w->isVisible() || pixels.width() < kMinFreeWindowSide || pixels.height() < kMinFreeWindowSide) {
        {
            QMutexLocker lock(&m_freeMutex);
            m_freeWindows.removeAll(w);
        }
        delete w;
        return;
    }
    requestOpen(w);
}

// Discards an unfinished drawing, and does nothing if there is none. The widget leaves the shared
// list under the lock before it is deleted, so the list never holds a dead pointer to it.
void VirtualScreen::dropDrawnWindow()
{
    FreeOpenWidget *w = m_drawn;
    m_drawn = nullptr;
    if (!w)
        return;
    if (m_current == w)
        m_current = nullptr;
    {
        QMutexLocker lock(&m_freeMutex);
        m_freeWindows.removeAll(w);
    }
    delete w;
}

void VirtualScreen::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), QColor(QStringLiteral("#585858")));
}

void VirtualScreen::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    const QSize old = event->oldSize();
    // The first resize has no valid old size, and a zero side would cause a division by zero
    // below.
    if (old.width() <= 0 || old.height() <= 0)
        return;
    const QSize now = event->size();
    QMutexLocker lock(&m_freeMutex);
    for (FreeOpenWidget *w : qAsConst(m_freeWindows)) {
        const QRect g = w->geometry();
        // Multiplying before dividing keeps the integer scaling accurate. When the width grows
        // from 800 to 1200, a left edge of 100 moves to 150 and a right edge of 299 to 448.
        const int left = now.width() * g.left() / old.width();
        const int top = now.height() * g.top() / old.height();
        const int right = now.width() * g.right() / old.width();
        const int bottom = now.height() * g.bottom() / old.height();
        w->setGeometry(QRect(QPoint(left, top), QPoint(right, bottom)));
        w->raise();
    }
}
