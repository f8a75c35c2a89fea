// The TV-wall task page: "PLAN.xml" as it is written and read (malformed
// files included), the task model's editing, copy and save rules, the scene
// plan compiled for the decoder, the copy dialog, the wall map, the table,
// and a week edited, copied and saved through the page's widgets.

#include "ChannelBindDBInfo.h"
#include "DEVICENOTICE.h"
#include "DecoderScreenLayout.h"
#include "DeviceDBInfo.h"
#include "KavoOwnership.h"
#include "RequesterTags.h"
#include "CoreClock.h"
#include "DrawVirtScreen.h"
#include "HHeaderView.h"
#include "LogicMdlTestControl.h"
#include "MyHeadViewLabel.h"
#include "PlanViewDBInfo.h"
#include "PlanViewDatabase.h"
#include "PlanViewScreenDBInfo.h"
#include "ScenePlanBlock.h"
#include "TaskPlanFile.h"
#include "TvWallConfigFixture.h"
#include "TvWallDrawVirtScreenWidget.h"
#include "TvWallTaskCopyWidget.h"
#include "TvWallTaskPlanWidget.h"
#include "TvWallTaskTable.h"
#include "TvWallTaskTableModel.h"
#include "TestMain.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyleOptionComboBox>
#include <QTextCodec>
#include <QTimeEdit>
#include <QTranslator>
#include <QtTest>

#include <csignal>
#include <cstring>
#include <memory>
#include <utility>

#include <sys/resource.h>

