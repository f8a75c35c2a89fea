/*
 * Edits a TV wall as a grid of numbered cells: mode 0 selects one cell, whose binding can be
 * cleared, and mode 1 selects a band of cells to join or take apart. Cell n is m_screens[n - 1],
 * and cells enter the grid layout in that order, so a layout index also names a cell. m_gridItems
 * holds the joins while editing; relayoutScreens draws them, and saveLayout reads the final
 * positions back from the grid. Bindings and virtual screens go to the TvWallManage store as
 * current edits.
 */
#include "TvWallRichScreen.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "DecodingDBInfo.h"
#include "DeviceModels.h"
#include "IAddRefAble.h"
#include "LogicMdlCode.h"
#include "RequesterTags.h"
#include "StoreText.h"
#include "TvWallCombineCtrlBar.h"
#include "TvWallManage.h"
#include "TvWallPoorCtrBar.h"
#include "TvWallSmallScreen.h"
#include "TvWallUnits.h"
#include "VirtualScreenDBInfo.h"
#include "ZMessageBox.h"

#include <QContextMenuEvent>
#include <QDebug>
#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSet>
#include <QVBoxLayout>

#include <cmath>
#include <cstring>

namespace {

constexpr int kMaxSplit = 8;
const QColor kSelectColor(38, 196, 234);

bool inSplitRange(int n)
{
    return n >= 1 && n <= kMaxSplit;
}

void showMessage(const char *text)
{
    ZMessageBox::showMessage(TvWallRichScreen::tr(text), ZMessageBox::Ok, QString(), 0);
}

} // namespace

TvWallRichScreen::TvWallRichScreen(QWidget *parent)
    : QWidget(parent)
    , m_mainLayout(new QVBoxLayout(this))
    , m_gridLayout(new QGridLayout)
    , m_splitBar(new TvWallPoorCtrBar(this))
    , m_combineBar(new TvWallCombineCtrlBar(this))
    , m_contextMenu(new QMenu(this))
{
    m_clearCurrent = new QAction(tr("clear current bind"), this);
    m_clearAll = new QAction(tr("clear all bind"), this);

    // Only cell 1 enters the grid here; newScreen leaves the others hidden until splitScreens
    // places them.
    for (int n = 1; n <= 4; ++n)
        m_screens.append(newScreen(n));

    m_gridLayout->setContentsMargins(1, 1, 1, 1);
    m_gridLayout->setSpacing(1);
    m_gridLayout->addWidget(m_screens.first(), 0, 0);
    m_splitBar->setFixedHeight(kBarHeight);
    m_combineBar->setFixedHeight(kBarHeight);
    m_mainLayout->setContentsMargins(0, 0, 0, 0);
    m_mainLayout->setSpacing(0);
    m_mainLayout->addLayout(m_gridLayout, 1);
    m_mainLayout->addWidget(m_splitBar);
    m_mainLayout->addWidget(m_combineBar);

    setContextMenuPolicy(Qt::DefaultContextMenu);
    m_splitBar->show();
    m_combineBar->hide();
    m_screens.first()->show();
    m_selectRect = m_screens.first()->geometry().adjusted(-1, -1, 0, 0);

    connect(m_splitBar, &TvWallPoorCtrBar::signalSplitWindow, this, &TvWallRichScreen::splitScreens);
    connect(m_splitBar, &TvWallPoorCtrBar::signalClear, this, &TvWallRichScreen::resetAllBindings);
    connect(m_splitBar, &TvWallPoorCtrBar::signalSplitChanged, this, &TvWallRichScreen::clearJoints);
    if (CDevManager *devices = CDevManager::instance())
        connect(devices, &CDevManager::signalDeviceChange, this, &TvWallRichScreen::onSlotDevChange);
    if (CCommon *common = CCommon::instance())
        connect(common, &CCommon::signalDeviceNotice, this, &TvWallRichScreen::onSlotReceiveNoticeFunc);
    connect(m_clearCurrent, &QAction::triggered, this, &TvWallRichScreen::onSlotClearCurBindFunc);
    connect(m_clearAll, &QAction::triggered, this, &TvWallRichScreen::onSlotClearAllBindFunc);
    connect(m_combineBar, &TvWallCombineCtrlBar::signalJoint, this, &TvWallRichScreen::onSlotJointScreenFunc);
    connect(m_combineBar, &TvWallCombineCtrlBar::signalUnjoint, this, &TvWallRichScreen::onSlotUnjointScreenFunc);
}

