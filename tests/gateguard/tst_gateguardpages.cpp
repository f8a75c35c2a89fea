/*
 * Drives a real gate guard window with mouse clicks and key strokes against simulated terminals,
 * then reads the outcome from the widgets, the terminals' call log and the picture files on disk.
 * The fixture starts the surroundings before a test and stops them after it, while the test opens
 * the window itself, once the persons or rights it depends on are in place. On the live page an
 * event goes from a fired pass through the service to a new table row and the side panel, so those
 * checks wait. On the query page a device, a type and a time range lead to a paged table within
 * the click, so those checks follow at once. The row counter, the call log and the answer delays
 * are shared by the whole process, which is why tests compare differences, clear the log or put
 * values back.
 */
#include "CPicLabel.h"
#include "DeviceTree.h"
#include "GateGuardQuery.h"
#include "GateGuardRealtime.h"
#include "GateGuardWidget.h"
#include "PageBar.h"
#include "GatePagesFixture.h"
#include "GateSearchRightWidget.h"
#include "LayoutPushButton.h"
#include "MessageBoxRecorder.h"
#include "MyPushButton.h"
#include "OutsidePicture.h"
#include "OutsidePictures.h"
#include "PicturesLoading.h"
#include "PushButton.h"
#include "QueryDetail.h"
#include "QueryTable.h"
#include "RealtimeLeftShow.h"
#include "RealtimeTable.h"
#include "SearchCondLeftWidget.h"
#include "TabPushButton.h"
#include "TabWidget.h"
#include "TreeProbe.h"
#include "TestMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QDateTimeEdit>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QTimer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

using F = GatePagesFixture;

// A cell without an item gives an empty string instead of being skipped, so the list has one entry
// per column and can be compared with a full expected row. Callers that care about some columns
// cut the list: mid(3) leaves type, name and number.
QStringList rowTexts(const QTableWidget *table, int row, int columns = 6)
{
    QStringList out;
    for (int c = 0; c < columns; ++c) {
        const QTableWidgetItem *item = table->item(row, c);
        out << (item ? item->text() : QString());
    }
    return out;
}

// The whole event travels with its row, stored in the item of column 0. The row must exist and
// have that item, as nothing here checks for null.
GateGuardAlarm rowAlarm(const RealtimeTable *table, int row)
{
    return table->item(row, 0)->data(RealtimeTable::kAlarmRole).value<GateGuardAlarm>();
}

// personId is a fixed char array holding UTF-8, read up to its terminating zero. It tells
// strangers apart, whose name and number cells are blank.
QString personOf(const RealtimeTable *table, int row)
{
    return QString::fromUtf8(rowAlarm(table, row).personId);
}

// Takes milliseconds and formats them in local time, so expected texts hold in whatever time zone
// the tests run. GateGuardAlarm::time counts seconds instead: 1700000000000 here is 1700000000
// there. Parts of a second are dropped, so records a few milliseconds apart show the same text.
QString timeText(qint64 ms)
{
    return QDateTime::fromMSecsSinceEpoch(ms).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

using Setup = std::function<void(SearchCondLeftWidget *)>;

} // namespace

// Lets QtTest store a std::function in a data column and fetch it again. It has to stand at global
// scope, outside the unnamed namespace, and before the first addColumn<Setup>.
Q_DECLARE_METATYPE(Setup)

class tst_GateGuardPages : public QObject
{
    Q_OBJECT
private slots:
    // QtTest calls init() and cleanup() around each test function, and for a data-driven one
    // around each row, so a row starts with a fresh fixture and no window.
    void init();
    void cleanup();

    void passPicturesAreDecodedAtTheSizeShown_data();
    void passPicturesAreDecodedAtTheSizeShown();
    void tickedTerminalReportsUntickedDoesNot_data();
    void tickedTerminalReportsUntickedDoesNot();
    void listeningFollowsTheTicks();
    void droppedTerminalComesBackListening();
    void tableKeepsTheNewestRows();
    void pickedRowHoldsThePanel();
    void slowTerminalDoesNotHoldTheWindow();
    void queryPagesAStrangerHistory();
    void queryDetailShowsThreeFaces();
    void queryRefusals_data();
    void queryRefusals();
    void byConditionTakesTheFirstMatch();
    void deletedDeviceEmptiesTheResults();
    void queryTabMadeWhenFirstShown();
    void pageFieldsOnEnter_data();
    void pageFieldsOnEnter();
    void nameFieldDropsFullWidthMarks_data();
    void nameFieldDropsFullWidthMarks();
    void withoutTheRightNothingIsDone();
    void titleBarFollowsDragout();

private:
    void openWindow();
    // These shortcuts go through m_window on each call and need openWindow() first. Several tests
    // call conditions() before the query tab has been shown, so queryPage() must have a page to
    // give by then; queryTabMadeWhenFirstShown therefore keeps away from it until the tab is
    // clicked.
    RealtimeTable *table() const { return m_window->realtimePage()->table(); }
    RealtimeLeftShow *panel() const { return m_window->realtimePage()->leftShow(); }
    SearchCondLeftWidget *conditions() const { return m_window->queryPage()->conditionPane(); }
    GateSearchRightWidget *results() const { return m_window->queryPage()->resultPane(); }
    void tick(const QString &name);
    // Fires the events and waits until the table has grown by expected rows
    // and every event has been through the service.
    void fireAndWait(const std::function<void()> &fire, int expected);
    void chooseQueryDevice(const QString &name);
    void search(int type);
    QString status() const { return results()->pageBar()->infoLabel()->text(); }

    F m_f;
    // Declared after m_f, so it would also be destroyed before it, the same order cleanup()
    // follows.
    std::unique_ptr<GateGuardWidget> m_window;
};

void tst_GateGuardPages::init()
{
    m_f.start();
}

void tst_GateGuardPages::cleanup()
{
    // The window goes before the fixture stops, so no page is left to react while the devices and
    // terminals under it are taken down.
    m_window.reset();
    m_f.stop();
}