namespace {

// Length in bytes of one plan entry in the attachment sent to the decoder, written out instead of
// taken from sizeof, so that a change in the record's packing or array sizes fails the size check.
// Entry e starts at e * kEntry; three entries make 45811656 bytes, which still fits the int the
// test casts to.
constexpr qint64 kEntry = 15270552;

// The file object closes at the end of the call, so the bytes are on disk before a model reads
// them. QVERIFY returns from this helper alone: if the file cannot be opened, the test is marked
// as failed but its caller runs on.
void writeFile(const QByteArray &bytes)
{
    QFile file(TaskPlanFile::path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// The week of the model as "day: view start stop | ..." for days with a task.
QStringList week(const TvWallTaskTableModel &m)
{
    QStringList out;
    for (int r = 0; r < 7; ++r) {
        QStringList tasks;
        // Column 0 holds the day's count and task k takes three columns: view at 3k - 2, start at
        // 3k - 1, stop at 3k. Task 3 is therefore columns 7, 8 and 9. The rows and columns count
        // from 0, the day and task numbers printed from 1.
        for (int k = 1; k <= 4; ++k) {
            const int id = m.cell(r, 3 * k - 2).planViewId;
            const QString start = m.cell(r, 3 * k - 1).toText();
            const QString stop = m.cell(r, 3 * k).toText();
            if (id || !start.isEmpty() || !stop.isEmpty())
                tasks << QStringLiteral("%1 %2 %3 %4").arg(k).arg(id).arg(start, stop);
        }
        // A day is also listed when its count alone is not zero, so a count left behind after its
        // tasks are gone shows up in a comparison instead of passing for an empty day. Unset times
        // print as nothing, which leaves two blanks at the end, as in "2 (1): 1 6  ".
        if (!tasks.isEmpty() || m.cell(r, 0).number)
            out << QStringLiteral("%1 (%2): %3").arg(r + 1).arg(m.cell(r, 0).number).arg(tasks.join(QLatin1String(" | ")));
    }
    return out;
}

// Copied byte by byte because the times lie at offsets 4 and 12 of a packed entry, where a 64-bit
// value is not aligned. The value is read in the byte order of the machine the test runs on.
qint64 int64At(const QByteArray &b, int offset)
{
    qint64 v = 0;
    std::memcpy(&v, b.constData() + offset, 8);
    return v;
}

int intAt(const QByteArray &b, int offset)
{
    // The fixed 32-bit type keeps the read at four bytes, the number memcpy copies, whatever the
    // width of int.
    int32_t v = 0;
    std::memcpy(&v, b.constData() + offset, 4);
    return v;
}

// Fields not named here keep the defaults of PlanViewDBInfo. A switchValue of 1 makes the view one
// that the table's list shows but does not let the operator choose, as "Locked" does.
PlanViewDBInfo view(int id, const QString &name, int wndNum, int switchValue = 0)
{
    PlanViewDBInfo v;
    v.planviewId = id;
    v.name = name;
    v.wndNum = wndNum;
    v.switchValue = switchValue;
    return v;
}

} // namespace

// Qt Test calls init() before and cleanup() after every test function and every data row, so no
// row sees the store, page or clock of the one before. The model tests run without a page;
// choose(), editView() and editTime() use m_page directly and need seedWall() first.
class tst_TvWallTaskPlan : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void screensTheClientNamedReadAsThePageNamesThem_data();
    void screensTheClientNamedReadAsThePageNamesThem();
    void cleanup();
    void fileForms();
    void malformedFilesGiveAnEmptyWeek_data();
    void malformedFilesGiveAnEmptyWeek();
    void fileReadAsWritten();
    void timeOrder_data();
    void timeOrder();
    void choosingAPlanViewSetsTheTimes();
    void copyRules();
    void saveKeepsDaysWithAPlanView();
    void weekSeconds_data();
    void weekSeconds();
    void windowsOfASixWaySplit();
    void viewPlacedOnTheWallCompilesFromItsSources();
    void copyDialogKeepsTheTargetOffTheSource();
    void mapPlacesAndChoosesTiles();
    void tableEditorsAndDeleteButton();
    void narrowPageScrollsTheTableWithItsCaptions();
    void weekSavedAndSentToTheDecoder();
    void failedLayoutQueryStoresNothing();
    void emptyWeekIsStoredAndNotSent();
    void deletedPlanViewLeavesTheTasks();
    void unwritableFileIsReported();
    void writeRefusedPartWayKeepsTheFile();
    void refusedWeekKeepsTheStoredOne();
    void layoutAnswersOfOthersAreLeftAlone();
    void rectanglesBecomeCellSpans_data();
    void rectanglesBecomeCellSpans();
    void choicesShowTheirCurrentItem();
    void weekSaveNeedsPlanConfiguration_data();
    void weekSaveNeedsPlanConfiguration();

private:
    void seedWall();
    void choose(const QString &wall, const QString &screen);
    // The row counts from 0, the task from 1: editView(0, 2, "Hall") sets Monday's second task.
    void editView(int row, int task, const QString &name);
    // Takes the table column itself, unlike editView(): 2 and 3 are the start and stop of task 1.
    void editTime(int row, int column, const QTime &time);

    TvWallConfigFixture m_fixture;
    // Empty until a test builds the page. Held by pointer so that a test can destroy it half-way,
    // as the restart does, and so that cleanup() can destroy it before the fixture stops.
    std::unique_ptr<TvWallTaskPlanWidget> m_page;
};

void tst_TvWallTaskPlan::init()
{
    m_fixture.start();
    PlanViewDatabase db;
    db.openDatabase();
    db.createTables();
    // Each view goes both into the database and into the list CCommon keeps in memory, so that
    // code reading either one finds the same three views.
    for (const PlanViewDBInfo &v : {view(5, "Doors", 4), view(6, "Hall", 1), view(7, "Locked", 4, 1)}) {
        db.addPlanView(v);
        CCommon::instance()->AddPlanView(v);
    }
    // Window 1 of "Doors" shows way 2 of the master for 15 seconds. It is the one channel bound in
    // the store, so the saved plan can be checked for a single known source.
    ChannelBindDBInfo bind;
    bind.planViewId = 5;
    bind.wndIndex = 1;
    bind.deviceId = Master;
    bind.waynum = 2;
    bind.playTime = 15;
    db.addChannelBind(bind);
    // Comes after the insert: a reload before it would not see the new row.
    CCommon::instance()->ReloadChannelBinds();
    // The plan view chosen for a task starts now: 07:30:00.
    CoreClock::setOverride([] { return QDateTime(QDate(2024, 5, 6), QTime(7, 30)).toSecsSinceEpoch(); });
}

void tst_TvWallTaskPlan::cleanup()
{
    // The page goes first, while the fixture its widgets work with is still running. Qt Test calls
    // this after a failed test too, so an early return from a check leaves neither page nor clock
    // override for the next test.
    m_page.reset();
    CoreClock::clearOverride();
    m_fixture.stop();
}

// Wall 1 "Lobby" on the master with screens "1" (left half) and "3", and a
// wall without a master.
void tst_TvWallTaskPlan::seedWall()
{
    // The last value, 30, comes back as the first text of the layout query sent to the decoder.
    // "Orphan" has 0 there and is not offered, so the wall box holds two items: the prompt and
    // "Lobby".
    TvWallConfigFixture::exec("insert into tvwall values(1,'Lobby',4,2,2,1,'',30)");
    TvWallConfigFixture::exec("insert into tvwall values(2,'Orphan',1,1,1,1,'',0)");
    // The first text is the name shown in the box, the second the screen id under which taskPlan
    // keeps the week: "Right" is stored as '3'. Edges are in units of 8192 for the whole wall, so
    // 0 to 4096 is its left half.
    TvWallConfigFixture::exec("insert into virtualScreen values(1,'Left','1',1,0,0,4096,8192,'','')");
    TvWallConfigFixture::exec("insert into virtualScreen values(2,'Right','3',1,4096,0,8192,8192,'','')");
    // The walls are read from the tables here, so the inserts must stand above and the page's
    // refresh below.
    TvWallManage::instance()->loadData();
    m_page = std::make_unique<TvWallTaskPlanWidget>();
    m_page->resize(1300, 760);
    m_page->show();
    // Clicks are aimed at cell rectangles, which are dependable once the window is laid out and
    // shown.
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->refreshTvWallInfo();
}

// Chooses with the keyboard, as the operator does.
void tst_TvWallTaskPlan::choose(const QString &wall, const QString &screen)
{
    // The wall comes first because the screen box lists the screens of the chosen wall; looking
    // for the screen before that would not find it.
    for (auto [box, text] : {std::make_pair(m_page->wallBox(), wall), std::make_pair(m_page->screenBox(), screen)}) {
        const int target = box->findText(text);
        QVERIFY2(target >= 0, qPrintable(text));
        box->setFocus();
        // One key press moves one item, so the items in between are chosen on the way and the page
        // handles each change. The limit of 20 steps turns a box that does not react into a failed
        // comparison instead of an endless loop.
        for (int step = 0; step < 20 && box->currentIndex() != target; ++step)
            QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
        QCOMPARE(box->currentIndex(), target);
    }
}

void tst_TvWallTaskPlan::editView(int row, int task, const QString &name)
{
    TvWallTaskTable *table = m_page->table();
    // Task 1 gives column 1, task 2 column 4, task 3 column 7 and task 4 column 10.
    const QModelIndex index = table->model()->index(row, 3 * task - 2);
    const QPoint at = table->visualRect(index).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // An item view makes its cell editor a child of the viewport, so while one cell is being
    // edited this finds that cell's box. Had the double click opened no editor, the pointer would
    // be null and the check below would stop the helper.
    auto *box = table->viewport()->findChild<QComboBox *>();
    QVERIFY(box);
    box->setFocus();
    const int target = box->findText(name);
    QVERIFY(target >= 0);
    for (int step = 0; step < 20 && box->currentIndex() != target; ++step)
        QTest::keyClick(box, box->currentIndex() < target ? Qt::Key_Down : Qt::Key_Up);
    QCOMPARE(box->currentIndex(), target);
    QTest::keyClick(box, Qt::Key_Return);
    // Return commits the choice, but the view deletes the editor later, from the event loop.
    // Without the wait, the next edit could find the old box instead of its own.
    QTRY_VERIFY(!table->viewport()->findChild<QComboBox *>());
}

void tst_TvWallTaskPlan::editTime(int row, int column, const QTime &time)
{
    TvWallTaskTable *table = m_page->table();
    const QModelIndex index = table->model()->index(row, column);
    const QPoint at = table->visualRect(index).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    auto *edit = table->viewport()->findChild<QTimeEdit *>();
    QVERIFY(edit);
    // The time is set directly, without typing; Return then hands it to the model, where the order
    // of start and stop is checked. A refused time leaves the cell as it was, so callers must
    // choose an order of edits that is valid at every step.
    edit->setTime(time);
    QTest::keyClick(edit, Qt::Key_Return);
    QTRY_VERIFY(!table->viewport()->findChild<QTimeEdit *>());
}

void tst_TvWallTaskPlan::fileForms()
{
    TaskPlanDBInfo row;
    // Tasks 1 and 3 are filled and slot 2 is left empty between them, to show that an empty slot
    // keeps its place in the file.
    row.week = 3;
    row.task[0].view = 5;
    qstrcpy(row.task[0].timestart, "08:00:00");
    qstrcpy(row.task[0].timestop, "09:00:00");
    row.task[2].view = 6;
    QVERIFY(TaskPlanFile::write(TaskPlanFile::fullForm({row})));
    QFile file(TaskPlanFile::path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY2(bytes.startsWith("<!DOCTYPE Tasks>\n<Tasks"), bytes.constData());
    QVERIFY(!bytes.contains("<?xml"));
    QVERIFY(bytes.contains("\n    <Week ") && bytes.contains("\n        <Plan "));
    const QDomElement root = TaskPlanFile::read().documentElement();
    // Both "total" here and "Count" below give 2, the number of tasks with a plan view, and not
    // the number of Plan elements.
    QCOMPARE(root.attribute("total"), QStringLiteral("2"));
    const QDomElement w = root.firstChildElement("Week");
    QCOMPARE(w.attribute("Day"), QStringLiteral("3"));
    QCOMPARE(w.attribute("Count"), QStringLiteral("2"));
    // All four slots are written, because a task is known by its position alone. Were the empty
    // second one left out, task 3 would be read back as task 2.
    QCOMPARE(w.elementsByTagName("Plan").size(), 4);
    QCOMPARE(w.firstChildElement("Plan").attribute("BeginTime"), QStringLiteral("08:00:00"));
    QCOMPARE(w.firstChildElement("Plan").nextSiblingElement().attribute("View"), QStringLiteral("0"));
    QVERIFY(TaskPlanFile::write(TaskPlanFile::clearedForm()));
    // A new file takes the old one's place.
    file.close();
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The whole file is compared: the cleared form has a root without attributes or children, so
    // nothing of the longer week written before may remain.
    QCOMPARE(file.readAll(), QByteArray("<!DOCTYPE Tasks>\n<Tasks/>\n"));
}

// Whatever does not fit the file's form is left out; a file that is not one
// at all gives an empty week. Never a crash.
void tst_TvWallTaskPlan::malformedFilesGiveAnEmptyWeek_data()
{
    QTest::addColumn<QByteArray>("content");
    const QByteArray plan = "<Plan View=\"5\" BeginTime=\"08:00:00\" EndTime=\"09:00:00\"/>";
    // A marker, not content: the test removes the file when it meets it, which keeps "no file"
    // apart from "empty".
    QTest::newRow("no file") << QByteArray("(none)");
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not XML") << QByteArray("<<< Tasks >>>");
    // The Plan element itself is complete and valid, but its Week and the root are not closed.
    // Nothing of a file that breaks off may be taken over, not even the part that could be read.
    QTest::newRow("cut off") << QByteArray("<Tasks><Week Day=\"1\" Count=\"1\">" + plan);
    QTest::newRow("other root") << QByteArray("<Plans><Week Day=\"1\" Count=\"1\">" + plan + "</Week></Plans>");
    QTest::newRow("other element") << QByteArray("<Tasks><Day Day=\"1\" Count=\"1\">" + plan + "</Day></Tasks>");
    // Days run from 1 to 7. The plan inside is valid, so the day number is the one thing that can
    // keep the week empty in this row and the two after it.
    QTest::newRow("day 0") << QByteArray("<Tasks><Week Day=\"0\" Count=\"1\">" + plan + "</Week></Tasks>");
    QTest::newRow("day 8") << QByteArray("<Tasks><Week Day=\"8\" Count=\"1\">" + plan + "</Week></Tasks>");
    QTest::newRow("day x") << QByteArray("<Tasks><Week Day=\"x\" Count=\"1\">" + plan + "</Week></Tasks>");
    // The views are negative or not a number, and the times have hour 25, minute 61, a letter or
    // nothing. Each value is dropped on its own, and with Count 0 the day ends up with nothing to
    // show.
    QTest::newRow("views and times out of range")
        << QByteArray("<Tasks><Week Day=\"2\" Count=\"0\"><Plan View=\"-5\" BeginTime=\"25:00:00\" EndTime=\"x\"/>"
                      "<Plan View=\"y\" BeginTime=\"\" EndTime=\"12:61:00\"/></Week></Tasks>");
    // Well formed and with a valid task: the 70 KiB of comment are the one thing wrong with it.
    // The week stays empty because of the size.
    QTest::newRow("oversized") << QByteArray("<Tasks><Week Day=\"1\" Count=\"1\">" + plan + "<!--"
                                             + QByteArray(70 * 1024, 'x') + "--></Week></Tasks>");
    // Entity b stands for a four times, 40 letters from a few bytes. Nesting of this kind can grow
    // a small file without bound.
    QTest::newRow("entities") << QByteArray("<!DOCTYPE Tasks [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>"
                                            "<Tasks><Week Day=\"1\" Count=\"1\"><Plan View=\"&b;\"/></Week></Tasks>");
    // The entity guard holds in any encoding the file declares or marks.
    const QString declared = QStringLiteral("<!DOCTYPE Tasks [<!ENTITY v \"5\">]><Tasks><Week Day=\"1\" Count=\"1\">"
                                            "<Plan View=\"&v;\" BeginTime=\"08:00:00\" EndTime=\"09:00:00\"/>"
                                            "</Week></Tasks>");
    // In UTF-16 every letter of the declaration takes two bytes, so a search of the raw bytes for
    // its plain ASCII form finds nothing. The entity stands for 5, a view that exists: were it
    // expanded, the week would show a task and the row would fail.
    QTextCodec *utf16 = QTextCodec::codecForName("UTF-16LE");
    QTest::newRow("entities in UTF-16") << (QByteArray("\xff\xfe") + utf16->fromUnicode(declared));
    QTest::newRow("document type of another file")
        << QByteArray("<!DOCTYPE Tasks SYSTEM \"plan.dtd\"><Tasks><Week Day=\"1\" Count=\"1\">" + plan
                      + "</Week></Tasks>");
}

void tst_TvWallTaskPlan::malformedFilesGiveAnEmptyWeek()
{
    QFETCH(QByteArray, content);
    if (content == "(none)")
        QFile::remove(TaskPlanFile::path());
    else
        writeFile(content);
    TvWallTaskTableModel model;
    // Watched from before the reload: the count must be announced exactly once even when nothing
    // could be read, or a header would keep the number of the week shown before.
    QSignalSpy counted(&model, &TvWallTaskTableModel::signalTaskCountChanged);
    model.reloadTaskList();
    QCOMPARE(counted.count(), 1);
    QCOMPARE(week(model), QStringList());
    QCOMPARE(model.getPlanTaskListNum(), 0);
}

void tst_TvWallTaskPlan::fileReadAsWritten()
{
    // Holds several odd cases at once: a total that matches nothing, a Count lower than the tasks
    // present, a fifth Plan, which has no slot and is dropped, and day 7 named twice. A missing
    // time reads as 00:00:00, while an empty one stays unset, as the stop of task 2 shows.
    writeFile("<!DOCTYPE Tasks>\n<Tasks total=\"9\">\n"
              " <Week Day=\"1\" Count=\"2\"><Plan View=\"5\" BeginTime=\"08:00:00\" EndTime=\"09:00:00\"/>"
              "<Plan View=\"0\" BeginTime=\"10:00:00\" EndTime=\"\"/><Plan View=\"99\"/><Plan/><Plan View=\"6\"/></Week>\n"
              " <Week Day=\"7\" Count=\"1\"><Plan View=\"6\" BeginTime=\"23:00:00\" EndTime=\"23:59:59\"/></Week>\n"
              " <Week Day=\"7\" Count=\"3\"><Plan View=\"5\"/></Week>\n</Tasks>\n");
    TvWallTaskTableModel model;
    model.reloadTaskList();
    // A later day element overwrites what it names; the count stays as written.
    QCOMPARE(week(model), (QStringList{"1 (2): 1 5 08:00:00 09:00:00 | 2 0 10:00:00  | 3 99 00:00:00 00:00:00 | "
                                       "4 0 00:00:00 00:00:00",
                                       "7 (3): 1 5 00:00:00 00:00:00"}));
    // View 5 has a name, view 99 is known to nobody and gets a fixed text, and view 0 means no
    // view and shows an empty cell. An unknown view is kept in the week, not dropped.
    QCOMPARE(model.data(model.index(0, 1)).toString(), QStringLiteral("Doors"));
    QCOMPARE(model.data(model.index(0, 7)).toString(), QStringLiteral("Unknown View"));
    QCOMPARE(model.data(model.index(0, 4)).toString(), QString());
    // The count is worked out by the model and cannot be edited; the cells of the tasks can.
    QVERIFY(!(model.flags(model.index(0, 0)) & Qt::ItemIsEditable));
    QVERIFY(model.flags(model.index(0, 1)) & Qt::ItemIsEditable);
}

// The only time rule: start not after stop within one task. Unset counts as
// -1: an unset stop refuses every set start, an unset start no stop.
void tst_TvWallTaskPlan::timeOrder_data()
{
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("stop");
    QTest::addColumn<int>("column");
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("taken");
    // The unset stop counts as -1 and 08:00:00 is greater than that, so the start is refused. For
    // an empty task the stop has to be entered first.
    QTest::newRow("start with no stop") << "" << "" << 2 << "08:00:00" << false;
    QTest::newRow("stop with no start") << "" << "" << 3 << "09:00:00" << true;
    QTest::newRow("start before stop") << "" << "09:00:00" << 2 << "08:00:00" << true;
    QTest::newRow("start equal to stop") << "" << "09:00:00" << 2 << "09:00:00" << true;
    QTest::newRow("start after stop") << "" << "09:00:00" << 2 << "09:00:01" << false;
    QTest::newRow("stop before start") << "08:00:00" << "09:00:00" << 3 << "07:59:59" << false;
    // An empty text gives an invalid QTime, which stands for unset. As a stop it counts as -1 and
    // lies before 08:00:00, so a stop cannot be taken away while the start is set.
    QTest::newRow("unset stop after a start") << "08:00:00" << "09:00:00" << 3 << "" << false;
    // Column 11 is 3 * 4 - 1, the start of task 4. The rule holds in that slot just as in the
    // first.
    QTest::newRow("later task slot") << "" << "10:00:00" << 11 << "09:00:00" << true;
}

void tst_TvWallTaskPlan::timeOrder()
{
    QFETCH(QString, start);
    QFETCH(QString, stop);
    QFETCH(int, column);
    QFETCH(QString, value);
    QFETCH(bool, taken);
    TvWallTaskTableModel model;
    // The start column of the task under test. A start column leaves remainder 2 when divided by
    // 3, as 2 and 11 do; a stop column leaves 0, so one is taken off and 3 becomes 2.
    const int first = column % 3 == 2 ? column : column - 1;
    // The stop goes in before the start, as a start is refused while the stop is unset.
    if (!stop.isEmpty())
        QVERIFY(model.setData(model.index(0, first + 1), QTime::fromString(stop, "HH:mm:ss")));
    if (!start.isEmpty())
        QVERIFY(model.setData(model.index(0, first), QTime::fromString(start, "HH:mm:ss")));
    // Created after the two times above are in place, so that the edit under test alone is
    // counted.
    QSignalSpy refused(&model, &TvWallTaskTableModel::signalTaskInvalidTime);
    const QString before = model.data(model.index(0, column)).toString();
    QCOMPARE(model.setData(model.index(0, column), QTime::fromString(value, "HH:mm:ss")), taken);
    QCOMPARE(refused.count(), taken ? 0 : 1);
    QCOMPARE(model.data(model.index(0, column)).toString(), taken ? value : before);
}

// A plan view chosen at 23:30:10 runs to 00:30:10; from then on a start is
// taken only up to 00:30:10. "Clear" empties the task and the count drops.
void tst_TvWallTaskPlan::choosingAPlanViewSetsTheTimes()
{
    CoreClock::setOverride([] { return QDateTime(QDate(2024, 5, 6), QTime(23, 30, 10)).toSecsSinceEpoch(); });
    TvWallTaskTableModel model;
    // A view is chosen in two steps, the id under its own role and then the text. The tests keep
    // this order throughout.
    QVERIFY(model.setData(model.index(1, 4), 6, TvWallTaskTableModel::PlanViewIdRole));
    QVERIFY(model.setData(model.index(1, 4), QStringLiteral("Hall")));
    // Task k starts k - 1 hours after the current time and runs for one hour. At 23:30:10 task 2
    // gets 00:30:10 to 01:30:10, past midnight but still on the same day's row. The same rule
    // gives task 3 the times 09:30 to 10:30 when the clock says 07:30.
    QCOMPARE(week(model), QStringList{"2 (1): 2 6 00:30:10 01:30:10"});
    QVERIFY(model.setData(model.index(1, 1), 5, TvWallTaskTableModel::PlanViewIdRole));
    QVERIFY(model.setData(model.index(1, 1), QStringLiteral("Doors")));
    QCOMPARE(model.data(model.index(1, 2)).toString(), QStringLiteral("23:30:10"));
    // The times set by choosing a view may wrap past midnight and leave the stop before the start.
    // The order rule is applied to times that are edited, which is why 23:00 is refused next
    // although it is earlier than the start already there.
    QCOMPARE(model.data(model.index(1, 3)).toString(), QStringLiteral("00:30:10"));
    QVERIFY(!model.setData(model.index(1, 2), QTime(23, 0)));
    QVERIFY(model.setData(model.index(1, 2), QTime(0, 30, 10)));
    QCOMPARE(model.cell(1, 0).number, 2);
    // Id 0 with an empty text is what "Clear" amounts to. Both times go with the view, so task 1
    // vanishes from the week and the count falls from 2 to 1.
    QVERIFY(model.setData(model.index(1, 1), 0, TvWallTaskTableModel::PlanViewIdRole));
    QVERIFY(model.setData(model.index(1, 1), QString()));
    QCOMPARE(week(model), QStringList{"2 (1): 2 6 00:30:10 01:30:10"});
}

void tst_TvWallTaskPlan::copyRules()
{
    TvWallTaskTableModel model;
    for (int task : {1, 2}) {
        // Tasks 1 and 2 get views 5 and 6 in columns 1 and 4. The text "View" is no view's name;
        // the checks below go by the id.
        QVERIFY(model.setData(model.index(0, 3 * task - 2), 4 + task, TvWallTaskTableModel::PlanViewIdRole));
        QVERIFY(model.setData(model.index(0, 3 * task - 2), QStringLiteral("View")));
    }
    const QStringList monday = week(model);
    // The source day must lie in 1 to 7; 0 and 8 are refused as a whole and change nothing.
    QVERIFY(!model.copyPlanTask(0, 1, {2}, {1}));
    QVERIFY(!model.copyPlanTask(8, 1, {2}, {1}));
    // Copying a task onto itself is accepted and has no effect.
    QVERIFY(model.copyPlanTask(1, 2, {1}, {2}));
    QCOMPARE(week(model), monday);
    // Source task 0 means the whole day, and the list of target tasks is then empty. Day 1 is
    // among the targets too and stays as it was.
    QVERIFY(model.copyPlanTask(1, 0, {1, 2}, {}));
    QCOMPARE(week(model).size(), 2);
    QCOMPARE(week(model).at(1), QString(monday.first()).replace(0, 1, QStringLiteral("2")));
    // Targets outside the week are skipped without failing the call: day 9 and task 5 do not
    // exist, so one copy is made, to task 4 of day 3. That is row 2, column 10.
    QVERIFY(model.copyPlanTask(1, 1, {3, 9}, {4, 5}));
    QCOMPARE(model.cell(2, 10).planViewId, 5);
    QCOMPARE(model.cell(2, 0).number, 1);
    // Any cell of the row will do: the index names column 5, yet the whole day is emptied, task 4
    // in column 10 included.
    model.deleteSelectRow(model.index(2, 5));
    QCOMPARE(week(model).size(), 2);
}

void tst_TvWallTaskPlan::saveKeepsDaysWithAPlanView()
{
    TvWallManage::instance();
    TvWallConfigFixture::exec("insert into taskPlan (tvSN,screenID,week,task1view) values (1,'1',4,6)");
    TvWallConfigFixture::exec("insert into taskPlan (tvSN,screenID,week,task1view) values (1,'3',4,6)");
    TvWallTaskTableModel model;
    // Wednesday gets times but no plan view. The stop goes in first because of the order rule. As
    // the day has no view, it must not be stored.
    QVERIFY(model.setData(model.index(2, 3), QTime(9, 0)));
    QVERIFY(model.setData(model.index(2, 2), QTime(8, 0)));
    QVERIFY(model.setData(model.index(5, 7), 5, TvWallTaskTableModel::PlanViewIdRole));
    QVERIFY(model.setData(model.index(5, 7), QStringLiteral("Doors")));
    // Replaces the week of wall 1, screen '1' as a whole: its old Thursday row goes, the row of
    // screen '3' stays, and of the model's days just Saturday is written, with task 3 at the times
    // that 07:30 gives it.
    model.saveTaskPlanToDatabase(1, QStringLiteral("1"));
    QCOMPARE(TvWallConfigFixture::rows("taskPlan", "screenID,week,task1view,task1timestart,task3view,task3timestart,"
                                                   "task3timestop"),
             (QStringList{"3|4|6||||", "1|6|0||5|09:30:00|10:30:00"}));
}

void tst_TvWallTaskPlan::weekSeconds_data()
{
    QTest::addColumn<int>("week");
    QTest::addColumn<QString>("time");
    QTest::addColumn<qint64>("seconds");
    // The week is counted in seconds from Sunday midnight. Monday 08:00 is 86400 + 28800 = 115200,
    // and Sunday, day 7, wraps round to 0, so its 08:00 is 28800.
    QTest::newRow("Monday 08:00") << 1 << "08:00:00" << qint64(115200);
    QTest::newRow("Tuesday 08:00") << 2 << "08:00:00" << qint64(201600);
    QTest::newRow("Sunday 08:00") << 7 << "08:00:00" << qint64(28800);
    QTest::newRow("Sunday 09:00") << 7 << "09:00:00" << qint64(32400);
    // A text that is no time counts as midnight: day 3 gives 3 * 86400 = 259200.
    QTest::newRow("unparsed time") << 3 << "8 o'clock" << qint64(3 * 86400);
}

void tst_TvWallTaskPlan::weekSeconds()
{
    QFETCH(int, week);
    QFETCH(QString, time);
    QFETCH(qint64, seconds);
    QCOMPARE(qint64(ScenePlanBlock::weekSeconds(week, time)), seconds);
}

void tst_TvWallTaskPlan::windowsOfASixWaySplit()
{
    // On the heap because the record is large: it holds an array of windows, each with room for
    // many sources.
    auto layout = std::make_unique<DecoderScreenLayout>();
    std::memset(layout.get(), 0, sizeof *layout);
    // Six windows on a grid of 3 by 3: one of 2 by 2 cells, then two down the right side and three
    // along the bottom. A cell is 8192 / 3 = 2730 in whole numbers, so the big window ends at 5460
    // and the outer edge is 8190, not 8192.
    ScenePlanBlock::fillWindows(*layout, 0, 0, 8192, 8192, 3, 3, 6);
    QCOMPARE(layout->nKind, 20);
    QStringList windows;
    for (int i = 0; i < layout->nWindowCount; ++i) {
        const DecoderWindowRecord &w = layout->windows[i];
        windows << QStringLiteral("%1:%2,%3-%4,%5").arg(w.nWindowId).arg(w.left).arg(w.top).arg(w.right).arg(w.bottom);
    }
    QCOMPARE(windows, (QStringList{"0:0,0-5460,5460", "1:5460,0-8190,2730", "2:5460,2730-8190,5460",
                                   "3:0,5460-2730,8190", "4:2730,5460-5460,8190", "5:5460,5460-8190,8190"}));
}

// A plan view of the wall itself (tvSN > 0) has one layout per placement,
// its channels unchanged; a task whose view is gone shows one empty window.
// Compiled from sources alone: no store, cache or device table is read.
void tst_TvWallTaskPlan::viewPlacedOnTheWallCompilesFromItsSources()
{
    ScenePlanBlock::Sources sources;
    // The fields are day, view id, start and stop. View 9 of the second task is not put into the
    // sources, so it stands for a view that has been deleted.
    sources.tasks = {{1, 7, QStringLiteral("08:00:00"), QStringLiteral("09:00:00")},
                     {2, 9, QStringLiteral("10:00:00"), QStringLiteral("11:00:00")}};
    sources.screen.right = 8192;
    sources.screen.bottom = 4096;
    ScenePlanBlock::View placed;
    placed.record.tvSN = 3;
    placed.record.wndNum = 4;
    PlanViewScreenDBInfo quad;
    quad.row = 2;
    quad.col = 2;
    quad.wndNum = 4;
    PlanViewScreenDBInfo single;
    single.wndNum = 1;
    // Two placements make two layouts in one entry, a quad and a single window, and both show the
    // same bound channel in their first window.
    placed.placements = {quad, single};
    ChannelBindDBInfo bind;
    bind.wndIndex = 1;
    bind.deviceId = 80;
    bind.waynum = 2;
    bind.playTime = 15;
    placed.binds = {bind};
    sources.views.insert(7, placed);
    DeviceDBInfo device;
    device.ip = QStringLiteral("127.0.0.80");
    device.port = 8000;
    device.user = QStringLiteral("admin");
    device.passwd = QStringLiteral("secret");
    device.manufactory = 2;
    sources.devices.insert(80, device);
    // Stands for what the screen shows now. The compiler puts it at the end of the plan as the
    // default entry, for the times no task covers.
    auto current = std::make_unique<DecoderScreenLayout>();
    std::memset(current.get(), 0, sizeof *current);
    current->nKind = 20;
    current->nWindowCount = 3;

    int count = 0;
    DecoderScenePlanEntry *block = ScenePlanBlock::compile(sources, *current, &count);
    QVERIFY(block);
    // The block belongs to the caller and holds the devices' logins, so it is wiped before it is
    // freed. The guard does this on every way out, including the early return of a failed
    // comparison.
    const auto free = qScopeGuard([&] { ScenePlanBlock::wipeAndFree(block, count); });
    // One entry for each of the two tasks and one default entry.
    QCOMPARE(count, 3);
    const auto windowText = [](const DecoderScreenLayout &layout) {
        QStringList windows;
        for (int i = 0; i < layout.nWindowCount; ++i) {
            const DecoderWindowRecord &w = layout.windows[i];
            QString text = QStringLiteral("%1,%2-%3,%4").arg(w.left).arg(w.top).arg(w.right).arg(w.bottom);
            for (int k = 0; k < w.sources.nCount; ++k) {
                const DecoderSourceRecord &s = w.sources.sources[k];
                text += QStringLiteral(" [%1 %2:%3 %4/%5 ch%6 %7s]")
                            .arg(s.nProtocol)
                            .arg(QLatin1String(s.szAddress))
                            .arg(s.nPort)
                            .arg(QLatin1String(s.szUser), QLatin1String(s.szPassword))
                            .arg(s.nChannel)
                            .arg(s.nDwellSecs);
            }
            windows << text;
        }
        return windows;
    };
    const DecoderScenePlanEntry &monday = block[0];
    QCOMPARE(monday.nKind, DecoderScenePlanEntry::kTaskEntry);
    // The times are read through a helper because they are stored at offsets that a 64-bit value
    // is not aligned to. Monday 08:00 is 115200 and 09:00 is 118800.
    QCOMPARE(qint64(ScenePlanBlock::readInt64(monday.start)), qint64(115200));
    QCOMPARE(qint64(ScenePlanBlock::readInt64(monday.stop)), qint64(118800));
    QCOMPARE(monday.nLayoutCount, 2);
    // The screen is 8192 by 4096, so a 2 by 2 split gives windows of 4096 by 2048. Windows run row
    // by row from the top left, and those without a channel have no sources.
    QCOMPARE(windowText(monday.layouts[0]),
             (QStringList{"0,0-4096,2048 [1 127.0.0.80:8000 admin/secret ch2 15s]", "4096,0-8192,2048",
                          "0,2048-4096,4096", "4096,2048-8192,4096"}));
    QCOMPARE(windowText(monday.layouts[1]), QStringList{"0,0-8192,4096 [1 127.0.0.80:8000 admin/secret ch2 15s]"});
    const DecoderScenePlanEntry &tuesday = block[1];
    QCOMPARE(tuesday.nLayoutCount, 1);
    QCOMPARE(windowText(tuesday.layouts[0]), QStringList{"0,0-8192,4096"});
    const DecoderScenePlanEntry &fallback = block[2];
    QCOMPARE(fallback.nKind, DecoderScenePlanEntry::kDefaultEntry);
    QCOMPARE(fallback.nLayoutCount, 1);
    // The layout on the screen must go into the plan byte for byte; comparing the whole record
    // also covers fields the text above does not print.
    QCOMPARE(std::memcmp(&fallback.layouts[0], current.get(), sizeof *current), 0);
}

void tst_TvWallTaskPlan::copyDialogKeepsTheTargetOffTheSource()
{
    TvWallTaskCopyWidget dialog;
    QComboBox *source = dialog.sourceDayBox();
    QComboBox *target = dialog.targetDayBox();
    // Looks at the item itself, as a disabled day stays in the list. Days count from 1, rows from
    // 0.
    auto enabled = [target](int day) {
        return qobject_cast<QStandardItemModel *>(target->model())->item(day - 1)->isEnabled();
    };
    QCOMPARE(target->currentData().toInt(), 2);
    QVERIFY(!enabled(1));
    source->setFocus();
    for (int step = 0; step < 10 && source->currentIndex() != 6; ++step)
        QTest::keyClick(source, Qt::Key_Down);
    // Sunday has no day after it, so with the source on 7 the target falls back to 6. With the
    // source on 3 it is 4 further down.
    QCOMPARE(target->currentData().toInt(), 6);
    QVERIFY(!enabled(7));
    for (int step = 0; step < 10 && source->currentIndex() != 2; ++step)
        QTest::keyClick(source, Qt::Key_Up);
    QCOMPARE(target->currentData().toInt(), 4);
    QVERIFY(enabled(7));
    QVERIFY(!enabled(3));
    // Index 3 is task 4. Changing the source task must not move the target day.
    dialog.sourceTaskBox()->setCurrentIndex(3);
    QCOMPARE(target->currentData().toInt(), 4);
    // The results come back through the arguments, with days and tasks counted from 1 as
    // copyPlanTask() expects them.
    int srcday = 0, srcplan = 0;
    QList<int> days, tasks;
    dialog.getCopyTask(srcday, srcplan, days, tasks);
    QCOMPARE(srcday, 3);
    QCOMPARE(srcplan, 4);
    QCOMPARE(days, QList<int>{4});
    QCOMPARE(tasks, QList<int>{1});
}

void tst_TvWallTaskPlan::mapPlacesAndChoosesTiles()
{
    seedWall();
    choose("Lobby", "Select");
    TvWallDrawVirtScreenWidget *map = m_page->map();
    QCOMPARE(map->size(), QSize(340, 200));
    QCOMPARE(map->tiles().size(), 2);
    // Built from two corner points, which both belong to the rectangle: the tile is 168 wide and
    // 198 high. It fills the left half of the 340 by 200 map with a margin of 1 pixel at the top,
    // left and bottom.
    QCOMPARE(map->tiles().first()->geometry(), QRect(QPoint(1, 1), QPoint(168, 198)));
    QTest::mouseClick(map->tiles().at(1), Qt::LeftButton);
    QCOMPARE(m_page->screenBox()->currentText(), QStringLiteral("Right"));
    QVERIFY(map->tiles().at(1)->isCurrent());
    QVERIFY(!map->tiles().at(0)->isCurrent());
    QVERIFY(m_page->table()->isEnabled());
    // The screen already chosen reloads nothing.
    QVERIFY(QFile::remove(TaskPlanFile::path()));
    QTest::mouseClick(map->tiles().at(1), Qt::LeftButton);
    QVERIFY(!QFile::exists(TaskPlanFile::path()));
}

void tst_TvWallTaskPlan::tableEditorsAndDeleteButton()
{
    seedWall();
    choose("Lobby", "Left");
    TvWallTaskTable *table = m_page->table();
    const QPoint count0 = table->visualRect(table->model()->index(0, 0)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, count0);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, count0);
    // The count cell opens no editor of either kind, as the model does not mark it editable.
    QVERIFY(table->viewport()->findChildren<QTimeEdit *>().isEmpty());
    QVERIFY(table->viewport()->findChildren<QComboBox *>().isEmpty());
    const QPoint view0 = table->visualRect(table->model()->index(0, 1)).center();
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, view0);
    QTest::mouseDClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, view0);
    auto *box = table->viewport()->findChild<QComboBox *>();
    QVERIFY(box);
    QCOMPARE(box->itemText(0), QStringLiteral("Select"));
    QCOMPARE(box->itemText(1), QStringLiteral("Clear"));
    auto *items = qobject_cast<QStandardItemModel *>(box->model());
    // Disabled because of its switchValue of 1, though still listed.
    QVERIFY(!items->item(box->findText("Locked"))->isEnabled());
    QVERIFY(items->item(box->findText("Doors"))->isEnabled());
    QTest::keyClick(box, Qt::Key_Escape);
    QTRY_VERIFY(!table->viewport()->findChild<QComboBox *>());
    editView(0, 1, "Doors");
    editView(0, 2, "Hall");
    QCOMPARE(table->taskHeader()->countLabel()->numberText(), QStringLiteral("2"));
    editView(0, 2, "Clear");
    QCOMPARE(table->taskHeader()->countLabel()->numberText(), QStringLiteral("1"));
    // The tile on the map follows the edits at once, before anything is saved.
    QCOMPARE(m_page->map()->tiles().first()->taskCount(), 1);
    // The delete button shows over the selected day's count and empties it.
    table->selectRow(0);
    const QRect count = table->visualRect(table->model()->index(0, 0));
    QMouseEvent move(QEvent::MouseMove, count.center(), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    // The event is sent straight to the viewport, so the result does not depend on where the real
    // pointer is. sendEvent() does not take the event over, which is why the same one can be sent
    // again below.
    QApplication::sendEvent(table->viewport(), &move);
    QVERIFY(table->deleteButton()->isVisible());
    QMouseEvent away(QEvent::MouseMove, table->visualRect(table->model()->index(3, 4)).center(), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(table->viewport(), &away);
    QVERIFY(!table->deleteButton()->isVisible());
    QApplication::sendEvent(table->viewport(), &move);
    table->deleteButton()->click();
    QCOMPARE(week(*table->taskModel()), QStringList());
    QCOMPARE(table->taskHeader()->countLabel()->numberText(), QStringLiteral("0"));
}

// On a page narrower than the whole table (a 1024-pixel window), the table
// stays inside the page and scrolls sideways; the count and task captions
// over the header move with their columns.
void tst_TvWallTaskPlan::narrowPageScrollsTheTableWithItsCaptions()
{
    seedWall();
    choose("Lobby", "Left");
    m_page->resize(1000, 760);
    TvWallTaskTable *table = m_page->table();
    HHeaderView *header = table->taskHeader();
    QTRY_COMPARE(m_page->width(), 1000);
    // Checked before any scrolling: a table wider than the page would pass the caption checks but
    // have its last columns cut off.
    QVERIFY2(table->geometry().right() < m_page->width(),
             qPrintable(QStringLiteral("table ends at %1").arg(table->geometry().right())));
    QScrollBar *bar = table->horizontalScrollBar();
    QVERIFY(bar->maximum() > 0);
    // The captions are widgets of their own, laid over the header, so their place must be compared
    // with that of the sections. Task 4 begins at column 10, and mapTo() makes the result
    // independent of how deep a label is nested.
    const auto captionsInPlace = [header] {
        const int count = header->countLabel()->mapTo(header, QPoint()).x();
        const int task4 = header->taskLabel(4)->mapTo(header, QPoint()).x();
        return count == header->sectionViewportPosition(0) && task4 == header->sectionViewportPosition(10);
    };
    QTRY_VERIFY(captionsInPlace());
    bar->setValue(bar->maximum());
    QTRY_VERIFY(captionsInPlace());
    // Confirms that the table really moved: with the first column still at 0 the check above would
    // hold even if the captions stood still.
    QVERIFY(header->sectionViewportPosition(0) < 0);
    bar->setValue(bar->maximum() / 2);
    QTRY_VERIFY(captionsInPlace());
}

// Monday task 1 (08:00:00 to 09:00:00) copied to Tuesday and saved: the
// decoder is asked for the screen's layout, then gets a plan of three
// entries, and the page says so; the stored week comes back after a restart.
void tst_TvWallTaskPlan::weekSavedAndSentToTheDecoder()
{
    seedWall();
    QCOMPARE(m_page->wallBox()->count(), 2);
    choose("Lobby", "Left");
    editView(0, 1, "Doors");
    // Choosing "Doors" at 07:30 gave the task 07:30 to 08:30. The start 08:00 is accepted against
    // that stop, and the stop 09:00 against the new start.
    editTime(0, 2, QTime(8, 0));
    editTime(0, 3, QTime(9, 0));
    QTimer answer;
    answer.setInterval(10);
    // The copy dialog is answered from a timer, so that its button is pressed even if the click
    // that opens it does not return until the dialog closes. The timer stops before it clicks and
    // so answers once. The dialog's own defaults, Monday task 1 to Tuesday task 1, are what gets
    // copied.
    connect(&answer, &QTimer::timeout, [this, &answer] {
        if (m_page->copyDialog()->isVisible()) {
            answer.stop();
            m_page->copyDialog()->saveButton()->click();
        }
    });
    answer.start();
    m_page->copyButton()->click();
    QCOMPARE(week(*m_page->table()->taskModel()),
             (QStringList{"1 (1): 1 5 08:00:00 09:00:00", "2 (1): 1 5 08:00:00 09:00:00"}));

    // Forgets the commands sent while the page was set up, so that those found below come from the
    // save.
    LogicMdlTest::clearCommandLog();
    m_page->saveButton()->click();
    // 1015 asks for the layout now on the screen. It is in the log as soon as the click returns,
    // while the plan, 1016, follows after the answer and has to be waited for.
    QList<LogicMdlTest::CommandLogEntry> asked = LogicMdlTest::commandLog(1015);
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().record.nArg1, 2);
    QCOMPARE(QByteArray(asked.first().record.szText1), QByteArray("30"));
    QCOMPARE(QByteArray(asked.first().record.szText2), QByteArray("1"));
    QVERIFY(m_fixture.pumpUntil([] { return !LogicMdlTest::commandLog(1016).isEmpty(); }));
    const LogicMdlTest::CommandLogEntry plan = LogicMdlTest::commandLog(1016).first();
    QCOMPARE(plan.record.nArg1, 1);
    QCOMPARE(plan.record.nArg4, 3);
    QCOMPARE(plan.record.nArg5, 0);
    QCOMPARE(QByteArray(plan.record.szText2), QByteArray("1"));
    QCOMPARE(plan.attachmentSize, int(3 * kEntry));
    QStringList entries;
    for (int e = 0; e < 3; ++e) {
        // The head of an entry is 24 bytes without padding: kind at 0, start at 4, stop at 12 and
        // number of layouts at 20. The attachment is read in pieces, as the whole is over 45
        // million bytes.
        const QByteArray head = LogicMdlTest::attachmentBytes(plan, int(e * kEntry), 24);
        entries << QStringLiteral("%1 %2 %3 %4").arg(intAt(head, 0)).arg(int64At(head, 4)).arg(int64At(head, 12))
                       .arg(intAt(head, 20));
    }
    // Kind 2 is a task and 0 the default entry, which has no times. Tuesday lies 86400 seconds
    // after Monday: 115200 becomes 201600.
    QCOMPARE(entries, (QStringList{"2 115200 118800 1", "2 201600 205200 1", "0 0 0 1"}));
    // Monday's layout: four windows over the left half, window 1 showing the
    // bound channel of the plan view.
    const QByteArray layout = LogicMdlTest::attachmentBytes(plan, 24, 8 + 14912);
    QCOMPARE(intAt(layout, 0), 20);
    QCOMPARE(intAt(layout, 4), 4);
    const QByteArray window = layout.mid(8);
    // The id is at 0 and the edges at 12 to 24. "Left" measures 4096 by 8192, so each of its four
    // windows is 2048 by 4096.
    QCOMPARE(QStringLiteral("%1 %2,%3-%4,%5").arg(intAt(window, 0)).arg(intAt(window, 12)).arg(intAt(window, 16))
                 .arg(intAt(window, 20)).arg(intAt(window, 24)),
             QStringLiteral("0 0,0-2048,4096"));
    QCOMPARE(intAt(window, 28), 1);
    // The sources begin at offset 32 of the window, right after their number at 28, and take 308
    // bytes each. The last value compared, 15 at offset 176, is the play time of the channel bound
    // in init().
    const QByteArray source = window.mid(32, 308);
    QCOMPARE(QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                 .arg(intAt(source, 0)).arg(QLatin1String(source.constData() + 4)).arg(intAt(source, 132))
                 .arg(QLatin1String(source.constData() + 136), QLatin1String(source.constData() + 152))
                 .arg(intAt(source, 168)).arg(intAt(source, 176)),
             QStringLiteral("0 127.0.0.80 8000 admin admin123 1 15"));
    QVERIFY(m_fixture.pumpUntil([this] { return !m_fixture.messages.isEmpty(); }));
    QCOMPARE(m_fixture.messages, QStringList{"save tvwall task plans successfully!"});
    QCOMPARE(TvWallConfigFixture::rows("taskPlan", "tvSN,screenID,week,task1view,task1timestart,task1timestop"),
             (QStringList{"1|1|1|5|08:00:00|09:00:00", "1|1|2|5|08:00:00|09:00:00"}));

    // "clear all" empties the table; choosing the screen again shows the week.
    m_page->clearButton()->click();
    QCOMPARE(week(*m_page->table()->taskModel()), QStringList());
    choose("Lobby", "Select");
    choose("Lobby", "Left");
    QCOMPARE(week(*m_page->table()->taskModel()).size(), 2);

    // After a restart.
    m_page.reset();
    TvWallManage::release();
    TvWallManage::instance();
    m_page = std::make_unique<TvWallTaskPlanWidget>();
    m_page->show();
    m_page->refreshTvWallInfo();
    choose("Lobby", "Left");
    QCOMPARE(week(*m_page->table()->taskModel()),
             (QStringList{"1 (1): 1 5 08:00:00 09:00:00", "2 (1): 1 5 08:00:00 09:00:00"}));
    QCOMPARE(m_page->table()->taskHeader()->countLabel()->numberText(), QStringLiteral("2"));
    QCOMPARE(m_page->map()->tiles().first()->taskCount(), 2);
}

