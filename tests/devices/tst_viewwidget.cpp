/*
 * Tests ViewWidget, the tree of plan views, against the two places its data lives in: the CCommon
 * cache, which it reads, and the plan view database, which it updates when a view is switched on
 * or off. init() stores four views and loads them into the cache; a test then builds one or two
 * trees and changes things through mouse events or CCommon's signals. Those signals carry an id,
 * and mostly the tree fetches the rest from the cache, so a test changes the cache first and emits
 * afterwards.
 */
#include "CCommon.h"
#include "DragCapture.h"
#include "PlanViewDatabase.h"
#include "TempWorkDir.h"
#include "TreeProbe.h"
#include "ViewWidget.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace TreeProbe;

namespace {

// A switchValue of 0 lists the view as visible and 1 as hidden, the opposite sense of a tick.
PlanViewDBInfo view(int id, const QString &name, int switchValue = 0)
{
    PlanViewDBInfo v;
    v.planviewId = id;
    v.name = name;
    v.wndNum = 4;
    v.switchValue = switchValue;
    return v;
}

// Stored and then cached, as the plan pages leave them.
void store(const QList<PlanViewDBInfo> &views)
{
    // Written and closed before the reload, so that the cache takes in the new rows. Calling
    // store() again adds to the views already there.
    PlanViewDatabase db;
    db.openDatabase();
    db.createTables();
    for (const PlanViewDBInfo &v : views)
        db.addPlanView(v);
    db.close();
    CCommon::instance()->ReloadPlanViews();
}

// Reads through a connection of its own, so it shows what was really saved and not what the cache
// holds.
PlanViewDBInfo stored(int id)
{
    PlanViewDatabase db;
    db.openDatabase();
    PlanViewDBInfo out;
    db.getPlanView(out, id);
    db.close();
    return out;
}

// Hidden views keep their item in the tree, so they are skipped here by their hidden flag.
QStringList visibleNames(const QTreeWidget *tree)
{
    QStringList names;
    for (int i = 0; i < tree->topLevelItemCount(); ++i) {
        if (!tree->topLevelItem(i)->isHidden())
            names << tree->topLevelItem(i)->text(0);
    }
    return names;
}

// A real double click begins with a plain click, so both are sent. The item has to be visible,
// since the click goes to its position in the viewport.
void viewDoubleClick(QTreeWidget *tree, QTreeWidgetItem *item)
{
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree, item));
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree, item));
    QCoreApplication::processEvents(); // the tree's own item signals are queued
}

} // namespace

class tst_ViewWidget : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listsTheCachedViews();
    void dragText_data();
    void dragText();
    void doubleClicksAreGuardedForTwoSeconds();
    void pressesReportTheView();
    void hidingAViewSelectsTheFirstVisibleOne();
    void viewMissingFromTheCacheKeepsItsStoredRow();
    void filterIsCaseSensitiveAndKeepsHiddenViews();
    void followsRenamesAdditionsAndRemovals();

private:
    std::unique_ptr<ViewWidget> shownTree();

    // Made anew for each test, so no stored views are carried over.
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_ViewWidget::init()
{
    // The directory has to be there before store() opens the database; cleanup() lets go of the
    // cache first and the directory last.
    m_dir = std::make_unique<TempWorkDir>();
    // The ids are deliberately out of order. Rows keep the order of storing, so the tests reach
    // Lobby, Gate, Night and Roof as items 0 to 3.
    store({view(3, "Lobby"), view(12, "Gate"), view(7, "Night", 1), view(20, "Roof")});
}

void tst_ViewWidget::cleanup()
{
    CCommon::release();
    m_dir.reset();
}

std::unique_ptr<ViewWidget> tst_ViewWidget::shownTree()
{
    auto tree = std::make_unique<ViewWidget>();
    tree->show();
    // Only a warning, because QVERIFY ends with a plain return and cannot be used in a function
    // that returns a value.
    if (!QTest::qWaitForWindowExposed(tree.get()))
        qWarning("tree not exposed");
    return tree;
}