// Kept out of init() because some tests must add persons or change the logged-in user before the
// window exists.
void tst_GateGuardPages::openWindow()
{
    m_window = std::make_unique<GateGuardWidget>();
    // A fixed size gives the layout checks known numbers, such as the close button's right edge in
    // titleBarFollowsDragout.
    m_window->resize(1280, 800);
    m_window->show();
    // Mouse clicks are aimed at positions inside widgets, which are settled only once the window
    // is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

// Clicks the check box, so it toggles: a second call for the same terminal unticks it, which
// listeningFollowsTheTicks relies on. The name must be in the live page's tree.
void tst_GateGuardPages::tick(const QString &name)
{
    DeviceTree *tree = m_window->realtimePage()->tree();
    const TreeProbe::Row item = TreeProbe::findItem(tree, name);
    QVERIFY(item);
    TreeProbe::clickCheck(tree, item);
}

void tst_GateGuardPages::fireAndWait(const std::function<void()> &fire, int expected)
{
    // The counter runs on for the life of the process, across windows and tests, so it is read
    // before firing and only its growth is compared.
    const int shown = RealtimeTable::rowCounter();
    fire();
    // Waiting for the service first matters when fewer rows are expected than events fired. With
    // two events and one expected row, the counter could match while the second event is still on
    // its way, and a wrong extra row would go unseen. The retry after it covers the step from the
    // service to the table.
    QVERIFY(FerolaTest::waitForEvents(10000));
    QTRY_COMPARE_WITH_TIMEOUT(RealtimeTable::rowCounter(), shown + expected, 10000);
}

// Selects by clicking the middle of the row, where tick() hits the check box. The query tab has to
// be the current one, or the tree has no place on screen to click.
void tst_GateGuardPages::chooseQueryDevice(const QString &name)
{
    DeviceTree *tree = conditions()->tree();
    const TreeProbe::Row item = TreeProbe::findItem(tree, name);
    QVERIFY(item);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, TreeProbe::centreOf(tree, item));
}

// The search is over when the click returns, so callers read the table and the status line
// straight away. A search that ends in a message needs a MessageBoxRecorder alive around it.
void tst_GateGuardPages::search(int type)
{
    conditions()->typeBox()->setCurrentIndex(type);
    QTest::mouseClick(conditions()->searchButton(), Qt::LeftButton);
}

// A pass picture is kept no larger than the panel shows it; one declaring
// more pixels than allowed, cut short, or whose scans never end shows the
// placeholder.
void tst_GateGuardPages::passPicturesAreDecodedAtTheSizeShown_data()
{
    // A false in "shown" means the placeholder must appear. The two size rows bracket the limit:
    // 8000 x 8000 is 64 million pixels and is accepted, 12000 x 12000 is 144 million and is
    // refused.
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("shown");
    QTest::newRow("1600 x 1200") << OutsidePictures::jpeg(QSize(1600, 1200)) << true;
    QTest::newRow("declares 12000 x 12000") << OutsidePictures::jpegDeclaring(QSize(12000, 12000)) << false;
    QTest::newRow("cut to a third") << OutsidePictures::cutJpeg() << false;
    QTest::newRow("last scan repeated 400 times") << OutsidePictures::repeatedScansJpeg() << false;
    QTest::newRow("progressive 8000 x 8000") << OutsidePictures::progressiveJpeg(QSize(8000, 8000)) << true;
}

void tst_GateGuardPages::passPicturesAreDecodedAtTheSizeShown()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, shown);
    openWindow();
    const QString path = QDir::current().absoluteFilePath(QStringLiteral("pass.jpg"));
    QVERIFY(OutsidePictures::write(path, bytes));
    GateGuardAlarm alarm;
    alarm.picturePath = path;
    // Seconds, not the milliseconds that F::fire() takes.
    alarm.time = 1700000000;
    QElapsedTimer clock;
    clock.start();
    // The timer covers just this call: it must hand the decoding on and return, whatever the file
    // holds.
    panel()->showAlarm(F::kGateA, alarm, RealtimeLeftShow::LiveEvent);
    // Loose, for a loaded machine: the picture is read on a worker.
    QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
    CPicLabel *picture = panel()->eventPicture();
    // Passes come at the terminals' pace: their pictures decode on a worker.
    QTRY_VERIFY_WITH_TIMEOUT(!picturesLoading(picture), 20000);
    // The label's path tells the outcomes apart: it is empty when the placeholder is shown and set
    // when the file's own picture is.
    QCOMPARE(picture->picturePath().isEmpty(), !shown);
    // The size bound holds for the placeholder as well as for a decoded picture. For the 8000 x
    // 8000 row it shows that the label does not hold on to the full bitmap.
    const QSize kept = picture->pictureSize();
    QVERIFY2(kept.width() <= picture->width() && kept.height() <= picture->height(),
             qPrintable(QStringLiteral("kept at %1 x %2").arg(kept.width()).arg(kept.height())));
    // A null picture of size 0 x 0 would pass the bound above, so this makes sure that something
    // is there to show, even for a refused file.
    QVERIFY(!kept.isEmpty());
}

// Only a terminal ticked in the tree reports; its event goes on top with its
// pictures in the panel, a stranger's without a face or a name.
void tst_GateGuardPages::tickedTerminalReportsUntickedDoesNot_data()
{
    // "known" decides whether the person is one stored on the terminal. Lack of permission does
    // not make somebody a stranger: face_1 still brings name, number and face, and only face_2
    // leaves them blank.
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("typeText");
    QTest::addColumn<bool>("known");
    QTest::newRow("identified") << "face_0" << "Face Ident" << true;
    QTest::newRow("no permission") << "face_1" << "Face Ident(no permission)" << true;
    QTest::newRow("card") << "card_0" << "By card" << true;
    QTest::newRow("stranger") << "face_2" << "Stranger" << false;
}

void tst_GateGuardPages::tickedTerminalReportsUntickedDoesNot()
{
    QFETCH(QString, type);
    QFETCH(QString, typeText);
    QFETCH(bool, known);
    // Both persons are stored before the window opens and before any event, so the service can
    // find them when the pass arrives.
    const QString li = F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("123"));
    const QString wang = F::addPerson(F::kGateB, QStringLiteral("Wang"), QStringLiteral("456"));
    openWindow();
    tick(QStringLiteral("Gate A"));
    const qint64 when = 1700000000000;
    fireAndWait([&] {
        // The unticked terminal fires first and with a person of its own. If its event got
        // through, the counter would grow by two, and the single row expected below would not
        // hold.
        QVERIFY(F::fire(F::kGateB, known ? wang : QStringLiteral("x"), type, when - 1000));
        QVERIFY(F::fire(F::kGateA, known ? li : QStringLiteral("stranger-7"), type, when));
    }, 1);
    QCOMPARE(table()->rowCount(), 1);
    // The first cell is the running number since the program started, not the row's position, so
    // it is taken from the counter instead of being written as 1.
    QCOMPARE(rowTexts(table(), 0),
             (QStringList{QString::number(RealtimeTable::rowCounter()), timeText(when), QStringLiteral("Gate A"),
                          typeText, known ? QStringLiteral("Li") : QString(), known ? QStringLiteral("123") : QString()}));
    QCOMPARE(panel()->deviceText(), QStringLiteral("Gate A"));
    QCOMPARE(panel()->timeText(), timeText(when));
    QCOMPARE(panel()->nameText(), known ? QStringLiteral("Li") : QString());
    QCOMPARE(panel()->icNumberText(), known ? QStringLiteral("123") : QString());
    // Loading the file proves that the path leads to a readable picture and is not merely set.
    QVERIFY(!QImage(panel()->eventPicture()->picturePath()).isNull());
    QCOMPARE(panel()->facePicture()->picturePath().isEmpty(), !known);
    if (known) {
        // The face file must match the terminal's stored JPEG byte for byte, so it is written as
        // received and not encoded again.
        const FerolaTest::Face face = FerolaTest::terminal(F::addressOf(F::kGateA), 8090).faces.first();
        QFile file(panel()->facePicture()->picturePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), face.jpeg);
    }
}

