/*
 * Checks the table of stored event plans against a real store in a temporary work directory. Plans
 * are saved through EventPlanManage, the table is filled when it is shown, and the tests then work
 * its row boxes, header box, switches and operate buttons. MessageBoxRecorder answers the
 * questions and keeps their texts, so a test can compare what was asked, what is left in the store
 * and what was logged. The store, log and login are shared singletons, which are set up before and
 * released after each test.
 */
#include "../support/TempWorkDir.h"
#include "../widgets/MessageBoxRecorder.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "CheckBox.h"
#include "EventPlanManage.h"
#include "LogDBInfo.h"
#include "MessageCenter.h"
#include "OperatorGroupButton.h"
#include "PlanConfigTable.h"
#include "PlanQueries.h"
#include "RequesterTags.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "SwitchButton.h"
#include "ZHeaderView.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

// Stores a plan through the wizard's operations, with one source channel.
int storePlan(const QString &name, int level, int active = 1, const QString &description = QString())
{
    EventPlanManage *m = EventPlanManage::instance();
    m->clearEditData();
    EventPlanDBInfo plan;
    // The copy brings the ID of the plan being edited into the local struct. saveNewPlan() hands
    // nothing back but a status, so this is the ID returned at the end.
    m->copyEditPlan(plan);
    setStoreText(plan.Name, name);
    setStoreText(plan.Description, description);
    plan.AlarmType = 3;
    plan.Level = level;
    plan.Active = active;
    // memset writes the kArmed value into every byte of the schedule, so the plan has no unarmed
    // period.
    std::memset(plan.Time, EventPlanDBInfo::kArmed, sizeof plan.Time);
    m->setEditPlan(plan);
    EPChannelDBInfo source;
    source.ChannelId = makeChannelKey(12, 1, 1);
    source.DeviceId = 12;
    source.Num = 1;
    source.AlarmType = 3;
    // setEditPlan() and setEditChannels() only fill the edit data. The plan reaches the store with
    // saveNewPlan(), so both must come before it.
    m->setEditChannels({source});
    return m->saveNewPlan() == 0 ? plan.ID : -1;
}

using PlanQueries::planLogs;
using PlanQueries::planNames;

// CheckBox is a wrapper, and the click has to go to the QCheckBox inside it. The row must exist,
// as at() does not accept an index out of range.
QCheckBox *rowBox(PlanConfigTable &table, int row)
{
    return table.checkBoxes().at(row)->findChild<QCheckBox *>();
}

SwitchButton *rowSwitch(PlanConfigTable &table, int row)
{
    return qobject_cast<SwitchButton *>(table.cellWidget(row, PlanConfigTable::SwitchColumn));
}

void pressHeaderBox(PlanConfigTable &table)
{
    // A header view receives its mouse events on the viewport. The point is 5 pixels into section
    // 0 at half height, and the press alone toggles the box, without a release.
    ZHeaderView *header = table.checkHeader();
    QTest::mousePress(header->viewport(), Qt::LeftButton, {},
                      QPoint(header->sectionViewportPosition(0) + 5, header->height() / 2));
}

QList<int> rowStates(PlanConfigTable &table)
{
    QList<int> states;
    for (CheckBox *box : table.checkBoxes())
        states << box->checkState();
    return states;
}

// Reads the plan with queryPlan(). The copy that findPlan() returns is compared separately in the
// switch test.
bool storedActive(int planId)
{
    EventPlanDBInfo plan;
    plan.ID = planId;
    EventPlanManage::instance()->queryPlan(plan);
    return plan.Active == 1;
}

} // namespace

class tst_PlanConfigTable : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void emptyStore();
    void rowsShowTheStoredPlans();
    void switchWritesAtOnceWithoutLog();
    void rowBoxesDriveTheHeaderBox();
    void selectAllSurvivesARefill();
    void rowUntickedAfterAllStaysUnticked();
    void withoutTheRightNothingIsWritten();
    void deleteOneRow_data();
    void deleteOneRow();
    void deleteChecked_data();
    void deleteChecked();
    void refusedDeleteIsNotLogged();
    void modifyLoadsThePlanAndAsks();
    void columnWidthsFollowTheTable();