TvWallRichScreen::~TvWallRichScreen() = default;

TvWallSmallScreen *TvWallRichScreen::newScreen(int number)
{
    auto *cell = new TvWallSmallScreen(this);
    connect(cell, &TvWallSmallScreen::signalBindMaster, this, &TvWallRichScreen::onSlotBindMasterFunc);
    cell->hide();
    cell->setNumber(number);
    return cell;
}

// Copies the wall and its joins in, then makes its stored virtual screens the store's current set,
// which joining and taking apart edit. Nothing is laid out yet: that takes splitScreens or
// relayoutScreens. Without a store the wall has no joins.
void TvWallRichScreen::setTvWall(const TvWallDBInfo &wall)
{
    m_wall = wall;
    m_master = wall.master;
    m_cellCount = wall.tvsize;
    m_rows = wall.row;
    m_cols = wall.col;
    m_gridItems.clear();
    TvWallManage *store = TvWallManage::instance();
    if (!store)
        return;
    GridItemDBInfo *items = nullptr;
    int count = 0;
    store->queryGridItems(wall.id, &items, &count);
    for (int i = 0; i < count; ++i)
        m_gridItems.append(items[i]);
    TvWallManage::releaseArray(items, count);
    QList<VirtualScreenDBInfo> screens;
    store->getVirtualScreenList(wall.id, screens);
    store->setCurrentVirtualScreens(screens);
}

// Goes through the bar so that boxes and grid agree. Boxes changed by code emit no
// signalSplitChanged, so the joins loaded by setTvWall stay.
void TvWallRichScreen::setSplit(int rows, int cols)
{
    if (inSplitRange(rows) && inSplitRange(cols))
        m_splitBar->onSlotChangedSplitNum(rows, cols);
}

void TvWallRichScreen::setScreenDecoding(int n, const DecodingDBInfo &decoding)
{
    if (n >= 1 && n <= m_screens.size())
        m_screens.at(n - 1)->setDecodeData(decoding);
}

void TvWallRichScreen::setScreenText(int n, const QString &text)
{
    if (n >= 1 && n <= m_screens.size())
        m_screens.at(n - 1)->setLabelText(text);
}

// Drag points at (-1, -1) lie outside every cell. paintEvent works the band selection out again
// from them, so clearing m_selectRect alone would not keep the last selection away.
void TvWallRichScreen::setOperateMode(int mode)
{
    m_dragStart = m_dragCurrent = QPointF(-1, -1);
    m_operateMode = mode;
    m_selectRect = QRect();
    relayoutScreens();
}

void TvWallRichScreen::showSplitBar(bool show)
{
    m_splitBar->setVisible(show);
    m_combineBar->setVisible(!show);
}

int TvWallRichScreen::getSplit(int *rows, int *cols) const
{
    if (rows)
        *rows = m_rows;
    if (cols)
        *cols = m_cols;
    return m_cellCount;
}

// Cells are added and removed at the end, so number = index + 1 holds: going from 9 to 4 deletes
// cells 9 to 5 and leaves 1 to 4. They are deleted at once, so this must not run inside a signal
// of a cell being dropped.
void TvWallRichScreen::setScreenCount(int count)
{
    while (m_screens.size() < count)
        m_screens.append(newScreen(m_screens.size() + 1));
    while (m_screens.size() > count) {
        TvWallSmallScreen *cell = m_screens.takeLast();
        cell->disconnect(this);
        delete cell;
    }
}

