// Cruise routes run by the client: editing a path's points in the route
// table and its dialogs, the cruise timer's go-tos in order with each
// point's dwell time, and what stops a cruise.

#include "PtzFixture.h"

#include "AddCruisePointWidget.h"
#include "CruisePathDBInfo.h"
#include "CruiseRouteTable.h"
#include "CruiseTimer.h"
#include "DeleteButton.h"
#include "IrRegularButton.h"
#include "LogicMdlCode.h"
#include "MessageBoxRecorder.h"
#include "ModifyCruisePoint.h"
#include "PointPatroWidget.h"
#include "PresetPointWidget.h"
#include "PtzBasicWidget.h"
#include "PtzOperateWidget.h"
#include "TestMain.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace {

struct Point
{
    QString preset;
    int seconds;
};

void setRoutePreset(PtzOperateWidget &panel, const QString &name)
{
    panel.presetBox()->presetList()->setEditText(name);
    QTest::mouseClick(panel.presetBox()->setButton(), Qt::LeftButton);
}

// Adds a point to the path on show through the table's add row and its dialog.
void addPoint(PointPatroWidget *box, const Point &p)
{
    CruiseRouteTable *table = box->routeTable();
    QTest::mouseClick(table->rowButton(table->rowCount() - 1)->button(), Qt::LeftButton);
    QCoreApplication::processEvents();
    AddCruisePointWidget *dialog = table->addPointDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->timeBox()->value(), 5);
    QCOMPARE(dialog->speedBox()->value(), 30);
    dialog->presetSelector()->setCurrentIndex(dialog->presetSelector()->findText(p.preset));
    dialog->timeBox()->setValue(p.seconds);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
}

// "key name time" of every point row, and the add row's key last.
QStringList rows(const CruiseRouteTable *table)
{
    QStringList out;
    for (int row = 0; row < table->rowCount(); ++row) {
        QStringList cells{table->item(row, 0)->data(Qt::UserRole).toString()};
        for (int column = 1; column < 3; ++column) {
            if (const QTableWidgetItem *cell = table->item(row, column))
                cells << cell->text();
        }
        out << cells.join(QLatin1Char(' '));
    }
    return out;
}

QStringList rowNumbers(const CruiseRouteTable *table)
{
    QStringList out;
    for (int row = 0; row + 1 < table->rowCount(); ++row)
        out << table->rowButton(row)->label()->text();
    return out;
}

QList<PRESETPOINTBIND> storedPoints(const QString &path, int way = 1)
{
    QList<PRESETPOINTBIND> points;
    PresetPointDatabase store;
    store.openDatabase();
    CruisePathDBInfo route;
    if (store.findCruisePath(route, path, PtzCamera, way))
        store.getCruisePointsOfPath(points, route.pathId);
    store.closeDatabase();
    return points;
}

void pressCell(QTableWidget *table, int row, int column)
{
    const QRect cell = table->visualItemRect(table->item(row, column));
    QTest::mouseClick(table->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
}

// Turns the camera right with the pad until it has turned by degrees.
void turnRight(PtzOperateWidget &panel, double degrees)
{
    auto *right = panel.pad()->findChild<IrRegularButton *>(QStringLiteral("ptz_right"));
    const double from = LogicMdlTest::ptzPosition(QStringLiteral("12"), 0).pan;
    PtzFixture::press(right);
    QTRY_VERIFY(LogicMdlTest::ptzPosition(QStringLiteral("12"), 0).pan > from + degrees);
    PtzFixture::release(right);
}

} // namespace

class tst_CruiseRoutes : public QObject
{
    Q_OBJECT
private slots:
    void init() { f.start(); }
    void cleanup() { f.stop(); }

    void routeEditing();
    void modifyingADwellTime();
    void cruiseVisitsThePointsInOrderAndRepeats();
    void storedDwellTimesOutsideTheirRangeAreBroughtInside();
    void closedVideoStopsOnlyThatChannelsCruise();
    void routeSurvivesARestart();
    void onePathOfAChannelCruisesAtATime();
    void followingAnotherChannelLeavesTheCruiseRunning();

private:
    // Presets A, B, C on way 1 and a route of them on path 1 with 5, 7, 9 s.
    void buildRoute(PtzOperateWidget &panel, int way = 1);

    PtzFixture f;
};

