/*
 * Runs the plan-view editor: it joins the left and right halves and turns their entries into a
 * stored plan view. Both save slots check the right, read the entries once, validate them, and
 * write the plan view and its channel bindings in one database transaction. Only after the commit
 * do they update the core's cache, reset the editor and announce success; a save that fails leaves
 * the editor open with its entries. Custom splits live in a separate store under the page that the
 * grid's monitor id names, so that id must be set before a split is looked up or moved.
 */
#include "PlanViewSetWidget.h"

#include "CCommon.h"
#include "PlanConfigOperationLog.h"
#include "PlanViewDatabase.h"
#include "PlanViewScreenDBInfo.h"
#include "PlanViewSetLeft.h"
#include "PlanViewSetRight.h"
#include "PlanViewTable.h"
#include "PlanViewTableWidget.h"
#include "RealTimeMonitor.h"
#include "SqlSplitDatabase.h"
#include "UserRights.h"
#include "ZMessageBox.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>

namespace {

void tell(const QString &title, const QString &text)
{
    ZMessageBox::showMessage(text, ZMessageBox::Ok, title);
}

// Rows and columns of the screen rows of a TV-wall plan view.
int gridSide(int wndNum)
{
    // The side of the square grid a layout is drawn on, not a root of the count: 6 windows share
    // the 3 by 3 grid with 9, and 8 share the 4 by 4 grid with 16. A count that is not listed
    // gives 1.
    switch (wndNum) {
    case 4:
        return 2;
    case 6:
    case 9:
        return 3;
    case 8:
    case 16:
        return 4;
    case 25:
        return 5;
    case 36:
        return 6;
    case 49:
        return 7;
    case 64:
        return 8;
    default:
        return 1;
    }
}

} // namespace

PlanViewSetWidget::PlanViewSetWidget(QWidget *parent)
    : QWidget(parent)
    , m_left(new PlanViewSetLeft(this))
    , m_right(new PlanViewSetRight(this))
{
    m_right->setFixedWidth(190);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(25, 10, 10, 10);
    layout->setSpacing(15);
    layout->addWidget(m_left, 1);
    layout->addWidget(m_right);

    CCommon *common = CCommon::instance();
    // Success is passed on through CCommon, so listeners need no pointer to this editor.
    connect(this, &PlanViewSetWidget::addNewViewSuccessSignal, common, &CCommon::addNewViewSuccessSignal);
    connect(this, &PlanViewSetWidget::modifyPlanviewSuccessSignal, common, &CCommon::modifyPlanviewSuccessSignal);
    connect(m_right, &PlanViewSetRight::ClickSavePlanviewSignal, this, &PlanViewSetWidget::saveAddNewPlanviewSlot);
    connect(m_right, &PlanViewSetRight::ClickSavePlanviewSignalEx, this, &PlanViewSetWidget::saveModifyPlanviewSlot);
    connect(m_right, &PlanViewSetRight::cancel, this, &PlanViewSetWidget::cancelSlot);
    connect(m_right, &PlanViewSetRight::play, this, &PlanViewSetWidget::playChannelVedioSlot);
    // Together with the links inside both halves this carries the tree's question about play
    // states to the grid.
    connect(m_right, &PlanViewSetRight::signalGetPlayState, m_left, &PlanViewSetLeft::signalGetPlayState);
}

PlanViewSetWidget::~PlanViewSetWidget()
{
    // Going away open (the window closes with the program) ends the editing
    // as a reset would: the flag must not outlive the editor.
    if (!m_idle) {
        // existing() can give null while the program shuts down, and then there is no core state
        // to clear.
        if (CCommon *common = CCommon::existing()) {
            common->StopTourTimer();
            common->ClearEditChannelBinds(0);
            common->ClearEditPlanView();
            common->SetPlanViewEditing(false);
        }
    }
}

