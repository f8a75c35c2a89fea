/*
 * Lists the plan views as flat top-level rows, each holding its view id under Qt::UserRole, and
 * keeps them in step with the cache through the signals of CCommon. A row's visibility depends on
 * both the view's switchValue and the name filter, so the slots that add or change a view apply
 * the stored filter again. Presses and double clicks are announced by view id, and a move with the
 * left button held starts a drag.
 */
#include "ViewWidget.h"

#include "CCommon.h"
#include "DragText.h"
#include "PlanViewDBInfo.h"
#include "PlanViewDatabase.h"
#include "TreeDrag.h"
#include "TreeStyle.h"

#include <QHeaderView>
#include <QMouseEvent>
#include <QMutexLocker>
#include <QScrollBar>

ViewWidget::ViewWidget(QWidget *parent)
    : QTreeWidget(parent)
{
    // Queued connections copy their arguments through the meta-type system; the two item signals
    // below carry this pointer type.
    qRegisterMetaType<QTreeWidgetItem *>("QTreeWidgetItem*");

    resize(200, 600);
    setColumnCount(1);
    setColumnWidth(0, 80);
    setHeaderHidden(true);
    setRootIsDecorated(true);
    setFocusPolicy(Qt::NoFocus);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setStyleSheet(QStringLiteral("QTreeView::item{width:80px;}") + TreeStyle::itemStates()
                  + QStringLiteral("QScrollBar{background:transparent;width:15px;}"
                                   "QScrollBar::handle{background:#cbcbcb;border:2px solid transparent;"
                                   "border-radius:2px;}"));
    verticalScrollBar()->setStyleSheet(TreeStyle::thinVerticalScrollBar());

    CCommon *common = CCommon::instance();
    if (common) {
        connect(common, &CCommon::delPlanViewSignal, this, &ViewWidget::delPlanViewSlot);
        connect(common, &CCommon::addNewViewSuccessSignal, this, &ViewWidget::addNewPlanViewSuccessSlot);
        connect(common, &CCommon::modifyPlanviewSuccessSignal, this, &ViewWidget::modifyPlanviewSlot);
        connect(common, &CCommon::planviewCheckStateSignal, this, &ViewWidget::planviewCheckStateSlot);
        connect(common, &CCommon::signalTvWallEnable, this, &ViewWidget::initViewTree);
    }
    // Queued, so the slot runs after the mouse event has been handled. The row may have been
    // deleted by then, which is why both item slots check isOwnItem first.
    connect(this, &QTreeWidget::itemDoubleClicked, this, &ViewWidget::itemDoubleClickedSlot,
            Qt::QueuedConnection);
    connect(this, &QTreeWidget::itemPressed, this, &ViewWidget::itemPressedSlot, Qt::QueuedConnection);
    m_guardTimer.setInterval(kGuardIntervalMs);
    connect(&m_guardTimer, &QTimer::timeout, this, &ViewWidget::timeoutSlot);

    initViewTree();
}

ViewWidget::~ViewWidget() = default;

int ViewWidget::viewIdOf(const QTreeWidgetItem *item)
{
    // View ids have at most six digits, as in "PlanView-text".
    return item->data(0, Qt::UserRole).toString().left(6).toInt();
}

QTreeWidgetItem *ViewWidget::findView(int planviewId) const
{
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        if (viewIdOf(item) == planviewId)
            return item;
    }
    return nullptr;
}

// Compares the pointer with the rows and does not dereference it, so it can be asked about an item
// that has already been deleted.
bool ViewWidget::isOwnItem(QTreeWidgetItem *item) const
{
    return item && indexOfTopLevelItem(item) >= 0;
}

QTreeWidgetItem *ViewWidget::appendView(const PlanViewDBInfo &view)
{
    auto *item = new QTreeWidgetItem(kItemType);
    item->setText(0, view.name);
    item->setToolTip(0, view.name);
    item->setData(0, Qt::UserRole, view.planviewId);
    addTopLevelItem(item);
    return item;
}

void ViewWidget::initViewTree()
{
    for (int i = 0; i < topLevelItemCount(); ++i)
        removeItemWidget(topLevelItem(i), 0);
    clear();
    // clear() deleted the items, so a remembered press would point to freed memory at the next
    // mouse move.
    m_pressedItem = nullptr;

    QMutexLocker locker(&m_mutex);
    QList<PlanViewDBInfo *> views;
    if (CCommon *common = CCommon::instance())
        common->GetPlanViews(views);
    for (PlanViewDBInfo *view : qAsConst(views)) {
        QTreeWidgetItem *item = appendView(*view);
        // A switchValue of 1 marks a view that is switched off; its row exists but stays hidden,
        // so it can be shown later without a reload.
        if (view->switchValue == 1)
            item->setHidden(true);
    }
    // The records in the list are freed here; the rows keep their own copies of name and id.
    qDeleteAll(views);
}

void ViewWidget::clearSelection()
{
    QTreeWidget::clearSelection();
    // Deselecting alone would leave a current item, and currentViewText would go on returning its
    // id.
    setCurrentItem(nullptr);
    collapseAll();
}

// Only remembers the filter for the slots that follow the cache; the rows change when applyFilter
// runs.
void ViewWidget::setFilter(int on, const QString &text)
{
    m_filterOn = on;
    m_filterText = text;
}

// A row that fails the filter is hidden. One that passes is shown only if its switchValue is 0;
// otherwise it is left as it was, so a switched-off view does not reappear because its name
// matches. With on at 0 the names are not compared, and an empty text matches every name.
void ViewWidget::applyFilter(int on, const QString &text)
{
    CCommon *common = CCommon::instance();
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *item = topLevelItem(i);
        PlanViewDBInfo view;
        if (common)
            common->GetPlanView(viewIdOf(item), &view);
        const bool shown = view.switchValue == 0;
        if (on && !item->text(0).contains(text, Qt::CaseSensitive))
            item->setHidden(true);
        else if (shown)
            item->setHidden(false);
    }
}