void TvWallRichScreen::takeAllFromGrid()
{
    for (TvWallSmallScreen *cell : qAsConst(m_screens)) {
        cell->hide();
        m_gridLayout->removeWidget(cell);
    }
}

// Lays out plain 1 x 1 cells row by row and ignores m_gridItems. In a 2 x 3 split, r = 1 and c = 2
// give k = 5, which is cell 6. A size outside 1 to 8 changes nothing.
void TvWallRichScreen::splitScreens(int rows, int cols)
{
    if (!inSplitRange(rows) || !inSplitRange(cols))
        return;
    m_rows = rows;
    m_cols = cols;
    m_cellCount = rows * cols;
    setScreenCount(m_cellCount);
    takeAllFromGrid();
    int k = 0;
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c, ++k) {
            TvWallSmallScreen *cell = m_screens.at(k);
            cell->setWall(m_wall);
            cell->show();
            cell->setPlace(r, c);
            m_gridLayout->addWidget(cell, r, c);
        }
    }
    update();
}

// Mode 1 places the cells by m_gridItems, spans included, but only if there is one item per cell:
// 16 old items on a 9-cell split fall through to the plain grid. Mode 0 shows each cell alone and
// keeps m_gridItems, so the joins return with mode 1.
void TvWallRichScreen::relayoutScreens()
{
    takeAllFromGrid();
    if (m_operateMode == 1 && m_gridItems.size() == m_cellCount && m_cellCount <= m_screens.size()) {
        for (int k = 0; k < m_gridItems.size(); ++k) {
            const GridItemDBInfo &item = m_gridItems.at(k);
            TvWallSmallScreen *cell = m_screens.at(k);
            cell->setPlace(item.row, item.col);
            // A cell under a joined screen is still added to the grid, though hidden, so the
            // layout index keeps matching m_screens.
            cell->setVisible(item.show > 0);
            m_gridLayout->addWidget(cell, item.row, item.col, item.rowSpan, item.colSpan);
            if (cell->isBound())
                cell->setLabelText(combinedText(cell, item));
        }
        update();
        return;
    }
    int k = 0;
    for (int r = 0; r < m_rows; ++r) {
        for (int c = 0; c < m_cols && k < m_screens.size(); ++c, ++k) {
            TvWallSmallScreen *cell = m_screens.at(k);
            if (cell->isBound())
                cell->setLabelText(TvWallSmallScreen::boundText(cell->decoding(), cell->device()));
            cell->show();
            cell->setPlace(r, c);
            m_gridLayout->addWidget(cell, r, c);
        }
    }
    update();
}

// For a joined screen on a master the name comes from the store's record, then from the current
// edits, then from the output itself; the first one that is not empty wins.
QString TvWallRichScreen::combinedText(const TvWallSmallScreen *cell, const GridItemDBInfo &item) const
{
    const DeviceDBInfo &device = cell->device();
    // A screen of one cell is that output: it reads as it did before the wall
    // was saved, whatever name its screen record carries for the decoder.
    if (item.rowSpan <= 1 && item.colSpan <= 1)
        return TvWallSmallScreen::boundText(cell->decoding(), device);
    if (DeviceModels::isTvWallMaster(device.devstyle)) {
        TvWallManage *store = TvWallManage::instance();
        const QString screenId = storeText(item.screenID);
        VirtualScreenDBInfo stored;
        if (store)
            store->queryVirtualScreen(item.tvSN, screenId, &stored);
        QString name = storeText(stored.name);
        if (name.isEmpty() && store) {
            VirtualScreenDBInfo edited;
            store->getCurrentVirtualScreen(item.tvSN, screenId, &edited);
            name = storeText(edited.name);
        }
        if (name.isEmpty())
            name = TvWallSmallScreen::outputName(cell->decoding().deviceid, storeText(cell->decoding().decodeid));
        return TvWallManage::shownScreenName(name);
    }
    // Channels count from 0 in the record and from 1 in the label: channel 0 reads as /1.
    if (DeviceModels::isStandAloneDecoder(device.devstyle))
        return device.name + QStringLiteral("/%1").arg(cell->decoding().channel + 1);
    return cell->label()->text();
}

