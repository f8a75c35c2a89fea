// Reports of the stand-in logic module: injected and module-made reports on
// its report thread, delivery from test threads, the progress reports of
// playbacks, downloads and face-library transfers, the alarms the
// installation raises by itself, and the answers of a device search.

#include "KORNET_FACE_RESULT.h"
#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QDir>
#include <QFileInfo>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>
#include <thread>
#include <vector>

using namespace LogicMdlTest;

namespace {

// An injected report starts from the record the harness builds for commands, so a test fills in
// just the fields it checks.
Kavo_Proto_t report(int code, const QString &devId)
{
    return LogicMdlHarness::command(code, devId);
}

// A transfer is finished when done equals a total above 0.
bool finished(const LogicMdlHarness &h, int code)
{
    // The newest report decides. With no report yet the empty list gives false before last() is
    // reached. A last report of 3 of 3 gives true, 2 of 3 gives false, and 0 of 0 gives false
    // although both sides are equal.
    const QList<LogicMdlHarness::Received> got = h.received(code);
    return !got.isEmpty() && got.last().record.nArg5 > 0
           && got.last().record.nArg4 == got.last().record.nArg5;
}
}

// The tests here share one pattern: build a harness, log a device in where one is needed, cause a
// report, wait for its code and then read what the callback received. Each test has a harness of
// its own, but scripts and logs belong to the module and outlive it, so init() clears them. The
// waits are needed because reports arrive on a module thread while the test runs on.
class tst_LogicMdlReports : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test runs this once before the first test. If a check in it fails, the tests are not run.
    void initTestCase();
    // Runs before each test function, and before each row of the tests that have a _data() slot.
    void init();

    void injectedReportComesOnTheReportThread();
    void deliveryFromSeveralTestThreadsAtOnce();
    void faceAlarmCarriesItemsResultAndPicture();
    void deviceGoingOfflineReportsAndLogsOut();
    void playbackReportsPlayTimeThenItsEnd();
    void downloadReportsProgressUpToAHundred();
    void faceLibraryExportAndImportReportProgress();
    // Qt Test calls the slot ending in _data first and then runs its namesake once per row,
    // matching the two by name. Renaming one alone leaves the QFETCH calls without data.
    void intelligentAlarmCarriesItsRuleFigures_data();
    void intelligentAlarmCarriesItsRuleFigures();
    void installationRaisesAlarmsByItself();
    void searchStepsThroughTheMakers_data();
    void searchStepsThroughTheMakers();

private:
    // One folder serves the whole run. The tests put their files under different names in it
    // (dl/ch2.mp4, staff.face, fence.dav), so that no test finds the output of another.
    QTemporaryDir m_dir;
};

void tst_LogicMdlReports::initTestCase()
{
    QVERIFY(m_dir.isValid());
    // The working directory belongs to the process, so relative paths now end up in the temporary
    // folder, which is deleted with this object.
    QVERIFY(QDir::setCurrent(m_dir.path()));
}

void tst_LogicMdlReports::init()
{
    resetScripts();
    clearCommandLog();
    // Entries left by an earlier test would break the exact counts: one test reads the first entry
    // of the log, another expects 400 deliveries and then an empty log.
    clearDeliveryLog();
}