private:
    // Created in init() and dropped last in cleanup(), so the directory outlives the singletons
    // that keep their databases in it.
    std::unique_ptr<TempWorkDir> m_dir;
};

void tst_PlanConfigTable::init()
{
    m_dir = std::make_unique<TempWorkDir>();
    CDevManager::setLogoutGraceMs(0);
    // This login is allowed to change plans. The test for a user without the right logs in again
    // before it creates the table.
    CCommon::instance()->SetLoginUser(QStringLiteral("admin"), 1, 0x3fff);
}

void tst_PlanConfigTable::cleanup()
{
    // Widgets waiting for deleteLater() are destroyed first, while the managers they may still use
    // exist. The singletons follow, so the next test gets new ones, and the directory goes at the
    // end.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EventPlanManage::release();
    SqlLogDatabase::release();
    CDevManager::release();
    MessageCenter::release();
    CCommon::release();
    RequesterTags::reset();
    m_dir.reset();
}

void tst_PlanConfigTable::emptyStore()
{
    MessageBoxRecorder boxes;
    PlanConfigTable table;
    table.show();
    QCOMPARE(table.rowCount(), 0);
    QCOMPARE(table.columnCount(), 6);
    QCOMPARE(table.checkHeader()->checkState(0), int(Qt::Unchecked));
    QStringList labels;
    for (int c = 0; c < table.columnCount(); ++c)
        labels << table.horizontalHeaderItem(c)->text();
    QCOMPARE(labels, (QStringList{"All", "Plan Name", "Event Level", "Off/On", "Operate", "Demo"}));

    // With no row ticked the table shows a notice with just an Ok button. Nothing is asked,
    // deleted or logged.
    table.deleteCheckedPlans();
    QCOMPARE(boxes.texts, QStringList{"Please select an event plan first!"});
    QCOMPARE(boxes.buttons, QList<int>{ZMessageBox::Ok});
    QVERIFY(planLogs().isEmpty());
}

// Every level outside 0..3 reads "NULL"; ids travel with the row.
void tst_PlanConfigTable::rowsShowTheStoredPlans()
{
    // 4 and -1 lie just outside the known range on either side, so both ends are covered.
    const QList<int> levels{0, 1, 2, 3, 4, -1};
    const QStringList texts{"Alarm", "Important", "Normal", "Notification", "NULL", "NULL"};
    QList<int> ids;
    // i % 2 stores the plans alternately off and on, so rows 1, 3 and 5 must show their switch on.
    for (int i = 0; i < levels.size(); ++i)
        ids << storePlan(QStringLiteral("Plan %1").arg(i), levels.at(i), i % 2, QStringLiteral("about %1").arg(i));

    PlanConfigTable table;
    table.show();
    QCOMPARE(table.rowCount(), levels.size());
    QCOMPARE(table.checkBoxes().size(), levels.size());
    QCOMPARE(table.operateButtons().size(), levels.size());
    for (int row = 0; row < levels.size(); ++row) {
        const QString name = QStringLiteral("Plan %1").arg(row);
        QCOMPARE(table.item(row, 1)->text(), name);
        QCOMPARE(table.item(row, 1)->toolTip(), name);
        // The plan's ID is kept in three places per row: the name item, the row box and the
        // operate buttons. All three must agree, or a tick and a button in the same row would act
        // on different plans.
        QCOMPARE(table.item(row, 1)->data(Qt::UserRole).toInt(), ids.at(row));
        QCOMPARE(table.item(row, 2)->text(), texts.at(row));
        QCOMPARE(table.item(row, 5)->text(), QStringLiteral("about %1").arg(row));
        QCOMPARE(table.item(row, 5)->toolTip(), QStringLiteral("about %1").arg(row));
        QCOMPARE(table.checkBoxes().at(row)->data(0).toInt(), ids.at(row));
        // The index of a row box counts from 1, so the box in row 0 has index 1.
        QCOMPARE(table.checkBoxes().at(row)->index(), row + 1);
        QCOMPARE(table.checkBoxes().at(row)->checkState(), Qt::Unchecked);
        QCOMPARE(table.operateButtons().at(row)->id(), ids.at(row));
        QCOMPARE(rowSwitch(table, row)->isSwitchOn(), row % 2 == 1);
        // Columns that hold a widget need an item as well, since item() is dereferenced for all
        // six.
        for (int c = 0; c < 6; ++c)
            QCOMPARE(table.item(row, c)->textAlignment(), int(Qt::AlignCenter));
    }
}