// Goes further than onSlotClearAllBindFunc: the current master and the modify flag are set back to
// 0 as well.
void TvWallRichScreen::resetAllBindings()
{
    for (TvWallSmallScreen *cell : qAsConst(m_screens))
        cell->resetDecodeData();
    if (TvWallManage *store = TvWallManage::instance()) {
        store->removeCurrentDecoding(0);
        store->setCurrentMaster(0);
        store->setModifyFlag(0);
    }
}

// An empty list cannot match the cell count of a split, so relayoutScreens falls back to the plain
// grid.
void TvWallRichScreen::clearJoints()
{
    m_gridItems.clear();
    m_changed = true;
    relayoutScreens();
}

void TvWallRichScreen::onSlotDevChange(int deviceid, int change)
{
    Q_UNUSED(change)
    for (TvWallSmallScreen *cell : qAsConst(m_screens)) {
        if (cell->decoding().deviceid == deviceid)
            cell->resetDecodeData();
    }
}

// The master is kept in three places: m_wall, which splitScreens hands to the cells, m_master, and
// the store's current edit.
void TvWallRichScreen::onSlotBindMasterFunc(int deviceId)
{
    m_wall.master = deviceId;
    m_master = deviceId;
    if (TvWallManage *store = TvWallManage::instance())
        store->setCurrentMaster(deviceId);
}

// Frees the data of the listed decoder answers when nParam0 carries this editor's tag; notices for
// other requesters are left alone.
void TvWallRichScreen::onSlotReceiveNoticeFunc(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    const int kind = notice->nKind;
    if ((kind == LM_DECODER_MODIFY_NODE || kind == LM_DECODER_SET_VIRTUAL_MATRIX
         || kind == LM_DECODER_GET_VIRTUAL_INFO)
        && notice->nParam0 == RequesterTags::tagFor(this))
        notice->FreeData();
}

void TvWallRichScreen::onSlotSelectScreen(int deviceid, const QString &decodeid)
{
    for (const TvWallSmallScreen *cell : qAsConst(m_screens)) {
        if (cell->decoding().deviceid == deviceid && storeText(cell->decoding().decodeid) == decodeid) {
            m_selectedScreen = cell->number();
            break;
        }
    }
    update();
}

void TvWallRichScreen::onSlotClearCurBindFunc()
{
    if (m_selectedScreen < 1 || m_selectedScreen > m_screens.size())
        return;
    m_screens.at(m_selectedScreen - 1)->resetDecodeData();
    if (TvWallManage *store = TvWallManage::instance())
        store->removeCurrentDecoding(m_selectedScreen);
}

void TvWallRichScreen::onSlotClearAllBindFunc()
{
    for (TvWallSmallScreen *cell : qAsConst(m_screens))
        cell->resetDecodeData();
    if (TvWallManage *store = TvWallManage::instance())
        store->removeCurrentDecoding(0);
}

// Row, column and spans come from the grid itself, so joins already laid out carry over into the
// list being built.
GridItemDBInfo TvWallRichScreen::layoutItem(int index) const
{
    GridItemDBInfo item;
    m_gridLayout->getItemPosition(index, &item.row, &item.col, &item.rowSpan, &item.colSpan);
    item.id = 0;
    item.tvSN = m_wall.id;
    item.indxx = index;
    item.show = 1;
    return item;
}