// Without the decoder's layout nothing is stored or sent.
void tst_TvWallTaskPlan::failedLayoutQueryStoresNothing()
{
    seedWall();
    choose("Lobby", "Left");
    editView(0, 1, "Doors");
    // Makes the decoder's next layout query for this wall fail with -4; the click below still
    // sends the query.
    LogicMdlTest::scriptResult(1015, QStringLiteral("30"), -4);
    LogicMdlTest::clearCommandLog();
    m_page->saveButton()->click();
    int answered = 0;
    QObject context;
    // Answers are delivered by the event loop, so connecting after the click misses none. The page
    // was connected earlier and is therefore called first: once the counter rises, the page has
    // already dealt with the failure. The context object ends the connection when the test
    // returns.
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, &context, [&](void *p) {
        if (static_cast<DEVICENOTICE *>(p)->nKind == 1015)
            ++answered;
    });
    QVERIFY(m_fixture.pumpUntil([&] { return answered > 0; }));
    // The timer starts the storing and sending after an answer. Inactive, it shows that nothing is
    // still on its way, so the empty log and table below are final.
    QVERIFY(!m_page->sendTimer()->isActive());
    QVERIFY(LogicMdlTest::commandLog(1016).isEmpty());
    QVERIFY(TvWallConfigFixture::rows("taskPlan", "id").isEmpty());
    QVERIFY(m_fixture.messages.isEmpty());
}