void tst_LogicMdlReports::injectedReportComesOnTheReportThread()
{
    // This check has to stand before the harness is created, because injectReport() refuses a
    // report as long as no module instance exists.
    QVERIFY(!injectReport(report(LM_ALARM_EVENT, QStringLiteral("1"))));   // no instance yet

    LogicMdlHarness h;
    Kavo_Proto_t rec = report(LM_ALARM_EVENT, QStringLiteral("5"));
    rec.nArg1 = 153;
    rec.nArg2 = 2;
    rec.pBuffer = reinterpret_cast<void *>(0x1234);   // ignored: the bytes below are used
    // Two items of 16 bytes, matching nArg2 = 2; the alarms raised further down carry one item in
    // 16 bytes. The eight ints run 0, 10, ... 70, so a shortened or reordered copy would not
    // compare equal.
    QByteArray items(32, '\0');
    for (int i = 0; i < 8; ++i)
        reinterpret_cast<int *>(items.data())[i] = i * 10;
    QByteArray info(LM_ALARM_INFO_SIZE, '\0');
    KORNET_FACE_RESULT *face = reinterpret_cast<KORNET_FACE_RESULT *>(info.data());
    face->nSimilarity = 91;
    QVERIFY(injectReport(rec, items, info));
    QVERIFY(h.waitFor(LM_ALARM_EVENT));

    const LogicMdlHarness::Received r = h.last(LM_ALARM_EVENT);
    // Three different threads are told apart: reports have their own thread, which is neither the
    // one that sends command replies nor the one running this test.
    QVERIFY(r.thread == reportThreadId());
    QVERIFY(r.thread != replyThreadId());
    QVERIFY(r.thread != std::this_thread::get_id());
    QCOMPARE(r.buffer, items);
    QCOMPARE(r.alarmInfo, info);
    QCOMPARE(r.record.nArg1, 153);
    // A delivery is logged once the callback has returned: wait for the log.
    QVERIFY(waitForDeliveries(1, 5000));
    // The reply flag separates answers to commands from reports the module sends unasked.
    QVERIFY(!deliveryLog().first().reply);
}

// The client's callback must cope with several module threads at once; tests
// drive that from threads of their own. A reader taking the delivery log
// meanwhile must see every delivery exactly once.
void tst_LogicMdlReports::deliveryFromSeveralTestThreadsAtOnce()
{
    LogicMdlHarness h;
    constexpr int kThreads = 4;
    constexpr int kEach = 100;
    std::vector<std::thread> threads;
    // The vector has its full size before the first thread starts. Each thread writes its own
    // element and nothing resizes the vector meanwhile, so no lock is needed.
    std::vector<std::thread::id> ids(kThreads);
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop variable changes while the
        // thread runs; the ids are captured by reference so that the result gets out.
        threads.emplace_back([t, &ids] {
            ids[size_t(t)] = std::this_thread::get_id();
            for (int i = 0; i < kEach; ++i) {
                Kavo_Proto_t rec = report(LM_ALARM_STATUS, QString::number(t));
                // nArg0 names the sender and nArg1 numbers its records from 0 to 99. The checks
                // below use the pair to find lost, doubled or reordered deliveries.
                rec.nArg0 = t;
                rec.nArg1 = i;
                deliverOnCallingThread(rec);
            }
        });
    }
    QList<DeliveryLogEntry> taken;
    QElapsedTimer clock;
    clock.start();
    // The log is emptied again and again while the threads are still adding to it. The limit of
    // ten seconds turns a lost delivery into a failed count instead of an endless loop.
    while (taken.size() < kThreads * kEach && clock.elapsed() < 10000)
        taken += takeDeliveryLog();
    // Join before the first QCOMPARE: a failing check returns from the function, and destroying a
    // std::thread that is still joinable ends the whole process. After the join nothing more is
    // added, so the take below collects the rest.
    for (std::thread &t : threads)
        t.join();
    taken += takeDeliveryLog();

    const QList<LogicMdlHarness::Received> got = h.received(LM_ALARM_STATUS);
    QCOMPARE(got.size(), kThreads * kEach);
    // Threads may interleave freely, but the records of one thread must keep their order. The
    // sequence (0,0), (1,0), (0,1) passes; if (0,1) came before (0,0), the first comparison would
    // be 1 against 0 and fail.
    QVector<int> next(kThreads, 0);
    for (const LogicMdlHarness::Received &r : got) {
        const int t = r.record.nArg0;
        QVERIFY(r.thread == ids[size_t(t)]);
        QCOMPARE(r.record.nArg1, next[t]++);
    }
    // Taking the log also removes its entries, so after the last take nothing may be left.
    // Together with the count of 400 this shows that no entry was lost or handed out twice.
    QVERIFY(deliveryLog().isEmpty());
    QCOMPARE(taken.size(), kThreads * kEach);
    QVector<int> nextTaken(kThreads, 0);
    for (const DeliveryLogEntry &e : qAsConst(taken))
        QCOMPARE(e.record.nArg1, nextTaken[e.record.nArg0]++);
}