// Joins the selected cells into one screen shown by the first of them. In a 4-column grid, cells
// 2, 3, 6 and 7 become cell 2 with spans 2 x 2, the others are hidden, and the decodings of all
// four carry screen id 2. The checks come before any change, so a refused join leaves the layout
// as it was.
void TvWallRichScreen::onSlotJointScreenFunc()
{
    if (m_selectRect.isEmpty())
        return;
    const int cellWidth = m_cols > 0 ? width() / m_cols : 0;
    const int cellHeight = m_rows > 0 ? (height() - (kBarHeight + 1)) / m_rows : 0;
    if (cellWidth <= 0 || cellHeight <= 0)
        return;
    // The 4 px make up for the margins and gaps that the selection lacks. At 800 px and 4 columns
    // cellWidth is 200; two cells with their gap measure about 398, and (398 + 4) / 200 gives 2
    // where 398 / 200 would give 1.
    const int colSpan = (m_selectRect.width() + 4) / cellWidth;
    const int rowSpan = (m_selectRect.height() + 4) / cellHeight;

    QList<TvWallSmallScreen *> covered;
    // Only cells wholly inside the selection count. They come in layout order, row by row, so
    // covered.first() is the top-left one.
    for (int k = 0; k < m_gridLayout->count(); ++k) {
        auto *cell = qobject_cast<TvWallSmallScreen *>(m_gridLayout->itemAt(k)->widget());
        if (cell && m_selectRect.contains(cell->geometry()))
            covered.append(cell);
    }
    if (covered.isEmpty())
        return;
    for (const TvWallSmallScreen *cell : qAsConst(covered)) {
        if (cell->decoding().deviceid <= 0) {
            showMessage(QT_TR_NOOP("unbind decoder!"));
            return;
        }
    }
    QSet<QString> models;
    for (const TvWallSmallScreen *cell : qAsConst(covered)) {
        if (!DeviceModels::isTvWallMaster(cell->device().devstyle)) {
            showMessage(QT_TR_NOOP("unsupported operation!"));
            return;
        }
        models.insert(cell->device().devstyle);
    }
    if (models.size() > 1) {
        showMessage(QT_TR_NOOP("unsupported operation between the decoders!"));
        return;
    }
    // A master cell with a device but no decodeid still counts as unbound. The device is looked up
    // again by its id here, not taken from the cell.
    for (const TvWallSmallScreen *cell : qAsConst(covered)) {
        DeviceDBInfo device;
        if (CDevManager *devices = CDevManager::instance())
            devices->GetDevice(cell->decoding().deviceid, &device);
        if (DeviceModels::isTvWallMaster(device.devstyle) && storeText(cell->decoding().decodeid).isEmpty()) {
            showMessage(QT_TR_NOOP("unbind decoder!"));
            return;
        }
    }

    TvWallManage *store = TvWallManage::instance();
    if (!store)
        return;
    TvWallSmallScreen *first = covered.first();
    const QString screenId = QString::number(first->number());
    const QString name = QStringLiteral("virtualscreen_%1").arg(first->number());
    m_gridItems.clear();
    for (int k = 0; k < m_gridLayout->count(); ++k) {
        GridItemDBInfo item = layoutItem(k);
        setStoreText(item.screenID, QString::number(k + 1));
        auto *cell = qobject_cast<TvWallSmallScreen *>(m_gridLayout->itemAt(k)->widget());
        if (cell) {
            item.show = cell->isHidden() ? 0 : 1;
            if (covered.contains(cell)) {
                cell->hide();
                item.show = 0;
                if (cell == first) {
                    cell->show();
                    item.show = 1;
                    item.rowSpan = rowSpan;
                    item.colSpan = colSpan;
                    VirtualScreenDBInfo vs;
                    vs.tvSN = m_wall.id;
                    setStoreText(vs.screenID, screenId);
                    setStoreText(vs.name, name);
                    setStoreText(item.screenID, screenId);
                    store->setCurrentVirtualScreen(vs);
                }
                // Hidden cells store their decoding too: the shared screen id ties every covered
                // output to the one screen.
                DecodingDBInfo d = cell->decoding();
                setStoreText(d.screenID, screenId);
                store->setCurrentDecoding(d);
            }
        }
        m_gridItems.append(item);
    }
    first->setLabelText(TvWallManage::shownScreenName(name));
    relayoutScreens();
    m_changed = true;
}