void ViewWidget::currentViewText(QString &out)
{
    // Without a current item out keeps what the caller had in it. View 42 gives 0000423.
    if (QTreeWidgetItem *item = currentItem())
        out = DragText::planViewText(viewIdOf(item));
}

// --- following the cache -------------------------------------------------------------

void ViewWidget::addNewPlanViewSuccessSlot(int planviewId)
{
    PlanViewDBInfo view;
    if (CCommon *common = CCommon::instance())
        common->GetPlanView(planviewId, &view);
    {
        QMutexLocker locker(&m_mutex);
        appendView(view);
    }
    // The new row starts visible, so the filter has to run again to hide a name that does not
    // match.
    applyFilter(m_filterOn, m_filterText);
}

void ViewWidget::delPlanViewSlot(int planviewId)
{
    QMutexLocker locker(&m_mutex);
    QTreeWidgetItem *item = findView(planviewId);
    if (!item)
        return;
    // Must come before the delete, or a move with the button still held would drag a freed item.
    if (item == m_pressedItem)
        m_pressedItem = nullptr;
    // Taking the row out hands its ownership to this function, hence the delete.
    delete takeTopLevelItem(indexOfTopLevelItem(item));
}

void ViewWidget::modifyPlanviewSlot(int planviewId)
{
    if (QTreeWidgetItem *item = findView(planviewId)) {
        PlanViewDBInfo view;
        if (CCommon *common = CCommon::instance())
            common->GetPlanView(planviewId, &view);
        // The ids differ when the cache gave no record for this view; the row then keeps its
        // present text instead of taking a default one.
        if (view.planviewId == planviewId) {
            item->setText(0, view.name);
            item->setToolTip(0, view.name);
        }
    }
    applyFilter(m_filterOn, m_filterText);
}

void ViewWidget::planviewCheckStateSlot(int planviewId, int state)
{
    CCommon *common = CCommon::instance();
    PlanViewDatabase store;
    store.openDatabase();
    PlanViewDBInfo view;
    if (common)
        common->GetPlanView(planviewId, &view);
    QTreeWidgetItem *item = findView(planviewId);
    if (item) {
        // The two values run opposite ways: a state of 0 (unticked) stores 1 and hides the row,
        // any other state stores 0 and shows it.
        view.switchValue = state != 0 ? 0 : 1;
        item->setHidden(state == 0);
        // A view the cache does not hold has no record to write: writing the
        // default one would renumber and blank its stored row.
        if (common && view.planviewId == planviewId) {
            common->UpdatePlanView(planviewId, view);
            store.modifyPlanView(planviewId, view);
        }
    }
    store.close();
    // Has to follow the cache update, because applyFilter reads switchValue from there: with the
    // old 0 still cached, it would show again a row that was just hidden.
    applyFilter(m_filterOn, m_filterText);

    if (topLevelItemCount() == 0) {
        // An id of 0 tells listeners that no view is left to select.
        emit currentSelectPlanviewId(0);
        return;
    }
    // Selects the first row still visible after filtering and deselects all others. When every row
    // is hidden nothing is selected and no id is announced.
    QTreeWidgetItem *firstVisible = nullptr;
    for (int i = 0; i < topLevelItemCount(); ++i) {
        QTreeWidgetItem *candidate = topLevelItem(i);
        if (!firstVisible && !candidate->isHidden()) {
            firstVisible = candidate;
            candidate->setSelected(true);
        } else {
            candidate->setSelected(false);
        }
    }
    if (firstVisible)
        emit currentSelectPlanviewId(viewIdOf(firstVisible));
}

// --- press, drag, double click ----------------------------------------------------------

void ViewWidget::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    // Null when the press lands on empty space, which keeps mouseMoveEvent from starting a drag.
    if (event->button() == Qt::LeftButton)
        m_pressedItem = itemAt(event->pos());
}

// The first move after a left press on a row starts the drag, with no minimum distance.
void ViewWidget::mouseMoveEvent(QMouseEvent *event)
{
    // Moves never reach the base view: the tree starts its own drags.
    if (!(event->buttons() & Qt::LeftButton) || !m_pressedItem)
        return;
    QTreeWidgetItem *item = m_pressedItem;
    QDrag *drag = TreeDrag::create(this, DragText::planViewMimeData(viewIdOf(item)), item->icon(0),
                                   item->text(0));
    // Returns when the drag is over. Events are handled meanwhile and may delete the row, so item
    // is not used after this call.
    TreeDrag::run(drag);
    // Further moves with the same press do not start a second drag.
    m_pressedItem = nullptr;
}

void ViewWidget::itemPressedSlot(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (isOwnItem(item) && item->type() == kItemType)
        emit currentSelectPlanviewId(viewIdOf(item));
}

void ViewWidget::itemDoubleClickedSlot(QTreeWidgetItem *item, int column)
{
    Q_UNUSED(column)
    if (m_guardTimer.isActive() || !isOwnItem(item))
        return;
    // Double clicks that arrive while the timer runs are dropped and do not extend the wait.
    m_guardTimer.start();
    emit planviewDoubleClicked(DragText::planViewText(viewIdOf(item)));
}

void ViewWidget::timeoutSlot()
{
    // The timer stops on the timeout after kGuardTicks of them: if that were 2, the counts 1 and 2
    // would pass and the third would end the guard. The count returns to 0 so that the next guard
    // lasts as long.
    if (++m_guardTicks > kGuardTicks) {
        m_guardTimer.stop();
        m_guardTicks = 0;
    }
}