void tst_LogicMdlReports::faceAlarmCarriesItemsResultAndPicture()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("5"), QStringLiteral("127.0.0.100"), 8000, kUser, kPassword), 0);
    QVERIFY(!raiseFaceAlarm(QStringLiteral("6"), 0));   // not logged in
    // The arguments come back in the record: the channel 1 in nArg4 and in the face result, the
    // type 153 in nArg1. nArg2 counts the items, here one of 16 bytes.
    QVERIFY(raiseFaceAlarm(QStringLiteral("5"), 1, 153, 0));
    QVERIFY(h.waitFor(LM_ALARM_EVENT));

    const LogicMdlHarness::Received r = h.last(LM_ALARM_EVENT);
    QCOMPARE(r.record.nArg1, 153);
    QCOMPARE(r.record.nArg2, 1);
    QCOMPARE(r.record.nArg4, 1);
    QCOMPARE(r.buffer.size(), 16);
    QCOMPARE(LogicMdlHarness::text(r.record.szText1), QStringLiteral("5"));
    QCOMPARE(LogicMdlHarness::text(r.record.szText2).size(), 19);
    const auto *face = reinterpret_cast<const KORNET_FACE_RESULT *>(r.alarmInfo.constData());
    QCOMPARE(face->nChannel, 1);
    QCOMPARE(QByteArray(face->szPersonName), QByteArray("Anna Berg"));
    QVERIFY(face->nSimilarity >= 80);
    QVERIFY(QByteArray(face->szPicIndex).startsWith("IDX-"));

    // szData holds the path of the picture in the encoding of the file system, so it has to be
    // decoded before Qt can look the file up.
    const QString picture = QFile::decodeName(QByteArray(r.record.szData));
    QVERIFY(QFileInfo(picture).isFile());
    // Room for two figure blocks of 21 ints each: 2 * 21 * 4 = 168 bytes, which is why 2 is passed
    // as the capacity. The count starts at -1, so a call that leaves it unset fails the check.
    QByteArray rule(168, '\0');
    int figures = -1;
    const QByteArray path = picture.toUtf8();
    QCOMPARE(h.mdl()->GetPictureRuleInfo(path.constData(), path.size(), rule.data(), 2, &figures), 0);
    QCOMPARE(figures, 1);
    QCOMPARE(reinterpret_cast<const int *>(rule.constData())[4], 4);   // point count
}

void tst_LogicMdlReports::deviceGoingOfflineReportsAndLogsOut()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, kUser, kPassword), 0);
    QVERIFY(setDeviceOnline(QStringLiteral("7"), false));
    QVERIFY(h.waitFor(LM_ALARM_STATUS));
    const Kavo_Proto_t r = h.last(LM_ALARM_STATUS).record;
    QCOMPARE(r.nArg1, 22);
    QCOMPARE(r.nArg2, 1);
    QCOMPARE(LogicMdlHarness::text(r.szText1), QStringLiteral("7"));
    // The logout is already done when the report arrives, so a client reacting to the report finds
    // the device logged out.
    QVERIFY(loggedInIds().isEmpty());
    // Starting at -1 proves that the 0 below was written by the call.
    int state = -1;
    h.mdl()->GetDeviceState("7", &state, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(state, 0);

    // While the device is offline, the login that worked above is refused with -9997. Once the
    // device is back online, the same login succeeds again.
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, kUser, kPassword),
             -9997);
    QVERIFY(setDeviceOnline(QStringLiteral("7"), true));
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, kUser, kPassword), 0);
}