// Also runs at the end of a save or a cancel. The left half goes first because its reset stops the
// preview tour, which works on the edit binds cleared further down. m_idle then tells the
// destructor that nothing is left to undo.
void PlanViewSetWidget::resetEditor()
{
    m_left->resetEditor();
    m_right->clearMemo();
    setModifyMode(false);
    CCommon *common = CCommon::instance();
    common->SetPlanViewPreviewState(0);
    common->ClearEditChannelBinds(0);
    common->ClearEditPlanView();
    common->SetPlanViewEditing(false);
    m_idle = true;
}

void PlanViewSetWidget::startEditing()
{
    m_left->setEditMode(1);
    // The button shows the right as it is now; both save slots check it again, since it may have
    // changed by the time of the click.
    m_right->saveButton()->setEnabled(UserRights::granted(UserRights::kPlanConfig));
}

void PlanViewSetWidget::setPlanView(const QString &name, const int &planviewId)
{
    m_left->setPlanView(name, planviewId);
}

// A new plan view has no id yet and so no split page of its own. Its custom splits collect on the
// draft page, and saveAddNewPlanviewSlot moves them once the id is known.
void PlanViewSetWidget::useDraftSplitPage()
{
    const int draft = SqlSplitDatabase::draftPage();
    // What a view that was never saved left there.
    if (SqlSplitDatabase *splits = SqlSplitDatabase::instance())
        splits->saveSplits(draft, {});
    m_left->grid()->setMonitorId(draft);
}

// The right half uses the mode to choose between the two save signals, so a wrong value here would
// run the wrong save slot.
void PlanViewSetWidget::setModifyMode(bool modify)
{
    m_right->setModifyMode(modify);
    m_left->bar()->setModifying(modify);
}

void PlanViewSetWidget::setMemo(const QString &memo)
{
    m_right->setMemo(memo);
}

void PlanViewSetWidget::setNameAtOpen(const QString &name)
{
    m_left->setNameAtOpen(name);
}

// Both halves keep their own copy: the left one puts the id into new binds, the right one sends it
// with the modify signal. The two must stay equal.
void PlanViewSetWidget::setPlanViewId(int planviewId)
{
    m_left->setPlanViewId(planviewId);
    m_right->setPlanViewId(planviewId);
}

void PlanViewSetWidget::setScreenNum(int count)
{
    m_left->grid()->setScreenNum(count);
}

// Searches the grid's current page, so setPlanView or useDraftSplitPage has to come first. When
// nothing is found, an empty split is applied, which takes a previous plan view's split off the
// grid, and the result is false.
bool PlanViewSetWidget::applyCustomSplit(int cuspid)
{
    WndSplit split;
    SqlSplitDatabase *splits = SqlSplitDatabase::instance();
    if (splits) {
        WndSplit filter;
        filter.page = m_left->grid()->monitorId();
        filter.pid = cuspid;
        WndSplit *found = nullptr;
        int count = 0;
        splits->selectSplits(filter, found, count);
        if (count > 0)
            split = found[0];
        // The split was copied above, so the store's array can go before the grid uses the copy.
        SqlSplitDatabase::releaseSplits(found, count);
    }
    m_left->grid()->onSlotApplyCustomWndSplitFunc(split);
    return split.count > 0;
}

void PlanViewSetWidget::setTableRowCount(int count)
{
    m_left->tableWidget()->setRowCount(count);
}

void PlanViewSetWidget::setMonitorBinds(const QMap<int, QList<PLAYDATA>> &binds)
{
    m_left->initViewMonitorData(binds);
}

void PlanViewSetWidget::setTableBinds(const QMap<int, QList<ChannelBindDBInfo>> &binds)
{
    m_left->initTable(binds);
}

void PlanViewSetWidget::removeDeviceBinds(int deviceId)
{
    m_left->tableWidget()->table()->removeDeviceBinds(deviceId);
}

void PlanViewSetWidget::initGridPage()
{
    m_left->grid()->setPageIndex(PlanViewSetLeft::kGridPage);
}

void PlanViewSetWidget::cancelSlot()
{
    // Hidden before the reset, so the operator does not watch the grid and the table being
    // emptied.
    hide();
    resetEditor();
    emit cancel();
}