void tst_TvWallTaskPlan::emptyWeekIsStoredAndNotSent()
{
    TvWallManage::instance();
    // A stored Thursday, so that saving the cleared table has something to remove.
    TvWallConfigFixture::exec("insert into taskPlan (tvSN,screenID,week,task1view) values (1,'1',4,6)");
    seedWall();
    choose("Lobby", "Left");
    QCOMPARE(week(*m_page->table()->taskModel()).size(), 1);
    m_page->clearButton()->click();
    LogicMdlTest::clearCommandLog();
    m_page->saveButton()->click();
    // The empty week still goes through the save, which deletes the stored row; with no task left
    // there is no plan to send, and no message appears.
    QVERIFY(m_fixture.pumpUntil([] { return TvWallConfigFixture::rows("taskPlan", "id").isEmpty(); }));
    QVERIFY(LogicMdlTest::commandLog(1016).isEmpty());
    QVERIFY(m_fixture.messages.isEmpty());
    // Index 0 is the prompt, so no screen is chosen and the save ends with a message.
    m_page->wallBox()->setCurrentIndex(0);
    m_page->saveButton()->click();
    QCOMPARE(m_fixture.messages, QStringList{"VirtualScreen are empty!"});
}

void tst_TvWallTaskPlan::deletedPlanViewLeavesTheTasks()
{
    TvWallManage::instance();
    TvWallConfigFixture::exec("insert into taskPlan (tvSN,screenID,week,task1view,task1timestart,task2view) "
                              "values (1,'1',4,5,'08:00:00',6)");
    // A row of wall 3, which is not among the walls of this test. The deletion goes through the
    // whole table and not just the screen on the page.
    TvWallConfigFixture::exec("insert into taskPlan (tvSN,screenID,week,task3view,task3timestop) "
                              "values (3,'2',1,5,'09:00:00')");
    seedWall();
    choose("Lobby", "Left");
    emit CCommon::instance()->delPlanViewSignal(5);
    // View 5 becomes 0 and the times of its task are cleared, while task 2 with view 6 is
    // untouched. The rows stay, even the second one, which has no task left. Columns that were
    // never set print as nothing.
    QCOMPARE(TvWallConfigFixture::rows("taskPlan", "task1view,task1timestart,task2view,task3view,task3timestop"),
             (QStringList{"0||6||", "|||0|"}));
    QCOMPARE(m_page->wallBox()->currentIndex(), 0);
    QCOMPARE(m_page->screenBox()->currentIndex(), 0);
    QVERIFY(!m_page->table()->isEnabled());
}