void tst_LogicMdlReports::playbackReportsPlayTimeThenItsEnd()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, kUser, kPassword), 0);
    // Eight seconds of recording, short enough to play to its end within the 15 seconds the test
    // waits for LM_PLAYBACK_END.
    const RecordAttribute seg = RecordAttribute::forSpan(1700000000, 1700000008);
    Kavo_Proto_t c = LogicMdlHarness::command(LM_PLAYBACK_START, QStringLiteral("7"));
    // Command and reply use the fields differently: the channel goes out in nArg1 and comes back
    // in nArg2, because nArg1 of the reply holds the result. The window stays in nArg4 both ways.
    c.nArg1 = 2;
    c.nArg4 = 4242;
    // The segment travels as raw bytes inside szData, so RecordAttribute has to stay a plain
    // structure that fits into that field.
    std::memcpy(c.szData, &seg, sizeof seg);
    h.send(c);
    QVERIFY(h.waitFor(LM_PLAYBACK_START));
    QCOMPARE(h.last(LM_PLAYBACK_START).record.nArg1, 0);
    QCOMPARE(h.last(LM_PLAYBACK_START).record.nArg2, 2);
    QCOMPARE(h.last(LM_PLAYBACK_START).record.nArg4, 4242);

    int playing = 0;
    h.mdl()->GetWindowPlayState(1, 4242, &playing, nullptr, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(playing, 1);
    QCOMPARE(h.mdl()->PlaybackFast(4242), 0);
    // The window number is the key of a playback. Nothing was started in 4343, so the call finds
    // nothing to speed up.
    QCOMPARE(h.mdl()->PlaybackFast(4343), int(ErrNotFound));

    QVERIFY(h.waitFor(LM_PLAYBACK_TIME));
    const Kavo_Proto_t t = h.last(LM_PLAYBACK_TIME).record;
    QCOMPARE(t.nArg4, 4242);
    // The play time is an absolute time inside the segment, not an offset from its start. The end
    // itself is excluded.
    QVERIFY(t.nArg5 >= 1700000000 && t.nArg5 < 1700000008);
    QVERIFY(h.waitFor(LM_PLAYBACK_END, 1, 15000));
    QCOMPARE(h.last(LM_PLAYBACK_END).record.nArg4, 4242);
    h.mdl()->GetWindowPlayState(1, 4242, &playing, nullptr, nullptr, nullptr, nullptr, nullptr);
    QCOMPARE(playing, 0);
}

void tst_LogicMdlReports::downloadReportsProgressUpToAHundred()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, kUser, kPassword), 0);
    const RecordAttribute seg = RecordAttribute::forSpan(1700000000, 1700003600);
    // The test does not create the folder dl; the check for the file at the end also shows that
    // the module made it.
    const QByteArray path = QFile::encodeName(m_dir.filePath(QStringLiteral("dl/ch2.mp4")));
    Kavo_Proto_t c = LogicMdlHarness::command(LM_DOWNLOAD_START, QStringLiteral("7"));
    c.nArg2 = 1;
    std::memcpy(c.szData, &seg, sizeof seg);
    std::strcpy(c.szText2, path.constData());
    h.send(c);
    QVERIFY(h.waitFor(LM_DOWNLOAD_START));
    const Kavo_Proto_t started = h.last(LM_DOWNLOAD_START).record;
    QCOMPARE(started.nArg1, 0);
    // The reply repeats the target path and the segment of the command, which lets a client tell
    // which download was started.
    QCOMPARE(QByteArray(started.szText2), path);
    QCOMPARE(std::memcmp(started.szData, &seg, sizeof seg), 0);

    QTRY_VERIFY_WITH_TIMEOUT(h.last(LM_DOWNLOAD_PROGRESS).record.nArg1 == 100, 10000);
    // Starting from 0 with a strict comparison demands a first step of at least 1 and no repeated
    // value: 10, 20, 30 passes, 10, 10, 20 fails.
    int previous = 0;
    for (const LogicMdlHarness::Received &r : h.received(LM_DOWNLOAD_PROGRESS)) {
        QVERIFY(r.record.nArg1 > previous);
        previous = r.record.nArg1;
        QCOMPARE(r.record.nArg2, 1);
        // Every progress record carries the begin and end of the segment in nArg4 and nArg5, next
        // to the target path. The percentage is in nArg1.
        QCOMPARE(r.record.nArg4, 1700000000);
        QCOMPARE(r.record.nArg5, 1700003600);
        QCOMPARE(QByteArray(r.record.szText2), path);
        QVERIFY(r.thread == reportThreadId());
    }
    QVERIFY(QFileInfo(QFile::decodeName(path)).isFile());
}