// Every tick change listens again to the ticked terminals and stops those no
// longer ticked, once.
void tst_GateGuardPages::listeningFollowsTheTicks()
{
    openWindow();
    // Handles are read from the logged-in devices and not fixed in the test, because the log lines
    // name terminals by handle.
    const qint64 a = CGateGuardManager::instance()->GetDevbyID(F::kGateA).handle;
    const qint64 b = CGateGuardManager::instance()->GetDevbyID(F::kGateB).handle;
    // Keeps the first two words of a log line, the function and the handle, and clears the log
    // afterwards. Each comparison therefore sees only what the latest tick caused.
    auto listenCalls = [] {
        QStringList out;
        for (const QString &line : FerolaTest::callLog()) {
            if (line.contains(QLatin1String("Listen")))
                out << line.section(QLatin1Char(' '), 0, 1);
        }
        FerolaTest::clearCallLog();
        return out;
    };
    FerolaTest::clearCallLog();
    tick(QStringLiteral("Gate A"));
    QCOMPARE(listenCalls(), QStringList{QStringLiteral("KPX_StartListen %1").arg(a)});
    tick(QStringLiteral("Gate B"));
    // Gate A was listening already and is started again, because a change goes through all ticked
    // terminals. The order of the list counts too: starts come first, in tick order.
    QCOMPARE(listenCalls(), (QStringList{QStringLiteral("KPX_StartListen %1").arg(a),
                                         QStringLiteral("KPX_StartListen %1").arg(b)}));
    tick(QStringLiteral("Gate A"));
    // Unticking A restarts B before it stops A, and A is stopped a single time.
    QCOMPARE(listenCalls(), (QStringList{QStringLiteral("KPX_StartListen %1").arg(b),
                                         QStringLiteral("KPX_StopListen %1").arg(a)}));
    QCOMPARE(FerolaTest::listeningHandles(), QList<qint64>{b});
}

// A terminal that drops out shows offline and keeps its tick; when it is
// logged in again its events come back without the operator doing anything.
void tst_GateGuardPages::droppedTerminalComesBackListening()
{
    openWindow();
    tick(QStringLiteral("Gate A"));
    // One event before the break shows that listening worked, so the silence that follows is due
    // to the lost connection.
    fireAndWait([] { QVERIFY(F::fire(F::kGateA, QStringLiteral("s1"), QStringLiteral("face_2"))); }, 1);

    QVERIFY(FerolaTest::disconnectTerminal(F::addressOf(F::kGateA), 8090));
    QVERIFY(FerolaTest::waitForCallbacks(5000));
    // The terminal's callback has run by now, but the device's state changes through the event
    // loop, so events are pumped until it shows offline.
    QVERIFY(F::pumpUntil([] { return !F::online(F::kGateA); }));
    DeviceTree *tree = m_window->realtimePage()->tree();
    const TreeProbe::Row item = TreeProbe::findItem(tree, QStringLiteral("Gate A"));
    QCOMPARE(item->checkState(0), Qt::Checked);
    // The page still counts the terminal among those it listens to while it is offline. That
    // memory is what allows listening to resume after a login.
    QCOMPARE(m_window->realtimePage()->listenedDevices().size(), 1);
    // The delivered count is taken before firing and must stay the same: a pass during the outage
    // is lost, not held back for later.
    const int delivered = FerolaTest::eventsDelivered();
    QVERIFY(F::fire(F::kGateA, QStringLiteral("s2"), QStringLiteral("face_2")));
    QVERIFY(FerolaTest::waitForEvents(5000));
    QCOMPARE(FerolaTest::eventsDelivered(), delivered);

    QVERIFY(FerolaTest::reconnectTerminal(F::addressOf(F::kGateA), 8090));
    // The connection coming back is not enough; the terminal has to be logged in before it can be
    // listened to.
    QVERIFY(F::loginAll());
    QVERIFY(F::online(F::kGateA));
    // The handle is looked up again after the login instead of being kept from before the break.
    // The retry allows for listening to start some time after loginAll() returns.
    QTRY_COMPARE(FerolaTest::listeningHandles(), QList<qint64>{CGateGuardManager::instance()->GetDevbyID(F::kGateA).handle});
    QCOMPARE(TreeProbe::findItem(tree, QStringLiteral("Gate A"))->checkState(0), Qt::Checked);
    fireAndWait([] { QVERIFY(F::fire(F::kGateA, QStringLiteral("s3"), QStringLiteral("face_2"))); }, 1);
    QCOMPARE(personOf(table(), 0), QStringLiteral("s3"));
}

// The table keeps the 200 newest events, numbered on from the start of the
// program; the row that falls out stops being the current one.
void tst_GateGuardPages::tableKeepsTheNewestRows()
{
    openWindow();
    tick(QStringLiteral("Gate A"));
    // The ids s0 to s199 mark the order of firing, so a row's person tells which event it holds.
    QStringList ids;
    for (int i = 0; i < 200; ++i)
        ids << QStringLiteral("s%1").arg(i);
    fireAndWait([&] {
        QVERIFY(FerolaTest::startEventStream(F::addressOf(F::kGateA), 8090, 2000, 200,
                                             FerolaTest::PassEvent(), ids));
    }, 200);
    // With 200 rows the oldest event, s0, sits in the last row, 199. It is made current because
    // the five events below push it out.
    table()->setCurrentCell(199, 2);
    QCOMPARE(personOf(table(), 199), QStringLiteral("s0"));
    fireAndWait([&] {
        for (int i = 200; i < 205; ++i)
            QVERIFY(F::fire(F::kGateA, QStringLiteral("s%1").arg(i), QStringLiteral("face_2")));
    }, 5);
    QCOMPARE(table()->rowCount(), 200);
    // Without this check the selection could slide on to a neighbouring row, and the operator
    // would seem to have picked an event they never chose.
    QCOMPARE(table()->currentRow(), -1);
    const int last = RealtimeTable::rowCounter();
    for (int row = 0; row < 200; ++row) {
        // 205 events were fired, s0 to s204. Row 0 therefore holds s204 and row 199 holds s5, with
        // s0 to s4 gone.
        QCOMPARE(personOf(table(), row), QStringLiteral("s%1").arg(204 - row));
        // Numbers stay with their events: they fall by one per row from the counter's value, and
        // dropping old rows does not renumber the rest.
        QCOMPARE(table()->item(row, 0)->text(), QString::number(last - row));
    }
}