// A switch writes Active of its plan at once, with no question and no log line;
// its receivers hear of the change before the picture follows.
void tst_PlanConfigTable::switchWritesAtOnceWithoutLog()
{
    // The plan in row 0 is there so that a write to the wrong row would show: the switch in row 1
    // must change "Second".
    storePlan(QStringLiteral("First"), 0, 0);
    const int id = storePlan(QStringLiteral("Second"), 1, 1);
    MessageBoxRecorder boxes;
    PlanConfigTable table;
    table.show();
    SwitchButton *sw = rowSwitch(table, 1);
    QVERIFY(sw->isSwitchOn());

    QStringList picturesAtSignal;
    // The slot runs inside the emit, so it catches the style sheet as it is at that moment.
    // section() keeps the text after the first "url(", which begins with the picture's path.
    connect(sw, &SwitchButton::signalturnOff, this,
            [&]() { picturesAtSignal << sw->button()->styleSheet().section(QLatin1String("url("), 1); });
    QSignalSpy on(sw, &SwitchButton::signalturnOn);
    QSignalSpy off(sw, &SwitchButton::signalturnOff);
    sw->button()->click();
    QCOMPARE(off.count(), 1);
    QCOMPARE(on.count(), 0);
    // The signal for off is sent while the button still shows the on picture. value(0) gives an
    // empty string if no signal came, so the check fails instead of reading past the list.
    QVERIFY(picturesAtSignal.value(0).startsWith(":/planConfig/switch_on"));
    QVERIFY(sw->button()->styleSheet().contains(":/planConfig/switch_off"));
    QVERIFY(!storedActive(id));
    // The plan that findPlan() returns must change together with the stored one, or the two would
    // disagree after a switch.
    EventPlanDBInfo cached;
    cached.ID = id;
    EventPlanManage::instance()->findPlan(cached);
    QCOMPARE(cached.Active, 0);

    sw->button()->click();
    QCOMPARE(on.count(), 1);
    QVERIFY(storedActive(id));
    QVERIFY(sw->button()->styleSheet().contains(":/planConfig/switch_on"));
    QVERIFY(boxes.texts.isEmpty());
    QVERIFY(planLogs().isEmpty());

    // Set from code: the picture follows, nobody is told.
    sw->setSwitchOn(false);
    QVERIFY(sw->button()->styleSheet().contains(":/planConfig/switch_off"));
    // The total of 2 is the one off and one on from the two clicks; setSwitchOn() added none. The
    // store keeps the plan active although the switch now shows off.
    QCOMPARE(on.count() + off.count(), 2);
    QVERIFY(storedActive(id));
}

void tst_PlanConfigTable::rowBoxesDriveTheHeaderBox()
{
    for (int i = 0; i < 3; ++i)
        storePlan(QStringLiteral("P%1").arg(i), 2);
    PlanConfigTable table;
    table.show();
    // With one or two of three rows ticked the header is partially checked, and with the third it
    // becomes checked.
    const QList<int> expected{Qt::PartiallyChecked, Qt::PartiallyChecked, Qt::Checked};
    for (int row = 0; row < 3; ++row) {
        rowBox(table, row)->click();
        QCOMPARE(table.checkHeader()->checkState(0), expected.at(row));
    }
    rowBox(table, 1)->click();
    QCOMPARE(table.checkHeader()->checkState(0), int(Qt::PartiallyChecked));
    rowBox(table, 0)->click();
    rowBox(table, 2)->click();
    QCOMPARE(table.checkHeader()->checkState(0), int(Qt::Unchecked));
    QVERIFY(!table.allSelected());
}