// Touching the selection is enough here, where joining needs the whole cell inside. Hidden cells
// are tested by the geometry they last had, so those under a joined screen can come back as 1 x 1.
// The layout changes even without a store.
void TvWallRichScreen::onSlotUnjointScreenFunc()
{
    if (m_selectRect.isEmpty())
        return;
    TvWallManage *store = TvWallManage::instance();
    const QList<GridItemDBInfo> old = m_gridItems;
    m_gridItems.clear();
    for (int k = 0; k < m_gridLayout->count(); ++k) {
        GridItemDBInfo item = layoutItem(k);
        for (const GridItemDBInfo &o : old) {
            if (o.indxx == k)
                std::memcpy(item.screenID, o.screenID, sizeof item.screenID);
        }
        auto *cell = qobject_cast<TvWallSmallScreen *>(m_gridLayout->itemAt(k)->widget());
        if (cell) {
            item.show = cell->isHidden() ? 0 : 1;
            if (cell->geometry().intersects(m_selectRect)) {
                cell->show();
                item.show = 1;
                item.rowSpan = item.colSpan = 1;
                if (store)
                    store->removeCurrentVirtualScreen(QString::number(cell->number()));
            }
        }
        m_gridItems.append(item);
    }
    relayoutScreens();
    m_changed = true;
}

// Hands the finished layout to the store as its current edit. While a wall is being modified, one
// without a positive id is not saved; outside that mode an id of 0 is accepted.
void TvWallRichScreen::saveLayout()
{
    TvWallManage *store = TvWallManage::instance();
    if (!store)
        return;
    if (store->getModifyFlag() != 0) {
        // The stand-alone decoder keeps the layout itself: the wall keeps none.
        store->setCurrentGridItems({});
        store->setCurrentVirtualScreens({});
        return;
    }
    TvWallDBInfo edited;
    store->getCurrentTvWall(edited);
    if (edited.id <= 0 && store->getEditMode() == TvWallManage::ModifyingWall)
        return;
    QList<GridItemDBInfo> items;
    QList<VirtualScreenDBInfo> screens;
    for (int k = 0; k < m_gridLayout->count(); ++k) {
        GridItemDBInfo item = layoutItem(k);
        auto *cell = qobject_cast<TvWallSmallScreen *>(m_gridLayout->itemAt(k)->widget());
        if (!cell)
            continue;
        item.show = cell->isHidden() ? 0 : 1;
        if (cell->isBound()) {
            const QString screenId = QString::number(cell->number());
            setStoreText(item.screenID, screenId);
            // A hidden cell writes no decoding: its own number would replace the shared id that
            // the join stored. A visible one writes its own number, which also ends the shared id
            // once a screen is taken apart.
            if (!cell->isHidden()) {
                VirtualScreenDBInfo vs;
                setStoreText(vs.screenID, screenId);
                setStoreText(vs.name, QStringLiteral("virtualscreen_%1").arg(cell->number()));
                vs.left = tvWallUnits(item.col, m_cols);
                vs.top = tvWallUnits(item.row, m_rows);
                vs.right = tvWallUnits(item.col + item.colSpan, m_cols);
                vs.bottom = tvWallUnits(item.row + item.rowSpan, m_rows);
                DecodingDBInfo d = cell->decoding();
                setStoreText(d.screenID, screenId);
                store->setCurrentDecoding(d);
                screens.append(vs);
            }
        }
        items.append(item);
    }
    store->setCurrentGridItems(items);
    store->setCurrentVirtualScreens(screens);
}

// drawRect with a thin pen paints its right and bottom lines one pixel beyond the rectangle, so
// only left and top move. A cell covering x = 1 to 100 gets lines at 0 and 101, in the gaps beside
// it, where the cell does not paint over them.
void TvWallRichScreen::updateSelectRect(int screen)
{
    if (screen < 1 || screen > m_cellCount || screen > m_screens.size())
        m_selectRect = QRect();
    else
        m_selectRect = m_screens.at(screen - 1)->geometry().adjusted(-1, -1, 0, 0);
}