// A picked row holds the panel (ticking "Pause Receive") while new events
// still fill the table; unticking lets the panel follow again.
void tst_GateGuardPages::pickedRowHoldsThePanel()
{
    const QString li = F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("123"));
    openWindow();
    tick(QStringLiteral("Gate A"));
    const qint64 t0 = 1700000000000;
    fireAndWait([&] {
        // Li passes first, so the stranger's later event lands on top and Li moves to row 1, the
        // row clicked below. The times lie a minute apart so that the panel's time shows which
        // event it holds.
        QVERIFY(F::fire(F::kGateA, li, QStringLiteral("face_0"), t0));
        QVERIFY(F::fire(F::kGateA, QStringLiteral("s"), QStringLiteral("face_2"), t0 + 60000));
    }, 2);
    QCOMPARE(panel()->nameText(), QString());

    // The click goes to the viewport because visualItemRect() gives coordinates within it, not
    // within the table with its headers.
    QTest::mouseClick(table()->viewport(), Qt::LeftButton, Qt::NoModifier,
                      table()->visualItemRect(table()->item(1, 1)).center());
    QVERIFY(panel()->pauseBox()->isChecked());
    QCOMPARE(panel()->timeText(), timeText(t0));
    QCOMPARE(panel()->nameText(), QStringLiteral("Li"));
    // The path is kept to prove that the picture stays put as well, since the texts alone could
    // stand still while the picture changed.
    const QString picked = panel()->eventPicture()->picturePath();

    fireAndWait([&] { QVERIFY(F::fire(F::kGateA, QStringLiteral("s2"), QStringLiteral("face_2"), t0 + 120000)); }, 1);
    QCOMPARE(table()->rowCount(), 3);
    QCOMPARE(panel()->timeText(), timeText(t0));
    QCOMPARE(panel()->eventPicture()->picturePath(), picked);

    QTest::mouseClick(panel()->pauseBox(), Qt::LeftButton);
    QVERIFY(!panel()->pauseBox()->isChecked());
    // Following is checked with the next event, after the untick, and not at the untick itself.
    fireAndWait([&] { QVERIFY(F::fire(F::kGateA, QStringLiteral("s3"), QStringLiteral("face_2"), t0 + 180000)); }, 1);
    QCOMPARE(panel()->timeText(), timeText(t0 + 180000));
}

// A terminal that is slow to answer who passed, or with which face, never
// holds the window: the page shows what the service read with the event and
// asks the terminal nothing itself, so its queries stay on the service's
// thread while the window goes on taking events.
void tst_GateGuardPages::slowTerminalDoesNotHoldTheWindow()
{
    const QString li = F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("123"));
    openWindow();
    tick(QStringLiteral("Gate A"));
    // A failed check leaves the function early. The guard then still takes the delays back, before
    // cleanup() runs, so that no later step waits a minute for an answer.
    const auto answerAtOnce = qScopeGuard([] {
        FerolaTest::setAnswerDelayMs(QStringLiteral("KPX_PersonQuery"), 0);
        FerolaTest::setAnswerDelayMs(QStringLiteral("KPX_FaceQuery"), 0);
    });
    // Far longer than any test waits for anything: a query the window waited
    // for would have been answered before the window went on.
    FerolaTest::setAnswerDelayMs(QStringLiteral("KPX_PersonQuery"), 60000);
    FerolaTest::setAnswerDelayMs(QStringLiteral("KPX_FaceQuery"), 60000);
    // Cleared after the tick, so the log holds only calls made from here on.
    FerolaTest::clearCallLog();
    const qint64 t0 = 1700000000000;
    const int shown = RealtimeTable::rowCounter();
    // Fired directly: fireAndWait() would wait for the service to finish with the event, which
    // cannot happen while the delay stands.
    QVERIFY(F::fire(F::kGateA, li, QStringLiteral("face_0"), t0));
    // The service's thread waits for the terminal ...
    QTRY_COMPARE_WITH_TIMEOUT(FerolaTest::delayedCalls(), 1, 10000);

    // ... while the window takes an event of that person and shows it.
    auto *alarm = new GateGuardAlarm;
    alarm->verifyMode = GateGuardAlarm::FaceIdent;
    // In seconds, and one minute before the fired pass, so that the panel's time later tells the
    // two events of the same person apart.
    alarm->time = t0 / 1000 - 60;
    alarm->name = QStringLiteral("Li");
    alarm->icNumber = QStringLiteral("123");
    // personId has a fixed size; qstrncpy() cuts a longer id to fit and always ends it with a
    // zero.
    qstrncpy(alarm->personId, li.toUtf8().constData(), sizeof alarm->personId);
    // The event is given straight to the page's slot, with name and number already filled in, in
    // place of the service that is held up. The pointer is passed on and not deleted here.
    m_window->realtimePage()->slotGetAlarm(F::kGateA, alarm);
    QCoreApplication::processEvents();
    // The service's held query is not in the log yet, so an entry found here would come from the
    // page.
    const QStringList asked = FerolaTest::callLog().filter(QRegularExpression(QStringLiteral("^KPX_(Person|Face)Query")));
    QVERIFY2(asked.isEmpty(), qPrintable(asked.join(QLatin1Char('\n'))));
    // Still a single held call: the page has not put a second question to the terminal either.
    QCOMPARE(FerolaTest::delayedCalls(), 1);
    QCOMPARE(RealtimeTable::rowCounter(), shown + 1);
    QCOMPARE(rowTexts(table(), 0).mid(3), (QStringList{QStringLiteral("Face Ident"), QStringLiteral("Li"), QStringLiteral("123")}));
    QCOMPARE(panel()->nameText(), QStringLiteral("Li"));

    // Once the terminal answers, the pass comes with its person and face.
    FerolaTest::setAnswerDelayMs(QStringLiteral("KPX_PersonQuery"), 0);
    FerolaTest::setAnswerDelayMs(QStringLiteral("KPX_FaceQuery"), 0);
    QVERIFY(FerolaTest::waitForEvents(10000));
    // Two rows since the start: the event given by hand and the fired one, which now arrives with
    // what the service read.
    QTRY_COMPARE_WITH_TIMEOUT(RealtimeTable::rowCounter(), shown + 2, 10000);
    QCOMPARE(rowTexts(table(), 0).mid(4), (QStringList{QStringLiteral("Li"), QStringLiteral("123")}));
    // Shows t0 and not a minute earlier, so the panel has moved on to the fired pass.
    QCOMPARE(panel()->timeText(), timeText(t0));
    const FerolaTest::Face face = FerolaTest::terminal(F::addressOf(F::kGateA), 8090).faces.first();
    QFile file(panel()->facePicture()->picturePath());
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), face.jpeg);
}