void tst_LogicMdlReports::faceLibraryExportAndImportReportProgress()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("5"), QStringLiteral("127.0.0.100"), 8000, kUser, kPassword), 0);
    const QByteArray file = QFile::encodeName(m_dir.filePath(QStringLiteral("staff.face")));
    // The request is built by offset: the library id is text at byte 0 and the file path starts at
    // byte 32. The zero fill ends both strings.
    QByteArray request(548, '\0');
    request[0] = '1';
    // The replaced range is as long as the path, so the array keeps its 548 bytes. This must come
    // before the pointer below is taken, because a change of size could move the buffer.
    request.replace(32, file.size(), file);
    const auto *transfer = reinterpret_cast<const KORNET_FACELIB_TRANSFER *>(request.constData());

    const int exportTask = h.mdl()->StartFaceLibExport("5", transfer);
    QVERIFY(exportTask > 0);
    // A transfer takes two calls. The first returns a task number above 0, and the second needs
    // that number to move the data. An unknown number such as 999 gives ErrNotFound at the end of
    // this test.
    QCOMPARE(h.mdl()->ExportFaceLibData("5", exportTask, 1), 0);
    QTRY_VERIFY_WITH_TIMEOUT(finished(h, LM_FACELIB_EXPORT_PROGRESS), 10000);
    QVERIFY(h.last(LM_FACELIB_EXPORT_PROGRESS).record.nArg5 > 0);
    QVERIFY(QFileInfo(QFile::decodeName(file)).size() > 0);

    // Changes the target library in place. The array is not shared and keeps its length, so the
    // transfer pointer still sees it, and the import reads the file just exported.
    request[0] = '2';
    const int importTask = h.mdl()->StartFaceLibImport("5", transfer);
    QVERIFY(importTask > 0);
    QCOMPARE(h.mdl()->ImportFaceLibData("5", importTask, 1), 0);
    QTRY_VERIFY_WITH_TIMEOUT(finished(h, LM_FACELIB_IMPORT_PROGRESS), 10000);

    QByteArray condition(300, '\0');
    std::strcpy(condition.data(), "2");
    QByteArray persons(16 * 1168, '\0');
    int count = 0;
    QCOMPARE(h.mdl()->QueryPersons("5",
                                   reinterpret_cast<const KORNET_FACE_PERSON_COND *>(condition.constData()),
                                   reinterpret_cast<KORNET_FACE_PERSON *>(persons.data()), 16, &count),
             0);
    QCOMPARE(count, 3);   // its own person and the two staff members
    // Index 2 is the third record and its name starts 64 bytes in: 2 * 1168 + 64 = 2400. The name
    // is read up to its terminating zero.
    QCOMPARE(QByteArray(persons.constData() + 2 * 1168 + 64), QByteArray("Tom Keller"));

    QCOMPARE(h.mdl()->ImportFaceLibData("5", 999, 1), int(ErrNotFound));
}

// The event card draws the figures of an intelligent alarm over its picture.
void tst_LogicMdlReports::intelligentAlarmCarriesItsRuleFigures_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QVector<int>>("points");   // point count of each of the two figures
    QTest::newRow("line crossing: the line and the object's path") << 181 << QVector<int>{2, 3};
    // The 0 says that the second figure holds no points, so the coordinate loop of the test does
    // not run for it.
    QTest::newRow("area entered: the area") << 183 << QVector<int>{4, 0};
}