// "All" stays in force over refills, also for plans added meanwhile, while
// the header box shows unchecked; only pressing it again clears it.
void tst_PlanConfigTable::selectAllSurvivesARefill()
{
    storePlan(QStringLiteral("A"), 0);
    storePlan(QStringLiteral("B"), 0);
    PlanConfigTable table;
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    pressHeaderBox(table);
    QCOMPARE(rowStates(table), (QList<int>{Qt::Checked, Qt::Checked}));
    QVERIFY(table.allSelected());

    storePlan(QStringLiteral("C"), 1);
    // Showing the table again refills it, which brings in plan C, stored while the table was
    // already on screen.
    table.hide();
    table.show();
    QCOMPARE(table.rowCount(), 3);
    QCOMPARE(rowStates(table), (QList<int>{Qt::Checked, Qt::Checked, Qt::Checked}));
    QCOMPARE(table.checkHeader()->checkState(0), int(Qt::Unchecked));

    // The press toggles the header's own state, whatever the rows show. After the refill it goes
    // from unchecked to checked and the ticked rows stay so; the second press is the one that
    // clears them.
    pressHeaderBox(table);
    QCOMPARE(rowStates(table), (QList<int>{Qt::Checked, Qt::Checked, Qt::Checked}));
    QCOMPARE(table.checkHeader()->checkState(0), int(Qt::Checked));
    pressHeaderBox(table);
    QCOMPARE(rowStates(table), (QList<int>{Qt::Unchecked, Qt::Unchecked, Qt::Unchecked}));
    QVERIFY(!table.allSelected());
    table.refreshPlans();
    QCOMPARE(rowStates(table), (QList<int>{Qt::Unchecked, Qt::Unchecked, Qt::Unchecked}));
}

// A row the operator unticks after "All" is not ticked again by the next
// refill, so "Delete Selected" leaves its plan alone.
void tst_PlanConfigTable::rowUntickedAfterAllStaysUnticked()
{
    storePlan(QStringLiteral("A"), 0);
    storePlan(QStringLiteral("B"), 0);
    storePlan(QStringLiteral("C"), 0);
    PlanConfigTable table;
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    pressHeaderBox(table);
    // Unticking a single row also ends the "All" choice, so the refill that follows does not tick
    // the rows from it.
    rowBox(table, 1)->click();
    QCOMPARE(rowStates(table), (QList<int>{Qt::Checked, Qt::Unchecked, Qt::Checked}));
    table.hide();
    table.show();
    QCOMPARE(rowStates(table).at(1), int(Qt::Unchecked));

    MessageBoxRecorder yes(ZMessageBox::Yes);
    // These clicks tick A and C, which the refill left unticked. Had they still been ticked, the
    // clicks would have cleared them and nothing would be deleted.
    rowBox(table, 0)->click();
    rowBox(table, 2)->click();
    table.deleteCheckedPlans();
    QCOMPARE(planNames(), QStringList{"B"});
    QCOMPARE(rowStates(table), QList<int>{Qt::Unchecked});
    // Only B is left and it is unticked, so this second call ends in the notice and deletes
    // nothing.
    table.deleteCheckedPlans();
    QCOMPARE(planNames(), QStringList{"B"});
    QCOMPARE(yes.texts.last(), QStringLiteral("Please select an event plan first!"));
}

// Without the plan-configuration right the switches and buttons are off, and
// a write reached anyway is refused at the write.
void tst_PlanConfigTable::withoutTheRightNothingIsWritten()
{
    const int id = storePlan(QStringLiteral("A"), 0, 1);
    CCommon::instance()->SetLoginUser(QStringLiteral("viewer"), 2, 0x1);
    PlanConfigTable table;
    table.show();
    QVERIFY(!rowSwitch(table, 0)->isEnabled());
    QVERIFY(!table.operateButtons().at(0)->isEnabled());

    MessageBoxRecorder boxes(ZMessageBox::Yes);
    // The slot is called directly because a disabled button ignores clicks. The refusal has to
    // come from the write itself, and the picture must stay on.
    rowSwitch(table, 0)->clickedSlot();
    QVERIFY(storedActive(id));
    QVERIFY(rowSwitch(table, 0)->button()->styleSheet().contains(":/planConfig/switch_on"));
    table.deleteSelectRow(id);
    // Ticking a row needs no right. With a row ticked, the call below is refused for the missing
    // right and not for an empty selection.
    rowBox(table, 0)->click();
    table.deleteCheckedPlans();
    QSignalSpy modify(&table, &PlanConfigTable::signalModify);
    table.modifySelectRow(id);
    QCOMPARE(modify.count(), 0);
    // Four attempts give four refusals: the switch, the single delete, the delete of ticked rows
    // and the modify. None of them asks for confirmation first.
    QCOMPARE(boxes.texts, QVector<QString>(4, QStringLiteral("Has no enough right!")).toList());
    QCOMPARE(planNames(), QStringList{"A"});
    QVERIFY(planLogs().isEmpty());
}