// 100 strangers' records on the chosen day, 16 a page; the terminal's other
// records (other persons, other days, other hours) are not listed.
void tst_GateGuardPages::queryPagesAStrangerHistory()
{
    openWindow();
    // The day comes from the page's own start field, which keeps the test independent of the
    // calendar. conditions() is usable here although the query tab is not shown yet.
    const QDate day = conditions()->startEdit()->date();
    const qint64 base = QDateTime(day, QTime(10, 0)).toMSecsSinceEpoch();
    QList<FerolaTest::PassRecord> records;
    for (int i = 0; i < 100; ++i)
        records.append({QStringLiteral("stranger-%1").arg(i), base + i * 1000, KPX_RECORD_STRANGER, {}, {}});
    // Li's records share the strangers' hours and differ only in kind. The groups after them
    // differ only in day or hour, so a total above 100 points at the condition that failed to
    // filter.
    const QString li = F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("1"));
    for (int i = 0; i < 5; ++i)
        records.append({li, base + i * 1000, KPX_RECORD_FACE, {}, {}});
    const qint64 dayBefore = QDateTime(day.addDays(-1), QTime(10, 0)).toMSecsSinceEpoch();
    for (int i = 0; i < 3; ++i)
        records.append({QStringLiteral("old-%1").arg(i), dayBefore, KPX_RECORD_STRANGER, {}, {}});
    const qint64 evening = QDateTime(day, QTime(20, 0)).toMSecsSinceEpoch();
    for (int i = 0; i < 4; ++i)
        records.append({QStringLiteral("late-%1").arg(i), evening, KPX_RECORD_STRANGER, {}, {}});
    QVERIFY(FerolaTest::addRecords(F::addressOf(F::kGateA), 8090, records));
    // The first ten strangers are also stored on the other terminal. If the search did not keep to
    // the chosen device, the total would be 110.
    QVERIFY(FerolaTest::addRecords(F::addressOf(F::kGateB), 8090, records.mid(0, 10)));

    m_window->tabs()->setCurrentIndex(1);
    chooseQueryDevice(QStringLiteral("Gate A"));
    // From 9:00 to 18:00 takes in the records at 10:00 and leaves out those at 20:00.
    conditions()->startEdit()->setDateTime(QDateTime(day, QTime(9, 0)));
    conditions()->endEdit()->setDateTime(QDateTime(day, QTime(18, 0)));
    MessageBoxRecorder boxes;
    search(SearchCondLeftWidget::Stranger);
    QCOMPARE(boxes.texts, QStringList());
    QueryTable *rows = results()->table();
    // 100 records at 16 a page make six full pages, 96 records, and a seventh with the remaining
    // 4.
    QCOMPARE(status(), QStringLiteral("page 1 of 7, total 100"));
    QCOMPARE(rows->rowCount(), 16);
    QCOMPARE(rowTexts(rows, 0), (QStringList{QStringLiteral("1"), timeText(base), QStringLiteral("Gate A"),
                                             QStringLiteral("Stranger"), QString(), QString()}));
    // Row 15 is the sixteenth record, 15 seconds after the first: the list runs from oldest to
    // newest.
    QCOMPARE(rows->item(15, 1)->text(), timeText(base + 15000));

    PageBar *bar = results()->pageBar();
    QTest::mouseClick(bar->nextButton(), Qt::LeftButton);
    // Row numbers run on over the pages: page 2 starts at 16 + 1 = 17, and page 6 below at 5 x 16
    // + 1 = 81.
    QCOMPARE(rows->item(0, 0)->text(), QStringLiteral("17"));
    QCOMPARE(bar->pageField()->text(), QStringLiteral("2"));
    QTest::mouseClick(bar->lastButton(), Qt::LeftButton);
    QCOMPARE(status(), QStringLiteral("page 7 of 7, total 100"));
    QCOMPARE(rows->rowCount(), 4);
    QCOMPARE(rows->item(3, 0)->text(), QStringLiteral("100"));
    QTest::mouseClick(bar->prevButton(), Qt::LeftButton);
    QCOMPARE(rows->item(0, 0)->text(), QStringLiteral("81"));
    QTest::mouseClick(bar->firstButton(), Qt::LeftButton);
    QCOMPARE(rows->item(0, 0)->text(), QStringLiteral("1"));

    // The field already holds the current page, so it is emptied before typing. A page past the
    // end is brought back to the last one, so 999 becomes 7, and no message appears.
    bar->pageField()->clear();
    QTest::keyClicks(bar->pageField(), QStringLiteral("999"));
    QTest::keyClick(bar->pageField(), Qt::Key_Return);
    QCOMPARE(bar->pageField()->text(), QStringLiteral("7"));
    // 300 is the largest page size the field takes. It puts all 100 records on one page, and the
    // view goes from page 7 to page 1, as the old page no longer exists.
    bar->perPageField()->clear();
    QTest::keyClicks(bar->perPageField(), QStringLiteral("300"));
    QTest::keyClick(bar->perPageField(), Qt::Key_Return);
    QCOMPARE(status(), QStringLiteral("page 1 of 1, total 100"));
    QCOMPARE(rows->rowCount(), 100);
    QCOMPARE(boxes.texts, QStringList());
}