// "PLAN.xml" that cannot be written is reported, and the table shows the
// chosen screen's week, never the one the file kept from another screen.
void tst_TvWallTaskPlan::unwritableFileIsReported()
{
    TvWallManage::instance();
    TvWallConfigFixture::exec("insert into taskPlan (tvSN,screenID,week,task1view) values (1,'3',2,6)");
    TvWallConfigFixture::exec("insert into taskPlan (tvSN,screenID,week,task1view) values (1,'1',5,5)");
    seedWall();
    choose("Lobby", "Right");
    QCOMPARE(week(*m_page->table()->taskModel()), QStringList{"2 (1): 1 6  "});
    QVERIFY(QFile::remove(TaskPlanFile::path()));
    // A directory in the file's place makes the write fail for every user, even one whom file
    // permissions would not stop.
    QVERIFY(QDir().mkdir(TaskPlanFile::path()));
    m_fixture.messages.clear();
    choose("Lobby", "Left");
    QCOMPARE(m_fixture.messages, QStringList{"Failed to write PLAN.xml!"});
    // The week comes from the store, although it could not pass through the file. Had the model
    // read an old file instead, Tuesday of the screen "Right" would show up here.
    QCOMPARE(week(*m_page->table()->taskModel()), QStringList{"5 (1): 1 5  "});
    m_page->clearButton()->click();
    QCOMPARE(week(*m_page->table()->taskModel()), QStringList());
    // Frees the path again for the tests that follow.
    QVERIFY(QDir().rmdir(TaskPlanFile::path()));
}