void tst_PlanConfigTable::deleteOneRow_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QStringList>("logs");
    QTest::newRow("yes") << int(ZMessageBox::Yes) << QStringList{"Gate", "Yard"}
                         << QStringList{"admin|User admin delete the eventplanconfig(Hall)!"};
    QTest::newRow("no") << int(ZMessageBox::No) << QStringList{"Gate", "Hall", "Yard"} << QStringList{};
    // Ok stands for a box closed without a choice. Nothing but Yes may delete, so this row expects
    // the same result as No.
    QTest::newRow("closed") << int(ZMessageBox::Ok) << QStringList{"Gate", "Hall", "Yard"} << QStringList{};
}

void tst_PlanConfigTable::deleteOneRow()
{
    QFETCH(int, answer);
    QFETCH(QStringList, remaining);
    QFETCH(QStringList, logs);
    storePlan(QStringLiteral("Gate"), 0);
    const int hall = storePlan(QStringLiteral("Hall"), 1);
    storePlan(QStringLiteral("Yard"), 2);
    PlanConfigTable table;
    table.show();

    MessageBoxRecorder boxes(answer);
    // Row 1 holds Hall. Its neighbours Gate and Yard must survive, which would fail if the delete
    // were off by one row.
    table.operateButtons().at(1)->deleteSlot();
    QCOMPARE(boxes.texts, QStringList{"OK to delete this item?"});
    QCOMPARE(boxes.buttons, QList<int>{ZMessageBox::Yes | ZMessageBox::No});
    QCOMPARE(planNames(), remaining);
    QCOMPARE(planLogs(), logs);
    QCOMPARE(table.rowCount(), remaining.size());
    QStringList shown;
    for (int row = 0; row < table.rowCount(); ++row)
        shown << table.item(row, 1)->text();
    QCOMPARE(shown, remaining);
    // Two plans remain only in the "yes" case. findPlan() must then return -1 for Hall, so the
    // plan is gone for the manager too and not just from the list.
    if (remaining.size() == 2) {
        EventPlanDBInfo gone;
        gone.ID = hall;
        QCOMPARE(EventPlanManage::instance()->findPlan(gone), -1);
    }
}

void tst_PlanConfigTable::deleteChecked_data()
{
    QTest::addColumn<QList<int>>("checkedRows");    // -1: the header box
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("remaining");
    QTest::addColumn<QStringList>("logs");
    const QString sure = QStringLiteral("Are you sure to delete the selected plan?");
    // arg() returns a new string and leaves this one unchanged, so the same pattern serves for
    // every plan name.
    const QString line = QStringLiteral("admin|User admin delete the eventplanconfig(%1)!");
    QTest::newRow("nothing checked") << QList<int>{} << int(ZMessageBox::Yes)
                                     << QStringList{"Please select an event plan first!"}
                                     << QStringList{"Gate", "Hall", "Yard"} << QStringList{};
    QTest::newRow("all, answered no") << QList<int>{-1} << int(ZMessageBox::No) << QStringList{sure}
                                      << QStringList{"Gate", "Hall", "Yard"} << QStringList{};
    QTest::newRow("all, box closed") << QList<int>{-1} << int(ZMessageBox::Ok) << QStringList{sure}
                                     << QStringList{"Gate", "Hall", "Yard"} << QStringList{};
    QTest::newRow("all, yes") << QList<int>{-1} << int(ZMessageBox::Yes) << QStringList{sure} << QStringList{}
                              << QStringList{line.arg("Gate"), line.arg("Hall"), line.arg("Yard")};
    // The rows are not adjacent on purpose. Once Gate is removed, Yard is no longer in row 2, so a
    // delete by stale row numbers would miss it. There is one question for the whole selection but
    // one log line per plan.
    QTest::newRow("two rows, yes") << QList<int>{0, 2} << int(ZMessageBox::Yes) << QStringList{sure}
                                   << QStringList{"Hall"} << QStringList{line.arg("Gate"), line.arg("Yard")};
}