void tst_ViewWidget::listsTheCachedViews()
{
    auto tree = shownTree();
    QCOMPARE(tree->size(), QSize(200, 600));
    // Four items but three names: Night is switched off, yet stays in the tree as a hidden item
    // and can be shown later without a rebuild.
    QCOMPARE(tree->topLevelItemCount(), 4);
    QCOMPARE(visibleNames(tree.get()), (QStringList{"Lobby", "Gate", "Roof"}));
    QTreeWidgetItem *night = tree->topLevelItem(2);
    QVERIFY(night->isHidden());
    QCOMPARE(night->type(), 3);
    QCOMPARE(night->data(0, Qt::UserRole).toInt(), 7);
    QCOMPARE(night->toolTip(0), QString("Night"));

    // With no current item the caller's string must be left as it was, not emptied.
    QString text = "unchanged";
    tree->currentViewText(text);
    QCOMPARE(text, QString("unchanged"));
    tree->setCurrentItem(tree->topLevelItem(1));
    tree->currentViewText(text);
    QCOMPARE(text, QString("0000123"));
    // In a plain QTreeWidget clearing the selection leaves the current item in place; here it goes
    // too.
    tree->clearSelection();
    QCOMPARE(tree->currentItem(), nullptr);

    // A changed TV-wall list rebuilds from the cache.
    CCommon::instance()->AddPlanView(view(30, "Wall"));
    emit CCommon::instance()->signalTvWallEnable();
    QCOMPARE(visibleNames(tree.get()), (QStringList{"Lobby", "Gate", "Roof", "Wall"}));
}

void tst_ViewWidget::dragText_data()
{
    QTest::addColumn<int>("viewId");
    QTest::addColumn<QByteArray>("dragText");
    QTest::addColumn<QString>("plainText");
    // The text is the id padded with zeros to six digits, followed by a 3: 12 becomes "000012" and
    // then "0000123". An id that already has six digits gets no padding.
    QTest::newRow("view 12") << 12 << QByteArray("0000123") << "planview-12";
    QTest::newRow("view 3") << 3 << QByteArray("0000033") << "planview-3";
    QTest::newRow("six digits") << 654321 << QByteArray("6543213") << "planview-654321";
}

void tst_ViewWidget::dragText()
{
    QFETCH(int, viewId);
    QFETCH(QByteArray, dragText);
    QFETCH(QString, plainText);
    // Added before the tree is built, so the tree lists it from the start.
    CCommon::instance()->AddPlanView(view(viewId, "Dragged"));
    auto tree = shownTree();
    QTreeWidgetItem *item = findItem(tree.get(), "Dragged");
    QVERIFY(item);

    DragCapture drags;
    moveHeld(tree.get(), centreOf(tree.get(), item)); // no press: no drag
    QCOMPARE(drags.count(), 0);
    QTest::mousePress(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree.get(), item));
    // Moving 6 pixels with the left button pressed is enough to start the drag.
    moveHeld(tree.get(), centreOf(tree.get(), item) + QPoint(6, 0));
    QCOMPARE(drags.count(), 1);
    QCOMPARE(drags.last()->data("PlanView-text"), dragText);
    QCOMPARE(drags.last()->text(), plainText);
    QCOMPARE(drags.pixmaps.back().height(), 16);
    // The drag ended: the next move starts none until the next press.
    moveHeld(tree.get(), centreOf(tree.get(), item) + QPoint(12, 0));
    QCOMPARE(drags.count(), 1);
    QTest::mouseRelease(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree.get(), item));
    // A press with the right button does not arm a drag, so the same move leaves the count at 1.
    QTest::mousePress(tree->viewport(), Qt::RightButton, Qt::NoModifier, centreOf(tree.get(), item));
    moveHeld(tree.get(), centreOf(tree.get(), item) + QPoint(6, 0));
    QCOMPARE(drags.count(), 1);
}