// "Detail" shows what the terminal saw and the person's first three faces.
void tst_GateGuardPages::queryDetailShowsThreeFaces()
{
    openWindow();
    // Four faces are stored although three are expected, so that the limit itself is tested.
    const QString li = F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("77"), 4);
    const QDate day = conditions()->startEdit()->date();
    const QByteArray seen = FerolaTest::testPicture(QStringLiteral("seen at the gate"));
    QVERIFY(FerolaTest::addRecords(F::addressOf(F::kGateA), 8090,
                                   {{li, QDateTime(day, QTime(11, 0)).toMSecsSinceEpoch(), KPX_RECORD_FACE, seen, {}}}));
    m_window->tabs()->setCurrentIndex(1);
    chooseQueryDevice(QStringLiteral("Gate A"));
    search(SearchCondLeftWidget::All);
    QueryTable *rows = results()->table();
    QCOMPARE(rows->rowCount(), 1);
    QCOMPARE(rowTexts(rows, 0).mid(3), (QStringList{QStringLiteral("Face Ident"), QStringLiteral("Li"), QStringLiteral("77")}));

    // The dialog is modal, so the click on "Detail" does not return until it is closed. The timer
    // runs inside the dialog's own event loop, copies what is shown and then closes it; reading
    // after the click would be too late.
    QString passPicture, name, ic;
    QStringList faces;
    QTimer watcher;
    watcher.setInterval(10);
    connect(&watcher, &QTimer::timeout, this, [&] {
        auto *detail = qobject_cast<QueryDetail *>(QApplication::activeModalWidget());
        // Until the dialog is up there is no active modal widget of this type, and the timer just
        // tries again 10 ms later.
        if (!detail)
            return;
        passPicture = detail->passPicture()->picturePath();
        name = detail->nameText();
        ic = detail->icNumberText();
        for (CPicLabel *face : detail->facePictures())
            faces << face->picturePath();
        // Closes the dialog only after the values have been copied, which also lets the click
        // below return.
        detail->reject();
    });
    watcher.start();
    // The button sits in column 6, after the six text columns that rowTexts() reads, and is a cell
    // widget, not an item.
    auto *detail = rows->cellWidget(0, 6)->findChild<MyPushButton *>();
    QVERIFY(detail);
    QTest::mouseClick(detail, Qt::LeftButton);
    watcher.stop();
    QCOMPARE(name, QStringLiteral("Li"));
    QCOMPARE(ic, QStringLiteral("77"));
    // The files are read after the dialog has closed, so they must outlast it.
    QFile pass(passPicture);
    QVERIFY(pass.open(QIODevice::ReadOnly));
    QCOMPARE(pass.readAll(), seen);
    const QList<FerolaTest::Face> stored = FerolaTest::terminal(F::addressOf(F::kGateA), 8090).faces;
    // Exactly three also means that the watcher read the dialog once, since a second pass would
    // have added three more.
    QCOMPARE(faces.size(), 3);
    for (int i = 0; i < 3; ++i) {
        QFile file(faces[i]);
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(faces[i]));
        // Compared by position: the faces appear in the order in which the terminal stores them.
        QCOMPARE(file.readAll(), stored[i].jpeg);
    }
}

// Each refused search says why and leaves the result pane empty.
void tst_GateGuardPages::queryRefusals_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<int>("type");
    // The step that makes the search fail. It runs after the device and type have been set and
    // right before the click, so it can change what those left behind.
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("message");
    const Setup nothing = [](SearchCondLeftWidget *) {};
    QTest::newRow("no device") << "" << 0 << nothing << "No device is selected!";
    // Start and end are set equal, not reversed: an empty range is refused as well.
    QTest::newRow("start after end") << "Gate A" << 0 << Setup([](SearchCondLeftWidget *c) {
        c->startEdit()->setDateTime(c->endEdit()->dateTime());
    }) << "End time must greater than begin time!";
    QTest::newRow("no condition") << "Gate A" << 2 << nothing << "Please input condition!";
    QTest::newRow("no such person") << "Gate A" << 2 << Setup([](SearchCondLeftWidget *c) {
        c->nameEdit()->setText(QStringLiteral("Nobody"));
    }) << "No Such Person!";
    QTest::newRow("terminal does not answer") << "Gate A" << 0 << Setup([](SearchCondLeftWidget *) {
        FerolaTest::setFailingFunctions({QStringLiteral("KPX_RecordsQuery")});
    }) << "Search Failed!";
    QTest::newRow("terminal not logged in") << "Gate A" << 0 << Setup([](SearchCondLeftWidget *) {
        CGateGuardManager::instance()->Logout(F::kGateA);
    }) << "Search Failed!";
    // Gate B can be reached but has no records, which gives a different message from a terminal
    // that fails to answer.
    QTest::newRow("nothing on those days") << "Gate B" << 0 << nothing << "No Records!";
    // The one record is at 12:00, so ending at 9:00 leaves it out. The start field must lie before
    // 9:00 by default, or the refusal would be the one about begin and end time.
    QTest::newRow("nothing at those hours") << "Gate A" << 0 << Setup([](SearchCondLeftWidget *c) {
        c->endEdit()->setTime(QTime(9, 0));
    }) << "No Records!";
}

void tst_GateGuardPages::queryRefusals()
{
    QFETCH(QString, device);
    QFETCH(int, type);
    QFETCH(Setup, setup);
    QFETCH(QString, message);
    openWindow();
    const QDate day = conditions()->startEdit()->date();
    QVERIFY(FerolaTest::addRecords(F::addressOf(F::kGateA), 8090,
                                   {{QStringLiteral("s"), QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch(),
                                     KPX_RECORD_STRANGER, {}, {}}}));
    m_window->tabs()->setCurrentIndex(1);
    // A search shown before: every refusal empties the pane first.
    chooseQueryDevice(QStringLiteral("Gate A"));
    search(SearchCondLeftWidget::All);
    // One row must be there first, or the empty table at the end would prove nothing.
    QCOMPARE(results()->table()->rowCount(), 1);
    // A click always selects something, so having no device is brought about by giving the pane an
    // empty node.
    if (!device.isEmpty())
        chooseQueryDevice(device);
    else
        conditions()->slotChangedGate(TreeNodeData());
    conditions()->typeBox()->setCurrentIndex(type);
    // Runs only after the first search has succeeded; a failing call or a logout set up earlier
    // would have broken that search too.
    setup(conditions());
    MessageBoxRecorder boxes;
    QTest::mouseClick(conditions()->searchButton(), Qt::LeftButton);
    // Compares the whole list, so a second message would fail the test as well.
    QCOMPARE(boxes.texts, QStringList{message});
    QCOMPARE(results()->table()->rowCount(), 0);
    QCOMPARE(status(), QStringLiteral("No Records"));
}