// The file system refuses the write after a few bytes (a full disk, a
// quota): the old file stays whole, not cut where the write stopped.
void tst_TvWallTaskPlan::writeRefusedPartWayKeepsTheFile()
{
    TaskPlanDBInfo row;
    row.tvSN = 1;
    row.week = 3;
    row.task[0].view = 5;
    std::strcpy(row.task[0].timestart, "08:00:00");
    std::strcpy(row.task[0].timestop, "09:00:00");
    QVERIFY(TaskPlanFile::write(TaskPlanFile::fullForm({row})));
    QFile file(TaskPlanFile::path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    // Makes sure that the limit of 100 bytes set below falls inside the document and not behind
    // its end.
    QVERIFY(before.size() > 200);

    row.week = 4;
    rlimit old {};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Just the soft limit is lowered. The hard limit stays, so the process may raise it back
    // without special rights.
    rlimit small = old;
    small.rlim_cur = 100;
    // By default this signal ends the process when a write passes the size limit. Ignored, it lets
    // the write fail with an error that the code can report.
    const auto previous = std::signal(SIGXFSZ, SIG_IGN);
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    // The result is kept and checked later: a failed check here would return at once and leave the
    // limit in force for the rest of the program.
    const bool written = TaskPlanFile::write(TaskPlanFile::fullForm({row, row}));
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, previous);

    QVERIFY(!written);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), before);
    file.close();
    // The pattern also matches names that begin with the file's own, so a temporary file left over
    // from the broken write would be found.
    QCOMPARE(QDir().entryList({QStringLiteral("PLAN.xml*")}, QDir::Files | QDir::Hidden), QStringList{"PLAN.xml"});
}