void tst_ViewWidget::doubleClicksAreGuardedForTwoSeconds()
{
    auto tree = shownTree();
    QSignalSpy opened(tree.get(), &ViewWidget::planviewDoubleClicked);
    QTreeWidgetItem *gate = tree->topLevelItem(1);
    viewDoubleClick(tree.get(), gate);
    QCOMPARE(opened.size(), 1);
    QCOMPARE(opened.first().at(0).toString(), QString("0000123"));
    QVERIFY(tree->isDoubleClickGuarded());

    // 500 ms later: ignored.
    for (int i = 0; i < 5; ++i)
        tree->timeoutSlot();
    viewDoubleClick(tree.get(), gate);
    QCOMPARE(opened.size(), 1);
    // After the 21st tick (2.1 s) the guard is idle again.
    for (int i = 5; i < 20; ++i)
        tree->timeoutSlot();
    QVERIFY(tree->isDoubleClickGuarded());
    tree->timeoutSlot();
    QVERIFY(!tree->isDoubleClickGuarded());
    // The count goes from 1 to 2, so the double click ignored earlier is dropped for good and not
    // delivered late.
    viewDoubleClick(tree.get(), tree->topLevelItem(0));
    QCOMPARE(opened.size(), 2);
    QCOMPARE(opened.last().at(0).toString(), QString("0000033"));
}

void tst_ViewWidget::pressesReportTheView()
{
    auto tree = shownTree();
    QSignalSpy selected(tree.get(), &ViewWidget::currentSelectPlanviewId);
    // The right button reports the view just as the left one does.
    QTest::mouseClick(tree->viewport(), Qt::RightButton, Qt::NoModifier, centreOf(tree.get(), tree->topLevelItem(3)));
    QCOMPARE(selected.size(), 0); // queued
    QCoreApplication::processEvents();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(selected.first().at(0).toInt(), 20);

    // A press whose item went before its queued signal arrived reports nothing.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, centreOf(tree.get(), tree->topLevelItem(3)));
    // The item is deleted between the press and the processing of events, so the queued signal
    // must cope with an item that no longer exists.
    emit CCommon::instance()->delPlanViewSignal(20);
    QCoreApplication::processEvents();
    QCOMPARE(selected.size(), 1);
    QCOMPARE(visibleNames(tree.get()), (QStringList{"Lobby", "Gate"}));
}

// Every tree writes the switch into the cache and the store, and selects its
// first visible view.
void tst_ViewWidget::hidingAViewSelectsTheFirstVisibleOne()
{
    auto tree = shownTree();
    // A second tree on the same cache: both react to each signal and both write the same value.
    auto other = shownTree();
    QSignalSpy selected(tree.get(), &ViewWidget::currentSelectPlanviewId);
    CCommon *c = CCommon::instance();

    // The second argument is a check state: 0 hides the view and is saved as switchValue 1, while
    // 2 below shows it and is saved as 0.
    emit c->planviewCheckStateSignal(3, 0);
    QCOMPARE(visibleNames(tree.get()), (QStringList{"Gate", "Roof"}));
    QCOMPARE(visibleNames(other.get()), (QStringList{"Gate", "Roof"}));
    // Lobby is gone, so Gate with id 12 is the first visible view. takeFirst() also empties the
    // spy for the next count.
    QCOMPARE(selected.takeFirst().at(0).toInt(), 12);
    QVERIFY(tree->topLevelItem(1)->isSelected());
    QCOMPARE(tree->selectedItems().size(), 1);
    PlanViewDBInfo cached;
    c->GetPlanView(3, &cached);
    QCOMPARE(cached.switchValue, 1);
    QCOMPARE(stored(3).switchValue, 1);
    // The whole record is written back, so the name has to survive a change of the switch.
    QCOMPARE(stored(3).name, QString("Lobby"));

    emit c->planviewCheckStateSignal(12, 0);
    emit c->planviewCheckStateSignal(20, 0);
    QCOMPARE(visibleNames(tree.get()), QStringList());
    // Hiding Gate selected Roof, which is the one entry; hiding Roof left nothing to select.
    QCOMPARE(selected.size(), 1); // the last visible one hidden: nothing
    selected.clear();

    emit c->planviewCheckStateSignal(7, 2);
    QCOMPARE(visibleNames(tree.get()), QStringList{"Night"});
    QCOMPARE(selected.takeFirst().at(0).toInt(), 7);
    QCOMPARE(stored(7).switchValue, 0);

    // An id the tree does not hold changes nothing but still selects.
    emit c->planviewCheckStateSignal(99, 0);
    QCOMPARE(visibleNames(tree.get()), QStringList{"Night"});
    QCOMPARE(selected.takeFirst().at(0).toInt(), 7);

    // An empty tree reports 0.
    for (int id : {3, 12, 7, 20})
        emit c->delPlanViewSignal(id);
    emit c->planviewCheckStateSignal(3, 1);
    QCOMPARE(selected.takeFirst().at(0).toInt(), 0);
}