// Two persons share a name: the first the terminal lists is searched.
void tst_GateGuardPages::byConditionTakesTheFirstMatch()
{
    openWindow();
    const QString first = F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("1"));
    const QString second = F::addPerson(F::kGateA, QStringLiteral("Li"), QStringLiteral("2"));
    const QDate day = conditions()->startEdit()->date();
    const qint64 noon = QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch();
    QList<FerolaTest::PassRecord> records;
    // Three records for the first person and five for the second, so the row count tells whose
    // were found; both together would be eight.
    for (int i = 0; i < 3; ++i)
        records.append({first, noon + i, KPX_RECORD_FACE, {}, {}});
    for (int i = 0; i < 5; ++i)
        records.append({second, noon + i, KPX_RECORD_FACE, {}, {}});
    QVERIFY(FerolaTest::addRecords(F::addressOf(F::kGateA), 8090, records));
    m_window->tabs()->setCurrentIndex(1);
    chooseQueryDevice(QStringLiteral("Gate A"));
    conditions()->typeBox()->setCurrentIndex(SearchCondLeftWidget::ByCondition);
    QTest::keyClicks(conditions()->nameEdit(), QStringLiteral("Li"));
    QTest::mouseClick(conditions()->searchButton(), Qt::LeftButton);
    QCOMPARE(results()->table()->rowCount(), 3);
    // Column 5 is the number, which confirms that the three rows belong to the first Li.
    QCOMPARE(results()->table()->item(2, 5)->text(), QStringLiteral("1"));

    // The name is still in its field, so both conditions now apply, and the number singles out the
    // second Li with five records.
    QTest::keyClicks(conditions()->icNumberEdit(), QStringLiteral("2"));
    QTest::mouseClick(conditions()->searchButton(), Qt::LeftButton);
    QCOMPARE(results()->table()->rowCount(), 5);
}

// The results belong to the device that was searched: removing another one leaves them alone,
// removing that one clears them. The table is read right after DeleteDevice(), so the page reacts
// within the call.
void tst_GateGuardPages::deletedDeviceEmptiesTheResults()
{
    openWindow();
    const QDate day = conditions()->startEdit()->date();
    QVERIFY(FerolaTest::addRecords(F::addressOf(F::kGateB), 8090,
                                   {{QStringLiteral("s"), QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch(),
                                     KPX_RECORD_STRANGER, {}, {}}}));
    m_window->tabs()->setCurrentIndex(1);
    chooseQueryDevice(QStringLiteral("Gate B"));
    search(SearchCondLeftWidget::All);
    QCOMPARE(results()->table()->rowCount(), 1);
    CDevManager::instance()->DeleteDevice(F::kGateA, false);
    QCOMPARE(results()->table()->rowCount(), 1);
    CDevManager::instance()->DeleteDevice(F::kGateB, false);
    QCOMPARE(results()->table()->rowCount(), 0);
    QCOMPARE(status(), QStringLiteral("No Records"));
}

// The query tab is made when first shown; made after a terminal went and
// records arrived, it lists and finds what a tab made with the page does.
void tst_GateGuardPages::queryTabMadeWhenFirstShown()
{
    openWindow();
    // A query page outside the window serves as the measure. It is there before the device goes
    // and so has to follow the deletion, while the window's own page is built afterwards from what
    // is left. Not being a child of the window, it is not found by the search below.
    GateGuardQuery early;
    QVERIFY(!m_window->findChild<GateGuardQuery *>());

    const QDate day = early.conditionPane()->startEdit()->date();
    QVERIFY(FerolaTest::addRecords(F::addressOf(F::kGateB), 8090,
                                   {{QStringLiteral("s1"), QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch(),
                                     KPX_RECORD_STRANGER, {}, {}},
                                    {QStringLiteral("s2"), QDateTime(day, QTime(13, 0)).toMSecsSinceEpoch(),
                                     KPX_RECORD_STRANGER, {}, {}}}));
    CDevManager::instance()->DeleteDevice(F::kGateA, false);

    // The tab button is found by its text and clicked as a user would, so the page comes from the
    // tab change and not from setCurrentIndex() or queryPage().
    TabPushButton *tab = nullptr;
    for (TabPushButton *b : m_window->tabs()->findChildren<TabPushButton *>()) {
        if (b->text() == QLatin1String("GateGuard Query"))
            tab = b;
    }
    QVERIFY(tab);
    QTest::mouseClick(tab, Qt::LeftButton);
    auto *query = m_window->findChild<GateGuardQuery *>();
    QVERIFY(query);
    // The accessor must return the page the click made and not build a second one.
    QCOMPARE(m_window->queryPage(), query);
    QVERIFY(query->isVisible());
    QVERIFY(conditions()->tree()->isVisible());

    // Both trees are compared as text. The two checks on names are needed besides, since two empty
    // or equally outdated trees would match too.
    const QString shape = TreeProbe::shape(conditions()->tree());
    QCOMPARE(shape, TreeProbe::shape(early.conditionPane()->tree()));
    QVERIFY(shape.contains(QLatin1String("Gate B")));
    QVERIFY(!shape.contains(QLatin1String("Gate A")));
    QCOMPARE(conditions()->startEdit()->dateTime(), early.conditionPane()->startEdit()->dateTime());
    QCOMPARE(conditions()->endEdit()->dateTime(), early.conditionPane()->endEdit()->dateTime());

    chooseQueryDevice(QStringLiteral("Gate B"));
    MessageBoxRecorder boxes;
    search(SearchCondLeftWidget::All);
    QCOMPARE(boxes.texts, QStringList());
    QCOMPARE(results()->table()->rowCount(), 2);
    // mid(1, 3) takes time, device and type. The noon record comes before the one at 13:00.
    QCOMPARE(rowTexts(results()->table(), 0).mid(1, 3),
             (QStringList{timeText(QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch()), QStringLiteral("Gate B"),
                          QStringLiteral("Stranger")}));
}

// "perPage" picks the field to type in, "message" is the text of the box or empty for none, and
// "field" is what the field holds after Enter.
void tst_GateGuardPages::pageFieldsOnEnter_data()
{
    QTest::addColumn<bool>("perPage");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("field");
    QTest::newRow("empty page") << false << "" << "Invalid page number!" << "";
    // The keystroke itself is refused, so the field is still empty on Enter and the row ends like
    // the one above it.
    QTest::newRow("zero cannot be typed") << false << "0" << "Invalid page number!" << "";
    QTest::newRow("page 2") << false << "2" << "" << "2";
    QTest::newRow("empty page size") << true << "" << "Invalid number!" << "";
    // After "30" the digit 1 is refused, as 301 is over 300. Enter then applies 30 without a
    // message, and 40 records make two pages.
    QTest::newRow("page size above 300 cannot be typed") << true << "301" << "" << "30";
}