void tst_LogicMdlReports::intelligentAlarmCarriesItsRuleFigures()
{
    QFETCH(int, type);
    QFETCH(QVector<int>, points);

    LogicMdlHarness h;
    // Both devices are logged in so that the refusals have separate causes: device 7 has no
    // channel 4, device 5 is of the wrong kind, and device 9 has no login. Channels count from 0,
    // so 3 is the last one of device 7.
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, kUser, kPassword), 0);
    QCOMPARE(h.login(QStringLiteral("5"), QStringLiteral("127.0.0.100"), 8000, kUser, kPassword), 0);
    QVERIFY(!raiseIntelligentAlarm(QStringLiteral("7"), 4, type));    // no such channel
    QVERIFY(!raiseIntelligentAlarm(QStringLiteral("5"), 0, type));    // a face-match box
    QVERIFY(!raiseIntelligentAlarm(QStringLiteral("9"), 0, type));    // not logged in
    QVERIFY(raiseIntelligentAlarm(QStringLiteral("7"), 3, type));
    QVERIFY(h.waitFor(LM_ALARM_EVENT));

    const LogicMdlHarness::Received r = h.last(LM_ALARM_EVENT);
    QCOMPARE(r.record.nArg1, type);
    QCOMPARE(r.record.nArg2, 1);
    QCOMPARE(r.record.nArg4, 3);
    QCOMPARE(r.buffer.size(), 16);
    const int *rect = reinterpret_cast<const int *>(r.buffer.constData());
    QVERIFY(rect[0] < rect[2] && rect[1] < rect[3]);
    // A face alarm brings a result block along; this kind of alarm has none, and its details come
    // from the picture's rule figures instead.
    QVERIFY(r.alarmInfo.isEmpty());
    QVERIFY(r.thread == reportThreadId());

    const QByteArray path = QByteArray(r.record.szData);
    QVERIFY(QFileInfo(QFile::decodeName(path)).isFile());
    QByteArray rule(168, '\0');
    int figures = -1;
    QCOMPARE(h.mdl()->GetPictureRuleInfo(path.constData(), path.size(), rule.data(), 2, &figures), 0);
    // This is 1 in both rows, also where two figures hold points, so it must not be used as the
    // number of figures to draw. The point counts tell that.
    QCOMPARE(figures, 1);
    const int *block = reinterpret_cast<const int *>(rule.constData());
    for (int f = 0; f < 2; ++f) {
        // Figure 0 starts at int 0 and figure 1 at int 21. Within a figure int 4 is the point
        // count and the coordinates follow from int 5, two per point: three points fill ints 5 to
        // 10. At most eight points fit, as 5 + 16 = 21.
        const int *figure = block + f * 21;
        QCOMPARE(figure[4], points[f]);
        for (int p = 0; p < figure[4] * 2; ++p)
            QVERIFY(figure[5 + p] >= 0 && figure[5 + p] <= 8192);
    }
    QVERIFY(block[0] + block[1] + block[2] > 0);   // a colour the card can draw
}

// The run command's control room lives: a logged-in encoder raises motion,
// alarm-input and intelligent alarms in turn, at the rate a test sets.
void tst_LogicMdlReports::installationRaisesAlarmsByItself()
{
    LogicMdlHarness h;
    QCOMPARE(autoAlarmInterval(), 0);   // the harness keeps them off
    // A negative value restores the default interval of 10000. It is set back to 0 before the
    // login, so that no alarm comes until the test asks for it.
    setAutoAlarmInterval(-1);
    QCOMPARE(autoAlarmInterval(), 10000);
    setAutoAlarmInterval(0);
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, kUser, kPassword), 0);

    setAutoAlarmInterval(100);
    // Goes through everything received so far on each call. Both alarm codes count, since motion
    // and input alarms differ in code from intelligent ones, and the device id keeps out other
    // reports.
    auto alarmTypes = [&h] {
        QSet<int> types;
        for (const LogicMdlHarness::Received &r : h.received()) {
            if ((r.record.nCode == LM_ALARM_STATUS || r.record.nCode == LM_ALARM_EVENT)
                && LogicMdlHarness::text(r.record.szText1) == QLatin1String("7"))
                types << r.record.nArg1;
        }
        return types;
    };
    // One of 181 and 183 is enough, because the test does not depend on which intelligent alarm
    // comes up first.
    QTRY_VERIFY_WITH_TIMEOUT(alarmTypes().contains(3) && alarmTypes().contains(5)
                                 && (alarmTypes().contains(181) || alarmTypes().contains(183)),
                             10000);
    for (const LogicMdlHarness::Received &r : h.received(LM_ALARM_STATUS)) {
        QCOMPARE(r.record.nArg2, 1);
        QVERIFY(r.record.nArg4 >= 0 && r.record.nArg4 < 4);
        QVERIFY(r.thread == reportThreadId());
    }
    const QByteArray picture(h.last(LM_ALARM_EVENT).record.szData);
    QByteArray rule(168, '\0');
    int figures = 0;
    QCOMPARE(h.mdl()->GetPictureRuleInfo(picture.constData(), picture.size(), rule.data(), 2, &figures), 0);
    QCOMPARE(figures, 1);

    // Switched off: a download's ten progress steps pass without an alarm.
    setAutoAlarmInterval(0);
    const RecordAttribute seg = RecordAttribute::forSpan(1700000000, 1700000060);
    Kavo_Proto_t c = LogicMdlHarness::command(LM_DOWNLOAD_START, QStringLiteral("7"));
    std::memcpy(c.szData, &seg, sizeof seg);
    std::strcpy(c.szText2, QFile::encodeName(m_dir.filePath(QStringLiteral("fence.dav"))).constData());
    h.send(c);
    // An alarm already under way when the interval became 0 may still arrive. Counting starts
    // after the first progress report, so such a late one falls before the count and not into the
    // stretch being checked.
    QVERIFY(h.waitFor(LM_DOWNLOAD_PROGRESS));
    const int alarms = h.received(LM_ALARM_STATUS).size() + h.received(LM_ALARM_EVENT).size();
    QTRY_VERIFY_WITH_TIMEOUT(h.last(LM_DOWNLOAD_PROGRESS).record.nArg1 == 100, 10000);
    QCOMPARE(h.received(LM_ALARM_STATUS).size() + h.received(LM_ALARM_EVENT).size(), alarms);
}