// The store refuses the new week: the stored week stays, the operator is
// told, and the decoder is sent nothing.
void tst_TvWallTaskPlan::refusedWeekKeepsTheStoredOne()
{
    TvWallManage::instance();
    TvWallConfigFixture::exec("insert into taskPlan (tvSN,screenID,week,task1view) values (1,'1',4,6)");
    seedWall();
    choose("Lobby", "Left");
    editView(0, 1, "Doors");
    // Lets every insert fail while deletes still work. The old week survives if removing it and
    // writing the new one succeed or fail together.
    TvWallConfigFixture::exec("create trigger refuse before insert on taskPlan begin select raise(abort, 'full'); end");
    LogicMdlTest::clearCommandLog();
    m_page->saveButton()->click();
    QVERIFY(m_fixture.pumpUntil([this] { return !m_fixture.messages.isEmpty(); }));
    QCOMPARE(m_fixture.messages, QStringList{"save tvwall task plans failed!"});
    QCOMPARE(TvWallConfigFixture::rows("taskPlan", "tvSN,screenID,week,task1view"), QStringList{"1|1|4|6"});
    QVERIFY(LogicMdlTest::commandLog(1016).isEmpty());

    TvWallConfigFixture::exec("drop trigger refuse");
    m_fixture.messages.clear();
    // The page must be able to save again after a failure, without the edit being repeated. Now
    // the new Monday joins the stored Thursday.
    m_page->saveButton()->click();
    QVERIFY(m_fixture.pumpUntil([this] { return !m_fixture.messages.isEmpty(); }));
    QCOMPARE(m_fixture.messages, QStringList{"save tvwall task plans successfully!"});
    QCOMPARE(TvWallConfigFixture::rows("taskPlan", "week,task1view"), (QStringList{"1|5", "4|6"}));
}

// The scene page asks the same master for the same screen's windows all the
// time: its answers must not start this page's save.
void tst_TvWallTaskPlan::layoutAnswersOfOthersAreLeftAlone()
{
    seedWall();
    choose("Lobby", "Left");
    editView(0, 1, "Doors");
    QObject other;
    int answered = 0;
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, &other, [&](void *p) {
        auto *n = static_cast<DEVICENOTICE *>(p);
        // Takes answers with this test's own tag; an answer to the page would carry another and
        // must not end the wait.
        if (n->nKind == 1015 && n->nParam0 == RequesterTags::tagFor(&other))
            ++answered;
    });
    LogicMdlTest::clearCommandLog();
    // The answer is written into this block, so it comes from the allocator meant for such blocks.
    // The test does not free it after handing it over.
    auto *layout = static_cast<DecoderScreenLayout *>(AllocKavoBlock(sizeof(DecoderScreenLayout)));
    QVERIFY(layout);
    std::memset(static_cast<void *>(layout), 0, sizeof *layout);
    // The same master, screen and wall number as in the page's own query. The requester's tag is
    // all that tells the two apart.
    CCommon::instance()->DecoderScreenPlay(2, layout, QStringLiteral("1"), QStringLiteral("30"),
                                           RequesterTags::tagFor(&other), 0);
    QVERIFY(m_fixture.pumpUntil([&] { return answered > 0; }));
    // The page reads answers before this test's receiver does.
    QVERIFY(!m_page->sendTimer()->isActive());
    QVERIFY(TvWallConfigFixture::rows("taskPlan", "id").isEmpty());
}

void tst_TvWallTaskPlan::rectanglesBecomeCellSpans_data()
{
    QTest::addColumn<QList<QRect>>("rectangles");
    QTest::addColumn<QList<QRect>>("spans");
    // Edges are given as left, top, right and bottom, and all of them belong to the rectangle. In
    // the spans the same numbers are cell indexes: r(0, 0, 1, 0) covers columns 0 and 1 of row 0.
    const auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr, b)); };
    QTest::newRow("2 x 2 cells") << QList<QRect>{r(0, 0, 4095, 4095), r(4096, 0, 8191, 4095), r(0, 4096, 4095, 8191),
                                                 r(4096, 4096, 8191, 8191)}
                                 << QList<QRect>{r(0, 0, 0, 0), r(1, 0, 1, 0), r(0, 1, 0, 1), r(1, 1, 1, 1)};
    QTest::newRow("top row joined") << QList<QRect>{r(0, 0, 8191, 4095), r(0, 4096, 4095, 8191),
                                                    r(4096, 4096, 8191, 8191)}
                                    << QList<QRect>{r(0, 0, 1, 0), r(0, 1, 0, 1), r(1, 1, 1, 1)};
    // The cell borders must be found from all the rectangles together. The big one, 0 to 5461,
    // does not show that a border lies at 2730; the two small ones do, and so the big one spans
    // cells 0 to 1 and not cell 0 alone.
    QTest::newRow("3 x 3 with a 2 x 2 screen")
        << QList<QRect>{r(0, 0, 5461, 5461), r(5462, 0, 8191, 2730), r(0, 5462, 2730, 8191)}
        << QList<QRect>{r(0, 0, 1, 1), r(2, 0, 2, 0), r(0, 2, 0, 2)};
    QTest::newRow("nothing") << QList<QRect>{} << QList<QRect>{};
}

// A screen covers exactly its cells: a span one cell too wide or too high
// would cover a neighbour.
void tst_TvWallTaskPlan::rectanglesBecomeCellSpans()
{
    QFETCH(QList<QRect>, rectangles);
    QFETCH(QList<QRect>, spans);
    seedWall();
    QList<QRect> got;
    m_page->convertRectangleToLayout(rectangles, got);
    QCOMPARE(got, spans);
}

namespace {
// Pixels of the rectangle, within the image and inside a frame of 3 pixels,
// that differ clearly from its most common colour: the text drawn there.
int inkIn(const QImage &image, const QRect &area)
{
    QHash<QRgb, int> counts;
    // Cut to the image first, since reading a pixel outside it is invalid, and then reduced by the
    // frame. If nothing remains, the loops do not run and the result is 0.
    const QRect inside = (area & image.rect()).adjusted(3, 3, -3, -3);
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++counts[image.pixel(x, y)];
    }
    QRgb background = 0;
    int most = -1;
    // The most frequent colour is taken as the background, so the count works for a highlighted
    // row as well as for a plain one.
    for (auto it = counts.cbegin(); it != counts.cend(); ++it) {
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    }
    int ink = 0;
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QRgb p = image.pixel(x, y);
            // A difference of more than 60 of the 256 grey levels counts as text; faint edge
            // pixels and text hardly visible on its background do not.
            if (qAbs(qGray(p) - qGray(background)) > 60)
                ++ink;
        }
    }
    return ink;
}
} // namespace