void PlanViewSetWidget::playChannelVedioSlot(PLAYDATA data)
{
    RealTimeMonitor *grid = m_left->grid();
    grid->playVedio(data);
    // The selected window is read after playVedio, so that the table follows the grid if playing
    // moved the selection.
    m_left->tableWidget()->selectRow(grid->getSelectedWnd());
}

// Reports the first problem only, in the order name, repetition, binds. The caller looks the name
// up beforehand, because a new and a modified plan view differ in what counts as taken.
bool PlanViewSetWidget::checkEntries(const QString &name, bool nameTaken, int wndNum,
                                     const QMap<int, QList<PLAYDATA>> &binds)
{
    if (name.isEmpty()) {
        tell(tr("Empty planview name"), tr("The planview name is empty,\n please input again !"));
        return false;
    }
    if (nameTaken) {
        tell(tr("Repeat planview name"), tr("The planview name already exists,\n please input again !"));
        return false;
    }
    bool bound = false;
    // Only windows inside the split count: with 4 windows, a channel bound to window 5 alone is
    // still refused as empty.
    for (int w = 1; w <= wndNum && !bound; ++w)
        bound = !binds.value(w).isEmpty();
    if (!bound) {
        tell(tr("Empty bind data"), tr("The planview does not bind any data !"));
        return false;
    }
    return true;
}

// Makes one row per bound channel, in window order and then list order. The interval belongs to
// the window and is repeated in each of its rows: with intervals 10 and 20, three channels in
// window 2 give three rows with playTime 20. A window without channels gives no row, so its
// interval is not stored.
QList<ChannelBindDBInfo> PlanViewSetWidget::bindRows(int planviewId, int wndNum,
                                                     const QMap<int, QList<PLAYDATA>> &binds,
                                                     const QList<int> &playTimes, int tvSN, int screenId)
{
    QList<ChannelBindDBInfo> rows;
    for (int w = 1; w <= wndNum; ++w) {
        const int playTime = playTimes.value(w - 1, PlanViewTable::kDefaultPlayTime);
        for (const PLAYDATA &p : binds.value(w)) {
            ChannelBindDBInfo row;
            row.wndIndex = w;
            row.deviceId = p.nDevId;
            row.groupid = p.nGroupId;
            row.waynum = p.nWayNum;
            row.frameType = p.nStreamType;
            row.planViewId = planviewId;
            row.playTime = playTime;
            row.tvSN = tvSN;
            row.screenId = screenId;
            rows.append(row);
        }
    }
    return rows;
}

// Returning before the transaction leaves the editor as it was, so the operator can correct the
// entries and save again.
void PlanViewSetWidget::saveAddNewPlanviewSlot()
{
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    CCommon *common = CCommon::instance();
    const Entries entries = readEntries();
    const QString &name = entries.name;
    const int wndNum = entries.wndNum;
    const QMap<int, QList<PLAYDATA>> &binds = entries.binds;
    const QList<int> &playTimes = entries.playTimes;
    if (!checkEntries(name, !name.isEmpty() && common->FindPlanViewByName(name, nullptr), wndNum, binds))
        return;
    // The 0 excludes no stored plan view that has a positive id.
    if (isDuplicatePlanView(wndNum, binds, playTimes, 0)) {
        tell(tr("Planview repeat"), tr("This planview is repeated !"));
        return;
    }

    PlanViewDBInfo view;
    view.id = 0;
    // Taken before anything is written, because the binding rows and the split page both need the
    // id.
    view.planviewId = common->NewPlanViewId();
    view.name = name;
    view.wndNum = wndNum;
    view.switchValue = 0;
    view.demo = m_right->memo();
    view.cuspid = m_left->customSplitId();
    view.tvSN = 0;
    const QList<ChannelBindDBInfo> rows = bindRows(view.planviewId, wndNum, binds, playTimes, 0, 0);

    // The draft split goes to the view's page inside the view's transaction,
    // and comes back when the view is not stored after all.
    PlanViewDatabase store;
    store.openDatabase();
    bool stored = store.transaction() && store.addPlanView(view);
    // Remembered now, since a successful moveCustomSplits changes the grid's monitor id to the new
    // page.
    const int draft = m_left->grid()->monitorId();
    bool splitMoved = false;
    // One result feeds both flags: a failed move makes the whole save fail, and a successful one
    // notes that there is something to move back.
    if (stored && view.cuspid > 0)
        stored = splitMoved = moveCustomSplits(SqlSplitDatabase::planViewPage(view.planviewId));
    if (!writeBindings(store, stored, rows)) {
        // The rollback covers the plan-view database, not the split store. The grid now points at
        // the new view's page, so moving to the draft page reverses the first move.
        if (splitMoved)
            moveCustomSplits(draft);
        return;
    }

    // The cache follows the commit, so it never holds a plan view from a save that was rolled
    // back.
    common->AddPlanView(view);
    PlanConfigOperationLog::write(tr("User %1 add new planview config(%2)!").arg(common->GetUserName(), name));
    finishSave();
    // Sent after the reset, so receivers find the editor idle; the id comes from the local view
    // and is not affected by it.
    emit addNewViewSuccessSignal(view.planviewId);
}