// The online-device table searches once per maker code and reads the
// reverse-registration flag at byte 552 of each 620-byte record. The
// sub-station is never found: it would be listed as an encoder.
void tst_LogicMdlReports::searchStepsThroughTheMakers_data()
{
    QTest::addColumn<int>("maker");
    QTest::addColumn<QStringList>("serials");
    QTest::addColumn<QList<int>>("flags");
    QTest::addColumn<QList<int>>("ports");

    // The serials, flags and ports are parallel lists in the order of the records, so the order of
    // the answer is tested too.
    QTest::newRow("maker 1") << 1
                             << QStringList{"SIM-ENC-0001", "SIM-ENC-0002", "SIM-ENC-0003", "SIM-NVD-0001",
                                            "SIM-NVD-0002", "SIM-FACE-0001"}
                             << QList<int>{0, 0, 0, 0, 0, 0}
                             << QList<int>{8000, 8000, 8000, 8000, 8000, 8000};
    QTest::newRow("maker 2") << 2 << QStringList{"SIM-ENC-0004"} << QList<int>{0} << QList<int>{37777};
    QTest::newRow("maker 6 registers itself") << 6 << QStringList{"SIM-ENC-0005"} << QList<int>{1}
                                              << QList<int>{8000};
    // A maker without devices still gets a reply, with result 0 and a count of 0. A client
    // stepping through the makers can therefore wait for an answer each time.
    QTest::newRow("no device of maker 3") << 3 << QStringList{} << QList<int>{} << QList<int>{};
}

void tst_LogicMdlReports::searchStepsThroughTheMakers()
{
    QFETCH(int, maker);
    QFETCH(QStringList, serials);
    QFETCH(QList<int>, flags);
    QFETCH(QList<int>, ports);

    LogicMdlHarness h;
    Kavo_Proto_t c = LogicMdlHarness::command(LM_DEVICE_SEARCH);
    c.nArg1 = maker;
    h.send(c);
    QVERIFY(h.waitFor(LM_DEVICE_SEARCH));
    const LogicMdlHarness::Received r = h.last(LM_DEVICE_SEARCH);
    QCOMPARE(r.record.nArg1, 0);
    QCOMPARE(r.record.nArg4, serials.size());
    QStringList gotSerials;
    QList<int> gotFlags, gotPorts;
    for (int i = 0; i < r.record.nArg4; ++i) {
        // Layout of a record: maker at 0, address at 4 (128 bytes), port at 132, another text at
        // 520 (32 bytes), flag at 552 and serial at 556 (64 bytes), which ends at 620. The widths
        // passed to text() keep it inside each field.
        const char *rec = r.buffer.constData() + i * 620;
        QCOMPARE(*reinterpret_cast<const int *>(rec), maker);
        gotPorts << *reinterpret_cast<const int *>(rec + 132);
        gotFlags << *reinterpret_cast<const int *>(rec + 552);
        gotSerials << LogicMdlHarness::text(rec + 556, 64);
        QVERIFY(!LogicMdlHarness::text(rec + 4, 128).isEmpty() && !LogicMdlHarness::text(rec + 520, 32).isEmpty());
    }
    QCOMPARE(gotSerials, serials);
    QCOMPARE(gotFlags, flags);
    QCOMPARE(gotPorts, ports);
}

TAVREX_TEST_MAIN(tst_LogicMdlReports)
#include "tst_LogicMdlReports.moc"