// A click takes the cell under it; a drag takes the bounding box of the visible cells it touches,
// so a diagonal drag selects a full rectangle. Dragging from (300, 200) to (100, 50) gives a size
// of -200 x -150, which normalized() turns into a band starting at (100, 50).
void TvWallRichScreen::updateBandSelection()
{
    QRect selected;
    const QPointF delta = m_dragCurrent - m_dragStart;
    if (std::abs(delta.x()) <= 1e-12 && std::abs(delta.y()) <= 1e-12) {
        const QPoint at = m_dragStart.toPoint();
        for (const TvWallSmallScreen *cell : qAsConst(m_screens)) {
            if (!cell->isHidden() && cell->geometry().contains(at)) {
                selected = cell->geometry();
                break;
            }
        }
    } else {
        // Edges count: a straight horizontal or vertical band selects too.
        const QRectF band = QRectF(m_dragStart, QSizeF(delta.x(), delta.y())).normalized();
        for (const TvWallSmallScreen *cell : qAsConst(m_screens)) {
            const QRectF g(cell->geometry());
            if (!cell->isHidden() && g.left() <= band.right() && band.left() <= g.right() && g.top() <= band.bottom()
                && band.top() <= g.bottom())
                selected = selected.united(cell->geometry());
        }
    }
    m_selectRect = selected;
}

// Mode 1 starts a band; mode 0 selects the cell under the pointer. A press beside the cells in
// mode 0 leaves m_selectedScreen alone, so the next paint brings its outline back.
void TvWallRichScreen::mousePressEvent(QMouseEvent *event)
{
    QWidget::mousePressEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_dragging = true;
    m_dragStart = m_dragCurrent = event->localPos();
    m_selectRect = QRect();
    if (m_operateMode == 1) {
        update();
        return;
    }
    for (const TvWallSmallScreen *cell : qAsConst(m_screens)) {
        if (!cell->isHidden() && cell->geometry().contains(event->pos())) {
            m_selectedScreen = cell->number();
            m_selectRect = cell->geometry().adjusted(-1, -1, 0, 0);
            break;
        }
    }
    update();
}

void TvWallRichScreen::mouseMoveEvent(QMouseEvent *event)
{
    QWidget::mouseMoveEvent(event);
    if (!m_dragging)
        return;
    m_dragCurrent = event->localPos();
    if (m_operateMode == 1)
        updateBandSelection();
    update();
}

// Both drag points stay set after the release: paintEvent needs them to rebuild the selection.
void TvWallRichScreen::mouseReleaseEvent(QMouseEvent *event)
{
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton)
        return;
    m_dragCurrent = event->localPos();
    if (m_operateMode == 1)
        updateBandSelection();
    update();
    m_dragging = false;
}

void TvWallRichScreen::paintEvent(QPaintEvent *event)
{
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(rect(), QColor(107, 107, 107));
    if (!m_splitBar->isHidden() || !m_combineBar->isHidden())
        painter.fillRect(QRect(0, height() - kBarHeight, width(), kBarHeight), QColor(67, 67, 67));
    // Worked out anew on every paint, because a resize or a new layout moves the cells.
    if (m_operateMode == 0)
        updateSelectRect(m_selectedScreen);
    else
        updateBandSelection();
    if (m_selectRect.isValid()) {
        painter.setPen(kSelectColor);
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_selectRect);
    }
}

// Opens in mode 0 only, and only over the selected cell, since the first action clears that one.
void TvWallRichScreen::contextMenuEvent(QContextMenuEvent *event)
{
    if (m_operateMode != 0 || m_selectedScreen < 1 || m_selectedScreen > m_screens.size())
        return;
    if (!m_screens.at(m_selectedScreen - 1)->geometry().contains(event->pos()))
        return;
    // The actions belong to this widget, not to the menu, so clear() takes them out without
    // deleting them.
    m_contextMenu->clear();
    m_contextMenu->addAction(m_clearCurrent);
    m_contextMenu->addAction(m_clearAll);
    m_contextMenu->popup(event->globalPos());
}