void PlanViewSetWidget::saveModifyPlanviewSlot(int planviewId)
{
    if (!UserRights::check(UserRights::kPlanConfig))
        return;
    CCommon *common = CCommon::instance();
    const Entries entries = readEntries();
    const QString &name = entries.name;
    const int wndNum = entries.wndNum;
    const QMap<int, QList<PLAYDATA>> &binds = entries.binds;
    const QList<int> &playTimes = entries.playTimes;
    // An unchanged name skips the lookup, which would otherwise find this very plan view and call
    // the name taken.
    const bool renamed = name != m_left->nameAtOpen();
    if (!checkEntries(name, renamed && !name.isEmpty() && common->FindPlanViewByName(name, nullptr), wndNum,
                      binds))
        return;
    // A plan view deleted meanwhile would only get orphan bindings.
    if (!common->HasPlanView(planviewId)) {
        tell(QString(), tr("The plan view no longer exists."));
        return;
    }

    PlanViewDBInfo view;
    // Starts from the cached record, so fields the editor does not offer, such as switchValue,
    // keep their values.
    common->GetPlanView(planviewId, &view);
    view.name = name;
    view.wndNum = wndNum;
    view.demo = m_right->memo();
    view.cuspid = m_left->customSplitId();
    const int vscreen = m_left->currentVScreenId();

    PlanViewDatabase store;
    store.openDatabase();
    bool stored = store.transaction();
    // Without a selected screen the plan view is saved as an ordinary one: tvSN becomes 0 and its
    // screen rows go. With one, the screen row takes over the window count, the grid side and the
    // custom split.
    if (vscreen <= 0) {
        view.tvSN = 0;
        PlanViewScreenDBInfo filter;
        filter.planViewId = planviewId;
        stored = stored && store.deletePlanViewTvScreen(filter);
    } else {
        PlanViewScreenDBInfo filter;
        filter.planViewId = planviewId;
        filter.tvSN = view.tvSN > 0 ? view.tvSN : 0;
        PlanViewScreenDBInfo values;
        values.wndNum = wndNum;
        values.row = gridSide(wndNum);
        values.col = values.row;
        values.cuspid = view.cuspid;
        stored = stored && store.modifyPlanViewTvScreen(filter, values);
    }
    // The old bindings are deleted and writeBindings adds the new ones in the same transaction, so
    // a failure brings the old ones back. The chain stops at the first step that fails.
    stored = stored && store.modifyPlanView(planviewId, view) && store.deleteChannelBindsByPlanView(planviewId);
    if (!writeBindings(store, stored, bindRows(planviewId, wndNum, binds, playTimes, view.tvSN, vscreen)))
        return;

    common->UpdatePlanView(planviewId, view);
    PlanConfigOperationLog::write(tr("User %1 modify the planview config(%2)!").arg(common->GetUserName(), name));
    finishSave();
    emit modifyPlanviewSuccessSignal(planviewId);
}