// The wall and screen choices show the chosen item, closed and in their open
// list, where the current row is highlighted and its text still readable.
void tst_TvWallTaskPlan::choicesShowTheirCurrentItem()
{
    seedWall();
    choose("Lobby", "Left");
    for (QComboBox *box : {m_page->wallBox(), m_page->screenBox()}) {
        const QImage closed = box->grab().toImage();
        // The 30 pixels at the right are left out, so that the arrow is not counted as text.
        QVERIFY2(inkIn(closed, QRect(4, 2, box->width() - 30, box->height() - 4)) > 20, qPrintable(box->currentText()));
        QTest::mouseClick(box, Qt::LeftButton);
        QAbstractItemView *list = box->view();
        QTRY_VERIFY(list->isVisible());
        const QImage open = list->viewport()->grab().toImage();
        const QRect row = list->visualRect(list->model()->index(box->currentIndex(), box->modelColumn()));
        // The chosen item is not the first row, so the list really shows the current one further
        // down.
        QVERIFY(row.top() > 0);
        QVERIFY2(inkIn(open, row) > 20, qPrintable(box->currentText()));
        QTest::keyClick(list, Qt::Key_Escape);
        QTRY_VERIFY(!list->isVisible());
    }
}

void tst_TvWallTaskPlan::weekSaveNeedsPlanConfiguration_data()
{
    QTest::addColumn<int>("rights");
    QTest::addColumn<bool>("whileAnswering");
    // 0x400 is the right that is tested. 0x401 contains it and 0x101 does not, so a page that
    // asked for just any right would be caught.
    QTest::newRow("with 0x400") << 0x401 << false;
    QTest::newRow("resources but no plan configuration") << 0x101 << false;
    QTest::newRow("taken while the decoder answers the layout query") << 0x101 << true;
}

// With the right taken away while the page is open, the week used to be
// replaced all the same; also when it went between the layout query and its
// answer, which stores and sends the week.
void tst_TvWallTaskPlan::weekSaveNeedsPlanConfiguration()
{
    QFETCH(int, rights);
    QFETCH(bool, whileAnswering);
    const bool granted = rights & 0x400;
    seedWall();
    choose("Lobby", "Left");
    editView(0, 1, "Doors");
    editTime(0, 2, QTime(8, 0));
    editTime(0, 3, QTime(9, 0));
    if (!whileAnswering) {
        // The right goes after the edits are made, while the page is open. The button must follow
        // it without the page being built again.
        CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), rights);
        QCOMPARE(m_page->saveButton()->isEnabled(), granted);
    }
    LogicMdlTest::clearCommandLog();
    QSignalSpy followUp(m_page->sendTimer(), &QTimer::timeout);
    // Calls the slot directly, as a click on the disabled button would do nothing and leave the
    // check inside the save untested.
    m_page->onSlotSaveFunc();
    QCOMPARE(LogicMdlTest::commandLog(1015).size(), granted || whileAnswering ? 1 : 0);
    if (whileAnswering) {
        // No events are handled between the save and this call, so the query is out but its answer
        // has not reached the page. That is the gap this row tests.
        CCommon::instance()->UpdateUserRight(QStringLiteral("admin"), rights);
        // Waits until the timer behind the answer has fired. Looking earlier would find nothing
        // stored or sent merely because the save had not got that far.
        QVERIFY(m_fixture.pumpUntil([&followUp] { return !followUp.isEmpty(); }));
        QVERIFY(LogicMdlTest::commandLog(1016).isEmpty());
        QVERIFY(TvWallConfigFixture::rows("taskPlan", "id").isEmpty());
    }
    QCOMPARE(m_fixture.messages.contains(QStringLiteral("Has no enough right!")), !granted);
    if (granted)
        QVERIFY(m_fixture.pumpUntil([] { return !LogicMdlTest::commandLog(1016).isEmpty(); }));
}

// The wall editor stores a screen as "virtualscreen_<n>": the Chinese
// client showed that in the screen box, its last letter 2 px from the
// arrow. The box names it as the page names screens, in the client's
// language, and the chosen text keeps clear of the arrow (read from a grab).
// A name of any other form is shown as stored.
void tst_TvWallTaskPlan::screensTheClientNamedReadAsThePageNamesThem_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QStringList>("shown");
    // "virtualscreen_x" has the stored form but no number, so it stays as it is, like "Hall". 12
    // checks that all digits are kept.
    QTest::newRow("English") << QStringLiteral("tavrex_en")
                             << QStringList{"Select", "Screen 1", "Screen 12", "virtualscreen_x", "Hall"};
    QTest::newRow("Chinese") << QStringLiteral("tavrex_zh_CN")
                             << QStringList{QStringLiteral("请选择"), QStringLiteral("屏幕1"), QStringLiteral("屏幕12"),
                                            "virtualscreen_x", "Hall"};
}

void tst_TvWallTaskPlan::screensTheClientNamedReadAsThePageNamesThem()
{
    QFETCH(QString, translation);
    QFETCH(QStringList, shown);
    QTranslator translator;
    QVERIFY(translator.load(translation, QCoreApplication::applicationDirPath() + QStringLiteral("/language")));
    // Installed before the page is built, so that its texts are made in the language under test.
    // The guard below is destroyed before the translator and takes it out in time.
    QCoreApplication::installTranslator(&translator);
    auto removeTranslator = qScopeGuard([&translator] { QCoreApplication::removeTranslator(&translator); });
    TvWallConfigFixture::exec("insert into tvwall values(1,'Lobby',4,2,2,1,'',30)");
    TvWallConfigFixture::exec("insert into virtualScreen values(1,'virtualscreen_1','1',1,0,0,4096,4096,'','')");
    TvWallConfigFixture::exec("insert into virtualScreen values(2,'virtualscreen_12','2',1,4096,0,8192,4096,'','')");
    TvWallConfigFixture::exec("insert into virtualScreen values(3,'virtualscreen_x','3',1,0,4096,4096,8192,'','')");
    TvWallConfigFixture::exec("insert into virtualScreen values(4,'Hall','4',1,4096,4096,8192,8192,'','')");
    TvWallManage::instance()->loadData();
    m_page = std::make_unique<TvWallTaskPlanWidget>();
    m_page->resize(1300, 760);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    m_page->refreshTvWallInfo();
    m_page->wallBox()->setCurrentIndex(1);
    QComboBox *box = m_page->screenBox();
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    QCOMPARE(texts, shown);
    // The stored screen is still the one chosen.
    box->setCurrentIndex(1);
    // What the box shows is for the eye; the id used for loading and saving must still be the
    // stored one.
    QCOMPARE(m_page->currentScreenId(), QStringLiteral("1"));

    // Each entry, chosen, ends at least 4 px before the box's drop-down,
    // where its arrow is drawn.
    QStyleOptionComboBox option;
    // initFrom() fills in the general state, such as palette and direction. What belongs to a
    // combo box, and the rectangle set in the loop, must be added by hand for the style to place
    // the arrow as it does in the real box.
    option.initFrom(box);
    option.editable = box->isEditable();
    option.frame = box->hasFrame();
    for (int i = 1; i < box->count(); ++i) {
        box->setCurrentIndex(i);
        QCoreApplication::processEvents();
        option.rect = box->rect();
        const QRect arrow = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
        // A format without palette or alpha, so that the pixel values can be compared directly.
        const QImage closed = box->grab().toImage().convertToFormat(QImage::Format_RGB32);
        // One pixel near the top, halfway across, where no text reaches, serves as the background
        // for the whole box.
        const QRgb ground = closed.pixel(box->width() / 2, 2);
        const auto inked = [&](int x) {
            for (int y = 3; y < closed.height() - 3; ++y) {
                if (qAbs(qGray(closed.pixel(x, y)) - qGray(ground)) > 60)
                    return true;
            }
            return false;
        };
        // A check of the measurement itself: if no arrow were found in the rectangle the style
        // names, the distance to it would mean nothing.
        bool arrowDrawn = false;
        for (int x = arrow.left(); x <= arrow.right(); ++x)
            arrowDrawn = arrowDrawn || inked(x);
        QVERIFY2(arrowDrawn, "the arrow is not drawn");
        int textRight = -1;
        // Starts at 3 to pass over the box's frame and ends before the drop-down, so the last hit
        // is the right edge of the text.
        for (int x = 3; x < arrow.left(); ++x) {
            if (inked(x))
                textRight = x;
        }
        QVERIFY2(textRight >= 0, qPrintable(box->currentText()));
        // Counts the free columns between the two: text ending at column 90 and a drop-down from
        // column 95 leave 95 - 90 - 1 = 4, which just passes.
        QVERIFY2(arrow.left() - textRight - 1 >= 4, qPrintable(QStringLiteral("\"%1\" ends %2 px from the drop-down")
                                                                   .arg(box->currentText())
                                                                   .arg(arrow.left() - textRight - 1)));
    }
}

// The class with Q_OBJECT is defined in a source file and not in a header, so its generated code
// has to be included here, after the class.
TAVREX_TEST_MAIN(tst_TvWallTaskPlan)
#include "tst_tvwalltaskplan.moc"