// Writing the default record for a view the cache lost would renumber and
// blank its stored row; the switch is then only shown, not stored.
void tst_ViewWidget::viewMissingFromTheCacheKeepsItsStoredRow()
{
    auto tree = shownTree();
    // Only the cache loses the view; the tree still has its item and the database its row.
    CCommon::instance()->RemovePlanView(12);
    emit CCommon::instance()->planviewCheckStateSignal(12, 0);
    QVERIFY(tree->topLevelItem(1)->isHidden());
    const PlanViewDBInfo row = stored(12);
    QCOMPARE(row.planviewId, 12);
    QCOMPARE(row.name, QString("Gate"));
    // Still 0 although the item is now hidden, which shows that nothing was written.
    QCOMPARE(row.switchValue, 0);
}

void tst_ViewWidget::filterIsCaseSensitiveAndKeepsHiddenViews()
{
    // Both names are chosen for the filter: "lobby" differs only in case, and "Lobby West" matches
    // but is switched off, so a match must not bring it back.
    store({view(31, "lobby"), view(32, "Lobby West", 1)});
    auto tree = shownTree();
    // setFilter() stores the filter for later changes, while applyFilter() acts at once. A first
    // argument of 1 filters and 0 shows every view that is not switched off.
    tree->setFilter(1, "Lobby");
    tree->applyFilter(1, "Lobby");
    QCOMPARE(visibleNames(tree.get()), QStringList{"Lobby"});
    tree->applyFilter(0, "Lobby");
    QCOMPARE(visibleNames(tree.get()), (QStringList{"Lobby", "Gate", "Roof", "lobby"}));

    // A later change applies the stored filter again.
    emit CCommon::instance()->modifyPlanviewSuccessSignal(31);
    QCOMPARE(visibleNames(tree.get()), QStringList{"Lobby"});
}

void tst_ViewWidget::followsRenamesAdditionsAndRemovals()
{
    auto tree = shownTree();
    CCommon *c = CCommon::instance();
    // The cache is changed first because the signal carries only the id and the tree takes the new
    // name from the cache.
    c->UpdatePlanView(12, view(12, "Gate north"));
    emit c->modifyPlanviewSuccessSignal(12);
    QCOMPARE(tree->topLevelItem(1)->text(0), QString("Gate north"));
    QCOMPARE(tree->topLevelItem(1)->toolTip(0), QString("Gate north"));

    c->AddPlanView(view(40, "Stairs", 1));
    emit c->addNewViewSuccessSignal(40);
    QCOMPARE(tree->topLevelItem(4)->text(0), QString("Stairs"));
    // A view announced as new is shown even though its switchValue is 1; that value hides views
    // when the tree is built from the cache.
    QVERIFY(!tree->topLevelItem(4)->isHidden());

    // Unknown to the cache: an empty item with view id -1; a rename keeps the text.
    emit c->addNewViewSuccessSignal(41);
    QCOMPARE(tree->topLevelItem(5)->text(0), QString());
    QCOMPARE(tree->topLevelItem(5)->data(0, Qt::UserRole).toInt(), -1);
    // With the view gone from the cache there is no new name to take, so the item keeps its old
    // one.
    c->RemovePlanView(3);
    emit c->modifyPlanviewSuccessSignal(3);
    QCOMPARE(tree->topLevelItem(0)->text(0), QString("Lobby"));

    emit c->delPlanViewSignal(12);
    // The empty name is the item added for the unknown id 41; Night is still hidden and so not
    // listed.
    QCOMPARE(visibleNames(tree.get()), (QStringList{"Lobby", "Roof", "Stairs", ""}));
    emit c->delPlanViewSignal(12);
    // Four views and two additions less one deletion make 5. Deleting 12 a second time finds no
    // item and must not remove another.
    QCOMPARE(tree->topLevelItemCount(), 5);
}

TAVREX_TEST_MAIN(tst_ViewWidget)
#include "tst_viewwidget.moc"