// One reading serves both the checks and the write, so what is stored is what was checked.
PlanViewSetWidget::Entries PlanViewSetWidget::readEntries() const
{
    Entries entries;
    entries.name = m_left->planViewName();
    entries.wndNum = m_left->splitNumber();
    m_left->getWindowBinds(entries.binds);
    m_left->getPlayTimes(entries.playTimes);
    return entries;
}

// Finishes the transaction the caller began. stored carries the result of the earlier steps: when
// it is false no row is added and everything is rolled back. The store is closed on either path,
// so the caller must not go on using it.
bool PlanViewSetWidget::writeBindings(PlanViewDatabase &store, bool stored, const QList<ChannelBindDBInfo> &rows)
{
    for (int i = 0; stored && i < rows.size(); ++i)
        stored = store.addChannelBind(rows.at(i));
    stored = stored && store.commit();
    if (!stored) {
        store.rollback();
        const QString error = store.lastError();
        // Closed before the message, so the database is not held open while the operator reads it.
        store.close();
        tell(QString(), tr("The plan view could not be saved.") + QLatin1Char('\n') + error);
        return false;
    }
    store.close();
    return true;
}

// Moves from the page the grid points at and lets the grid follow on success, so a second call
// with the former page undoes the first. On failure the grid keeps its page.
bool PlanViewSetWidget::moveCustomSplits(int page)
{
    SqlSplitDatabase *splits = SqlSplitDatabase::instance();
    if (!splits || !splits->moveSplits(m_left->grid()->monitorId(), page))
        return false;
    m_left->grid()->setMonitorId(page);
    return true;
}

void PlanViewSetWidget::finishSave()
{
    hide();
    resetEditor();
}

// Two plan views are the same when every window holds the same channels in the same order and the
// intervals match. The name, the memo, the group and the stream type are not compared.
bool PlanViewSetWidget::isDuplicatePlanView(int wndNum, const QMap<int, QList<PLAYDATA>> &binds,
                                            const QList<int> &playTimes, int excludedId)
{
    CCommon *common = CCommon::instance();
    // Spares loading the bindings of the stored plan views when none has this window count.
    if (!common->HasPlanViewWithWndNum(wndNum))
        return false;
    // The stored views only: their ids may lie anywhere up to 2^31-1.
    QList<PlanViewDBInfo *> views;
    common->GetPlanViews(views);
    QList<int> ids;
    for (const PlanViewDBInfo *view : qAsConst(views))
        ids << view->planviewId;
    // The records are freed here, so the ids are copied out first.
    qDeleteAll(views);
    for (int id : qAsConst(ids)) {
        QMap<int, QList<ChannelBindDBInfo>> stored;
        common->LoadPlanViewBinds(id, stored);
        QList<int> times;
        for (int w = 1; w <= wndNum; ++w) {
            // The index operator adds an empty list for a window without bindings. With 4 windows
            // and channels in window 1 alone, stored therefore has 4 entries by the time its size
            // is compared with that of binds.
            const QList<ChannelBindDBInfo> &window = stored[w];
            // The rows of a window share one interval, so the first speaks for the window; an
            // empty window has none stored and counts as the default.
            times.append(window.isEmpty() ? PlanViewTable::kDefaultPlayTime : window.first().playTime);
        }
        if (stored.size() != binds.size() || id == excludedId)
            continue;
        bool same = true;
        for (int k = 1; k <= binds.size() && same; ++k) {
            const QList<PLAYDATA> mine = binds.value(k);
            const QList<ChannelBindDBInfo> theirs = stored.value(k);
            same = mine.size() == theirs.size();
            // Compared by position: channels A, B and B, A in one window are different plan views.
            for (int i = 0; same && i < mine.size(); ++i)
                same = mine.at(i).nDevId == theirs.at(i).deviceId && mine.at(i).nWayNum == theirs.at(i).waynum;
        }
        // The same channels with another interval, say 10 instead of 20 in one window, make a
        // different plan view.
        for (int i = 0; same && i < wndNum; ++i)
            same = times.value(i) == playTimes.value(i);
        if (same)
            return true;
    }
    return false;
}

void PlanViewSetWidget::paintEvent(QPaintEvent *)
{
    // Fills the whole widget, so the margins and gaps around the two halves are white too.
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
}