void tst_GateGuardPages::pageFieldsOnEnter()
{
    QFETCH(bool, perPage);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    QFETCH(QString, field);
    openWindow();
    const QDate day = conditions()->startEdit()->date();
    QList<FerolaTest::PassRecord> records;
    for (int i = 0; i < 40; ++i)
        records.append({QStringLiteral("s"), QDateTime(day, QTime(12, 0)).toMSecsSinceEpoch() + i, 2, {}, {}});
    QVERIFY(FerolaTest::addRecords(F::addressOf(F::kGateA), 8090, records));
    m_window->tabs()->setCurrentIndex(1);
    chooseQueryDevice(QStringLiteral("Gate A"));
    search(SearchCondLeftWidget::All);
    QLineEdit *edit = perPage ? results()->pageBar()->perPageField() : results()->pageBar()->pageField();
    // Both fields may already hold a number; without emptying them the typed digits would be added
    // to it.
    edit->clear();
    QTest::keyClicks(edit, typed);
    // Made after the search, so it holds only what Enter brings up.
    MessageBoxRecorder boxes;
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(boxes.texts, message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(edit->text(), field);
    // Only a page size that was accepted changes the status line to two pages.
    if (perPage && !field.isEmpty())
        QCOMPARE(status(), QStringLiteral("page 1 of 2, total 40"));
}

// Marks are taken out wherever they stand, at the end, around or between characters, and the rest
// closes up. The ellipsis row holds two ellipsis characters and both go, while a single dash is
// kept.
void tst_GateGuardPages::nameFieldDropsFullWidthMarks_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("kept");
    QTest::newRow("trailing comma") << "Li，" << "Li";
    QTest::newRow("brackets and quotes") << "【李】“四”" << "李四";
    QTest::newRow("ellipsis pair") << "王……五" << "王五";
    QTest::newRow("single dash of a pair stays") << "王—五" << "王—五";
}

void tst_GateGuardPages::nameFieldDropsFullWidthMarks()
{
    QFETCH(QString, pasted);
    QFETCH(QString, kept);
    openWindow();
    conditions()->typeBox()->setCurrentIndex(SearchCondLeftWidget::ByCondition);
    // The text is set in one go, as a paste would bring it. setText() makes QLineEdit emit
    // textChanged but not textEdited, so the cleaning has to work for text that was not typed.
    conditions()->nameEdit()->setText(pasted);
    QCOMPARE(conditions()->nameEdit()->text(), kept);
}

// Without the right the window's pages are disabled, and a tick or a search
// that reaches them all the same asks nothing of a terminal.
void tst_GateGuardPages::withoutTheRightNothingIsDone()
{
    // Set before the window opens, because the pages look at the right when the window is shown.
    // This value and the later 0x5 differ in the bit 0x4, the one that opens the pages.
    QVERIFY(CCommon::instance()->SetLoginUser(QStringLiteral("viewer"), 2, 0x1));
    openWindow();
    QVERIFY(!m_window->tabs()->isEnabled());
    FerolaTest::clearCallLog();
    MessageBoxRecorder boxes;
    GateGuardRealtime *realtime = m_window->realtimePage();
    TreeNodeData node;
    node.nType = 4;
    node.nDevId = F::kGateA;
    // Disabled widgets take no mouse clicks, so the tree's signal is emitted by hand, and further
    // down the search slot is called directly. That tests the pages' own check behind the disabled
    // tabs.
    emit realtime->tree()->signalItemChecked({node});
    conditions()->slotChangedGate(node);
    QVERIFY(!conditions()->searchButton()->isEnabled());
    conditions()->slotSearchClicked();
    QCOMPARE(FerolaTest::callLog(), QStringList());
    // One refusal for the tick and one for the search. Choosing the device in between brings up no
    // message.
    QCOMPARE(boxes.texts, QStringList({QStringLiteral("Has no enough right!"), QStringLiteral("Has no enough right!")}));
    QVERIFY(realtime->listenedDevices().isEmpty());

    // The right given while the program runs counts from the next showing.
    CCommon::instance()->UpdateUserRight(QStringLiteral("viewer"), 0x5);
    // Hiding and showing sets off the new look at the rights; the window does not have to be made
    // again.
    m_window->hide();
    m_window->show();
    QVERIFY(m_window->tabs()->isEnabled());
}

// Docked the page shows no title bar; dragged out it has the 45-pixel band
// with return, maximise and close at the top right.
void tst_GateGuardPages::titleBarFollowsDragout()
{
    openWindow();
    QLayout *layout = m_window->layout();
    QCOMPARE(layout->contentsMargins(), QMargins(5, 5, 5, 5));
    // isHidden() tells that the button itself is hidden, whereas isVisible() would also be false
    // because of a hidden parent.
    QVERIFY(m_window->closeButton()->isHidden());
    QVERIFY(!m_window->isDragout());
    m_window->setDragout(true);
    QVERIFY(m_window->isDragout());
    // Only the top margin grows, from 5 to 45, to make room for the band; the other three sides
    // stay at 5.
    QCOMPARE(layout->contentsMargins(), QMargins(5, 45, 5, 5));
    PushButton *close = m_window->closeButton();
    QVERIFY(close->isVisible() && m_window->maxButton()->isVisible() && m_window->returnButton()->isVisible());
    // QRect::right() is left + width - 1, so a button flush with the edge of a 1280-pixel window
    // ends at 1279. The same rule gives the x() - 1 below, where the buttons touch without a gap.
    QCOMPARE(close->geometry().right(), m_window->width() - 1);
    QCOMPARE(close->y(), 0);
    QCOMPARE(m_window->maxButton()->geometry().right(), close->x() - 1);
    QCOMPARE(m_window->returnButton()->geometry().right(), m_window->maxButton()->x() - 1);
    // The buttons are placed by position and must move with the edge: at a width of 1000 the right
    // end is 999.
    m_window->resize(1000, 700);
    QCOMPARE(close->geometry().right(), 999);

    QTest::mouseClick(m_window->maxButton(), Qt::LeftButton);
    QVERIFY(m_window->isFullScreenMode());
    QCOMPARE(m_window->maxButton()->toolTip(), QStringLiteral("Restore"));
    QSignalSpy returned(m_window.get(), &GateGuardWidget::returnToWidget);
    // Returning while in full screen must do two things: send the signal once and leave full
    // screen, with the tooltip back to "Max". Otherwise the page would be docked still in
    // full-screen state.
    QTest::mouseClick(m_window->returnButton(), Qt::LeftButton);
    QCOMPARE(returned.count(), 1);
    QVERIFY(!m_window->isFullScreenMode());
    QCOMPARE(m_window->maxButton()->toolTip(), QStringLiteral("Max"));
    m_window->setDragout(false);
    QVERIFY(close->isHidden());
    QCOMPARE(layout->contentsMargins(), QMargins(5, 5, 5, 5));
}

// The class with Q_OBJECT is defined in a source file and not in a header, so moc's output is
// included at the very end, where the class is complete.
TAVREX_TEST_MAIN(tst_GateGuardPages)
#include "tst_gateguardpages.moc"