void tst_PlanConfigTable::deleteChecked()
{
    QFETCH(QList<int>, checkedRows);
    QFETCH(int, answer);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, remaining);
    QFETCH(QStringList, logs);
    for (const char *name : {"Gate", "Hall", "Yard"})
        storePlan(QString::fromLatin1(name), 0);
    PlanConfigTable table;
    table.show();
    // The header press is aimed at a position in the header, so the window must be exposed and
    // laid out first.
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    for (int row : checkedRows) {
        if (row < 0)
            pressHeaderBox(table);
        else
            rowBox(table, row)->click();
    }

    MessageBoxRecorder boxes(answer);
    table.deleteCheckedPlans();
    QCOMPARE(boxes.texts, asked);
    QCOMPARE(planNames(), remaining);
    QCOMPARE(planLogs(), logs);
    QCOMPARE(table.rowCount(), remaining.size());
}

// The store refuses the delete: the plan stays, listed, and the log does not
// claim it was deleted.
void tst_PlanConfigTable::refusedDeleteIsNotLogged()
{
    storePlan(QStringLiteral("Gate"), 0);
    storePlan(QStringLiteral("Hall"), 1);
    PlanConfigTable table;
    table.show();
    // query_only makes SQLite refuse writes on this connection while reads still work, so the plan
    // list can be compared afterwards. The connection must already be open, which storing the
    // plans has seen to.
    QSqlQuery q(QSqlDatabase::database(QStringLiteral("EPDB")));
    QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = ON")));

    MessageBoxRecorder boxes(ZMessageBox::Yes);
    table.operateButtons().at(0)->deleteSlot();
    rowBox(table, 1)->click();
    table.deleteCheckedPlans();
    // The single delete and the delete of ticked rows each give one question and one refusal, 2 +
    // 2 = 4.
    QCOMPARE(boxes.texts.size(), 4);    // each question and each refusal
    QCOMPARE(planNames(), (QStringList{"Gate", "Hall"}));
    QCOMPARE(table.rowCount(), 2);
    QVERIFY(planLogs().isEmpty());
    QVERIFY(q.exec(QStringLiteral("PRAGMA query_only = OFF")));
}

void tst_PlanConfigTable::modifyLoadsThePlanAndAsks()
{
    storePlan(QStringLiteral("Gate"), 0);
    const int id = storePlan(QStringLiteral("Hall"), 3);
    PlanConfigTable table;
    table.show();
    QSignalSpy modify(&table, &PlanConfigTable::signalModify);
    EventPlanManage *m = EventPlanManage::instance();
    // The slot runs inside the emit, so these checks see the edit data exactly as a receiver of
    // the signal would.
    connect(&table, &PlanConfigTable::signalModify, this, [&]() {
        // The edit data is in place when the wizard is asked for.
        QCOMPARE(m->editMode(), 2);
        QCOMPARE(m->editPlanId(), id);
    });
    // Hall is in row 1, and both the signal and the edit data must carry its ID. Its level 3 and
    // its single source channel show that the whole plan was loaded, not just its ID.
    table.operateButtons().at(1)->modifySlot();
    QCOMPARE(modify.count(), 1);
    QCOMPARE(modify.at(0).at(0).toInt(), id);
    QCOMPARE(m->editLevel(), 3);
    QList<EPChannelDBInfo> sources;
    m->editChannels(sources);
    QCOMPARE(sources.size(), 1);
    QCOMPARE(sources.at(0).ChannelId, makeChannelKey(12, 1, 1));
}

void tst_PlanConfigTable::columnWidthsFollowTheTable()
{
    PlanConfigTable table;
    table.show();
    table.resize(900, 300);
    // Polls until the new size has taken effect, as a shown window may be resized with a delay.
    QTRY_COMPARE(table.width(), 900);
    QList<int> widths;
    for (int c = 0; c < 6; ++c)
        widths << table.columnWidth(c);
    // The six widths add up to 900, so the columns fill the table exactly, in the ratio
    // 1:1:2:1:2:2.
    QCOMPARE(widths, (QList<int>{100, 100, 200, 100, 200, 200}));
}

TAVREX_TEST_MAIN(tst_PlanConfigTable)
#include "tst_planconfigtable.moc"