void tst_CruiseRoutes::buildRoute(PtzOperateWidget &panel, int way)
{
    panel.presetPointMsgSlot(PtzFixture::channelKey(way));
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")})
        setRoutePreset(panel, name);
    panel.presetPointMsgSlot(PtzFixture::channelKey(way));
    for (const Point &p : {Point{QStringLiteral("A"), 5}, Point{QStringLiteral("B"), 7}, Point{QStringLiteral("C"), 9}})
        addPoint(panel.cruiseBox(), p);
}

// The first point of a path creates its route; later points and other
// paths number their points over the whole table; a deleted point leaves the
// store and the rows renumber.
void tst_CruiseRoutes::routeEditing()
{
    PtzOperateWidget panel;
    buildRoute(panel);
    CruiseRouteTable *table = panel.cruiseBox()->routeTable();
    QCOMPARE(rows(table), (QStringList{QStringLiteral("000001000001 A 5"), QStringLiteral("000002000002 B 7"),
                                       QStringLiteral("000003000003 C 9"), QStringLiteral("000000000000")}));
    const QList<PRESETPOINTBIND> path1 = storedPoints(QStringLiteral("1"));
    QCOMPARE(path1.size(), 3);
    QCOMPARE(path1.at(1).myPresetPointId, 2);
    QCOMPARE(path1.at(1).myTime, 7);
    QCOMPARE(path1.at(1).mySpeed, 30);
    CruisePathDBInfo route;
    {
        PresetPointDatabase store;
        store.openDatabase();
        QVERIFY(store.findCruisePath(route, QStringLiteral("1"), PtzCamera, 1));
        QCOMPARE(store.maxCruisePathId(), 1);
        store.closeDatabase();
    }
    QCOMPARE(route.pathId, 1);
    QCOMPARE(route.channelId, PtzFixture::channelKey(1));

    panel.cruiseBox()->pathSelector()->setCurrentIndex(3);
    QCOMPARE(rows(table), QStringList{QStringLiteral("000000000000")});
    addPoint(panel.cruiseBox(), {QStringLiteral("C"), 12});
    addPoint(panel.cruiseBox(), {QStringLiteral("C"), 20});
    QCOMPARE(rows(table), (QStringList{QStringLiteral("000004000003 C 12"), QStringLiteral("000005000003 C 20"),
                                       QStringLiteral("000000000000")}));
    QCOMPARE(storedPoints(QStringLiteral("4")).first().myPath, 2);

    panel.cruiseBox()->pathSelector()->setCurrentIndex(0);
    QTest::mouseClick(table->rowButton(1)->button(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QCOMPARE(rows(table), (QStringList{QStringLiteral("000001000001 A 5"), QStringLiteral("000003000003 C 9"),
                                       QStringLiteral("000000000000")}));
    QCOMPARE(rowNumbers(table), (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    QCOMPARE(storedPoints(QStringLiteral("1")).size(), 2);

    // A channel without presets has nothing to add.
    panel.presetPointMsgSlot(PtzFixture::channelKey(3));
    MessageBoxRecorder answers;
    QTest::mouseClick(table->rowButton(0)->button(), Qt::LeftButton);
    QCoreApplication::processEvents();
    QTest::mouseClick(table->addPointDialog()->saveButton(), Qt::LeftButton);
    QCOMPARE(answers.texts, QStringList{QStringLiteral("The presetpoint is empty!")});
    QVERIFY(table->addPointDialog()->isVisible());
    QTest::mouseClick(table->addPointDialog()->cancelButton(), Qt::LeftButton);
    QVERIFY(storedPoints(QStringLiteral("1"), 3).isEmpty());
}

// The modify button asks for a pressed point, shows its stored time, and a
// saved time reaches the store and the table.
void tst_CruiseRoutes::modifyingADwellTime()
{
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    PointPatroWidget *box = panel.cruiseBox();
    MessageBoxRecorder answers;
    QTest::mouseClick(box->modifyButton(), Qt::LeftButton);
    buildRoute(panel);
    QTest::mouseClick(box->modifyButton(), Qt::LeftButton);
    QCOMPARE(answers.texts, (QStringList{QStringLiteral("This path does not add any preset points!"),
                                         QStringLiteral("Please select a Preset point first!")}));
    QCOMPARE(answers.titles, (QStringList{QStringLiteral("Preset point blank"), QStringLiteral("Preset point blank")}));

    CruiseRouteTable *table = box->routeTable();
    pressCell(table, 2, 1);
    QCOMPARE(table->getCurBindId(), 3);
    QTest::mouseClick(box->modifyButton(), Qt::LeftButton);
    ModifyCruisePoint *dialog = box->modifyDialog();
    QVERIFY(dialog->isVisible());
    QCOMPARE(dialog->nameField()->text(), QStringLiteral("C"));
    QVERIFY(!dialog->nameField()->isEnabled());
    QCOMPARE(dialog->time(), 9);
    dialog->timeBox()->setValue(15);
    QTest::mouseClick(dialog->saveButton(), Qt::LeftButton);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(table->item(2, 2)->text(), QStringLiteral("15"));
    QCOMPARE(storedPoints(QStringLiteral("1")).at(2).myTime, 15);
    QCOMPARE(storedPoints(QStringLiteral("1")).at(2).name, QStringLiteral("C"));

    // Cancel drops what was typed; the next opening reads the store again.
    QTest::mouseClick(box->modifyButton(), Qt::LeftButton);
    dialog->timeBox()->setValue(40);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QCOMPARE(dialog->time(), 5);
    QTest::mouseClick(box->modifyButton(), Qt::LeftButton);
    QCOMPARE(dialog->time(), 15);
    QTest::mouseClick(dialog->cancelButton(), Qt::LeftButton);
    QCOMPARE(answers.texts.size(), 2);
}

// Three points with their dwell times: the first go-to a second after the
// start, then each point after the dwell time of the one before, over and
// over; the stand-in camera goes to each preset's place.
void tst_CruiseRoutes::cruiseVisitsThePointsInOrderAndRepeats()
{
    const int handle = f.play(1);
    QVERIFY(handle);
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    setRoutePreset(panel, QStringLiteral("A"));
    turnRight(panel, 20);
    setRoutePreset(panel, QStringLiteral("B"));
    turnRight(panel, 20);
    setRoutePreset(panel, QStringLiteral("C"));
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    for (const Point &p : {Point{QStringLiteral("A"), 5}, Point{QStringLiteral("B"), 7}, Point{QStringLiteral("C"), 9}})
        addPoint(panel.cruiseBox(), p);
    f.core.seen.clear();

    PointPatroWidget *box = panel.cruiseBox();
    const int key = PtzFixture::channelKey(1);
    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    CruiseTimer *timer = box->cruiseTimer(key);
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 1000);
    QCOMPARE(timer->channelKey(), key);
    QCOMPARE(box->startButton()->toolTip(), QStringLiteral("Stop cruising"));
    QCOMPARE(box->runningPath(key), 1);
    // The ticks come from here on.
    timer->stop();

    const QList<int> numbers{1, 2, 3, 1, 2, 3, 1};
    const QList<int> dwell{5000, 7000, 9000, 5000, 7000, 9000, 5000};
    for (int i = 0; i < numbers.size(); ++i) {
        timer->timeoutSlot();
        QCOMPARE(timer->interval(), dwell.at(i));
        const QList<Kavo_Proto_t> sent = PtzFixture::sent(LM_PTZ_PRESET);
        QCOMPARE(sent.size(), i + 1);
        QCOMPARE(PtzFixture::sentArgs(LM_PTZ_PRESET).last(), QStringLiteral("21/0/%1/0").arg(numbers.at(i)));
        QCOMPARE(QString::fromUtf8(sent.last().szText2), QString(QChar('A' + numbers.at(i) - 1)));
        QTRY_VERIFY(LogicMdlTest::pictureLines(handle).contains(QStringLiteral("Preset %1").arg(numbers.at(i))));
    }
    QVERIFY(PtzFixture::sent(LM_PTZ_CONTROL).size() == 0);
}

// Dwell times are read back from the store when a cruise starts: one the
// store holds outside 5 to 99 s (0 would flood the camera with go-tos) is
// brought to the nearest end of the range.
void tst_CruiseRoutes::storedDwellTimesOutsideTheirRangeAreBroughtInside()
{
    QVERIFY(f.play(1));
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    setRoutePreset(panel, QStringLiteral("A"));
    setRoutePreset(panel, QStringLiteral("B"));
    setRoutePreset(panel, QStringLiteral("C"));
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    for (const Point &p : {Point{QStringLiteral("A"), 5}, Point{QStringLiteral("B"), 7}, Point{QStringLiteral("C"), 9}})
        addPoint(panel.cruiseBox(), p);
    const QList<PRESETPOINTBIND> points = storedPoints(QStringLiteral("1"));
    QCOMPARE(points.size(), 3);
    {
        PresetPointDatabase store;
        store.openDatabase();
        const int stored[] = {0, 150, -3};
        for (int i = 0; i < 3; ++i) {
            PRESETPOINTBIND p = points.at(i);
            p.myTime = stored[i];
            store.updatePresetPointBind(p.presetPointId, p);
        }
        store.closeDatabase();
    }
    PointPatroWidget *box = panel.cruiseBox();
    const int key = PtzFixture::channelKey(1);
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    CruiseTimer *timer = box->cruiseTimer(key);
    QVERIFY(timer);
    timer->stop();
    for (int expected : {5000, 99000, 5000, 5000}) {
        timer->timeoutSlot();
        QCOMPARE(timer->interval(), expected);
    }
}

// A 203 of a cruising channel stops its cruise at once; other channels cruise
// on, and the stopped path can start again straight away.
void tst_CruiseRoutes::closedVideoStopsOnlyThatChannelsCruise()
{
    const int way1 = f.play(1);
    const int way2 = f.play(2);
    QVERIFY(way1 && way2);
    PtzOperateWidget panel;
    buildRoute(panel, 1);
    buildRoute(panel, 2);
    PointPatroWidget *box = panel.cruiseBox();
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    panel.presetPointMsgSlot(PtzFixture::channelKey(2));
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    CruiseTimer *timer1 = box->cruiseTimer(PtzFixture::channelKey(1));
    CruiseTimer *timer2 = box->cruiseTimer(PtzFixture::channelKey(2));
    QVERIFY(timer1 && timer2 && timer1 != timer2);

    QVERIFY(f.stopPlay(way2, 2));
    QVERIFY(!timer2->isActive());
    QCOMPARE(box->runningMark(PtzFixture::channelKey(2), 1), 0);
    QCOMPARE(box->runningPath(PtzFixture::channelKey(2)), 0);
    QCOMPARE(box->startButton()->toolTip(), QStringLiteral("Start cruising"));
    QVERIFY(timer1->isActive());
    QCOMPARE(box->runningMark(PtzFixture::channelKey(1), 1), 1);

    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    QCOMPARE(box->cruiseTimer(PtzFixture::channelKey(2)), timer2);
    QVERIFY(timer2->isActive());
    QCOMPARE(timer2->interval(), 1000);
    QCOMPARE(box->runningMark(PtzFixture::channelKey(2), 1), 1);
}

// Routes live in the store: a panel made after the last one was closed (and
// the preset cache read again, as at start-up) shows the route and cruises it.
void tst_CruiseRoutes::routeSurvivesARestart()
{
    {
        PtzOperateWidget panel;
        buildRoute(panel);
        QTest::mouseClick(panel.cruiseBox()->startButton(), Qt::LeftButton);
    }
    // What a start of the program reads again.
    CCommon::instance()->ReloadPresetPoints();

    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    PointPatroWidget *box = panel.cruiseBox();
    QCOMPARE(rows(box->routeTable()),
             (QStringList{QStringLiteral("000001000001 A 5"), QStringLiteral("000002000002 B 7"),
                          QStringLiteral("000003000003 C 9"), QStringLiteral("000000000000")}));
    QCOMPARE(box->startButton()->toolTip(), QStringLiteral("Start cruising"));
    LogicMdlTest::clearCommandLog();
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    CruiseTimer *timer = box->cruiseTimer(PtzFixture::channelKey(1));
    QVERIFY(timer && timer->isActive());
    timer->stop();
    for (int i = 0; i < 4; ++i)
        timer->timeoutSlot();
    QCOMPARE(PtzFixture::sentArgs(LM_PTZ_PRESET),
             (QStringList{QStringLiteral("21/0/1/0"), QStringLiteral("21/0/2/0"), QStringLiteral("21/0/3/0"),
                          QStringLiteral("21/0/1/0")}));
}

// One path of a channel at a time; a path without points does not start; the
// path on show cannot be edited while it cruises; stopping and starting again
// reuses the channel's timer.
void tst_CruiseRoutes::onePathOfAChannelCruisesAtATime()
{
    PtzOperateWidget panel;
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    for (const QString &name : {QStringLiteral("A"), QStringLiteral("B")})
        setRoutePreset(panel, name);
    PointPatroWidget *box = panel.cruiseBox();
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    for (int index : {4, 2}) {
        box->pathSelector()->setCurrentIndex(index);
        addPoint(box, {QStringLiteral("A"), 5});
        addPoint(box, {QStringLiteral("B"), 6});
    }
    const int key = PtzFixture::channelKey(1);
    MessageBoxRecorder answers;

    box->pathSelector()->setCurrentIndex(1);
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    QCOMPARE(answers.texts.takeLast(), QStringLiteral("This path does not add any preset points!"));
    QCOMPARE(answers.titles.takeLast(), QStringLiteral("Preset point blank"));
    QVERIFY(!box->cruiseTimer(key));

    box->pathSelector()->setCurrentIndex(4);
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    CruiseTimer *timer = box->cruiseTimer(key);
    QVERIFY(timer && timer->isActive());
    CruiseRouteTable *table = box->routeTable();
    QTest::mouseClick(table->rowButton(table->rowCount() - 1)->button(), Qt::LeftButton);
    QTest::mouseClick(table->rowButton(0)->button(), Qt::LeftButton);
    QCoreApplication::processEvents();
    pressCell(table, 0, 1);
    QTest::mouseClick(box->modifyButton(), Qt::LeftButton);
    QCOMPARE(answers.texts, (QStringList{QStringLiteral("The path5 is cruising!"), QStringLiteral("The path5 is cruising!"),
                                         QStringLiteral("The path 5 is cruising!")}));
    QVERIFY(!table->addPointDialog()->isVisible());
    QVERIFY(!box->modifyDialog()->isVisible());
    QCOMPARE(storedPoints(QStringLiteral("5")).size(), 2);
    answers.texts.clear();

    box->pathSelector()->setCurrentIndex(2);
    QCOMPARE(box->startButton()->toolTip(), QStringLiteral("Start cruising"));
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    QCOMPARE(answers.texts, QStringList{QStringLiteral("The path 5 is cruising!")});
    QCOMPARE(box->runningMark(key, 3), 0);
    QCOMPARE(box->runningPath(key), 5);

    box->pathSelector()->setCurrentIndex(4);
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    QVERIFY(!timer->isActive());
    QCOMPARE(box->runningPath(key), 0);
    QCOMPARE(box->startButton()->toolTip(), QStringLiteral("Start cruising"));
    box->pathSelector()->setCurrentIndex(2);
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    QCOMPARE(box->cruiseTimer(key), timer);
    QCOMPARE(timer->interval(), 1000);
    QCOMPARE(box->runningPath(key), 3);
}

// Another window selected while a channel cruises: that cruise goes on, the
// button shows the new channel's path, and comes back to "stop" with it.
void tst_CruiseRoutes::followingAnotherChannelLeavesTheCruiseRunning()
{
    PtzOperateWidget panel;
    buildRoute(panel);
    PointPatroWidget *box = panel.cruiseBox();
    QTest::mouseClick(box->startButton(), Qt::LeftButton);
    panel.presetPointMsgSlot(PtzFixture::channelKey(2));
    QCOMPARE(box->startButton()->toolTip(), QStringLiteral("Start cruising"));
    QVERIFY(box->cruiseTimer(PtzFixture::channelKey(1))->isActive());
    panel.presetPointMsgSlot(0);
    QVERIFY(box->cruiseTimer(PtzFixture::channelKey(1))->isActive());
    panel.presetPointMsgSlot(PtzFixture::channelKey(1));
    QCOMPARE(box->startButton()->toolTip(), QStringLiteral("Stop cruising"));

    // A panel that never followed a channel has nothing to start.
    MessageBoxRecorder answers;
    PtzOperateWidget fresh;
    QTest::mouseClick(fresh.cruiseBox()->startButton(), Qt::LeftButton);
    QVERIFY(answers.texts.isEmpty());
    QVERIFY(!fresh.cruiseBox()->cruiseTimer(0));
    QCOMPARE(fresh.cruiseBox()->startButton()->toolTip(), QStringLiteral("Start cruising"));
}

TAVREX_TEST_MAIN(tst_CruiseRoutes)
#include "tst_cruiseroutes.moc"
