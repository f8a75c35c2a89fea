// The play clock of the stand-in: frozen, what plays stands still; moved on
// by a scripted time, every playback and alarm video moves at its own speed
// and reports its play time once; past its end a playback ends. Also the
// pause command, which pauses a running and resumes a paused playback.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QScopeGuard>
#include <QtTest>

#include <cstring>
#include <functional>

using namespace LogicMdlTest;

namespace {

// Moves the simulated play clock by hand and compares a window's position and the reported play
// times with exact seconds counted from kStart. A test logs a device in, starts a playback or
// alarm video through send, which waits for the reply, may change its pace or pause it, and then
// calls advancePlayClock. Results come back two ways: position asks the module directly, while
// playTimes and the end notice are taken from what the harness received. The clock has to be
// frozen before anything plays, so init does that, and cleanup resets it for whatever runs next.
const qint64 kStart = 1700000000;
const int kClockWindow = 6161;
const int kAlarmWindow = 6262;

using Action = std::function<void(LogicMdlHarness &h)>;

bool logInDome(LogicMdlHarness &h)
{
    return h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, QStringLiteral("admin"),
                   QStringLiteral("admin123")) == 0;
}

// The replies already received are counted first, because a test may send the same code several
// times. After one pause the count is 1, so the second pause waits for 2 and is not satisfied by
// the old reply.
void send(LogicMdlHarness &h, int code, const std::function<void(Kavo_Proto_t &)> &fill)
{
    Kavo_Proto_t c = LogicMdlHarness::command(code, QStringLiteral("7"));
    fill(c);
    const int before = h.received(code).size();
    h.send(c);
    QVERIFY(h.waitFor(code, before + 1));
}

void startPlayback(LogicMdlHarness &h, qint64 seconds)
{
    const RecordAttribute seg = RecordAttribute::forSpan(kStart, kStart + seconds);
    send(h, LM_PLAYBACK_START, [&](Kavo_Proto_t &c) {
        c.nArg1 = 1;
        c.nArg4 = kClockWindow;
        std::memcpy(c.szData, &seg, sizeof seg);
    });
}

void pause(LogicMdlHarness &h)
{
    // The value the pages pass is 0 whether they pause or resume.
    send(h, LM_PLAYBACK_PAUSE, [](Kavo_Proto_t &c) { c.nArg1 = 1; c.nArg4 = kClockWindow; });
}

// The out values go into locals first, so a caller can leave out open or paused. The tests read a
// playback window with mode 1 and an alarm video window with mode 3.
qint64 position(LogicMdlHarness &h, int mode, int hWnd, int *open = nullptr, int *paused = nullptr)
{
    int o = 0, p = 0, s = 0, v = 0, snd = 0, kind = 0;
    const qint64 at = h.mdl()->GetWindowPlayState(mode, hWnd, &o, &p, &s, &v, &snd, &kind);
    if (open)
        *open = o;
    if (paused)
        *paused = p;
    return at;
}

// Reports for other windows are left out, and the order of arrival is kept, so a test can compare
// the whole list and notice a missing or doubled report.
QList<qint64> playTimes(LogicMdlHarness &h, int hWnd)
{
    QList<qint64> times;
    for (const LogicMdlHarness::Received &r : h.received(LM_PLAYBACK_TIME)) {
        if (r.record.nArg4 == hWnd)
            times << qint64(r.record.nArg5);
    }
    return times;
}

} // namespace


class tst_LogicMdlPlayClock : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void frozenPlaybackStandsStill();
    void advanceMovesAtTheWindowsPace_data();
    void advanceMovesAtTheWindowsPace();
    void pauseCommandToggles();
    void playbackPastItsEndEnds();
    void alarmVideoHoldsAtItsEnd();
    void advanceWithoutAnInstanceFails();
};

void tst_LogicMdlPlayClock::init()
{
    resetScripts();
    // Done before the test creates its harness, so no real time moves a playback between its start
    // and the first advance.
    setPlayClockFrozen(true);
}

void tst_LogicMdlPlayClock::cleanup()
{
    resetPlayClock();
}

void tst_LogicMdlPlayClock::frozenPlaybackStandsStill()
{
    LogicMdlHarness h;
    QVERIFY(logInDome(h));
    startPlayback(h, 3600);
    // Three ticks pass on the report thread, none moves the playback.
    QVERIFY(advancePlayClock(0));
    QVERIFY(advancePlayClock(0));
    QVERIFY(advancePlayClock(0));
    QCOMPARE(position(h, 1, kClockWindow), kStart);
    QVERIFY(playTimes(h, kClockWindow).isEmpty());
}

// Speed values are frames a second over 25: two steps faster plays three
// seconds in one, one step slower (12) a little under half a second.
void tst_LogicMdlPlayClock::advanceMovesAtTheWindowsPace_data()
{
    QTest::addColumn<Action>("pace");
    QTest::addColumn<double>("seconds");
    QTest::addColumn<qint64>("moved");

    QTest::newRow("normal speed") << Action([](LogicMdlHarness &) {}) << 6.0 << qint64(6);
    QTest::newRow("two steps faster") << Action([](LogicMdlHarness &h) {
        h.mdl()->PlaybackFast(kClockWindow);
        h.mdl()->PlaybackFast(kClockWindow);
    }) << 4.0 << qint64(12);
    // At 12 frames instead of 25, ten seconds give 10 * 12 / 25 = 4.8 seconds of recording, and
    // the position is expected as the whole second below, 4.
    QTest::newRow("one step slower") << Action([](LogicMdlHarness &h) {
        h.mdl()->PlaybackSlow(kClockWindow);
    }) << 10.0 << qint64(4);
    // Going back to normal drops the earlier step completely: five seconds move the playback by
    // five.
    QTest::newRow("faster, then normal") << Action([](LogicMdlHarness &h) {
        h.mdl()->PlaybackFast(kClockWindow);
        h.mdl()->PlaybackNormal(kClockWindow);
    }) << 5.0 << qint64(5);
    // A paused window still reports its play time when the clock advances by more than zero, so
    // the expected list holds kStart once and is not empty.
    QTest::newRow("paused") << Action([](LogicMdlHarness &h) { pause(h); }) << 5.0 << qint64(0);
}

void tst_LogicMdlPlayClock::advanceMovesAtTheWindowsPace()
{
    QFETCH(Action, pace);
    QFETCH(double, seconds);
    QFETCH(qint64, moved);

    LogicMdlHarness h;
    QVERIFY(logInDome(h));
    startPlayback(h, 3600);
    pace(h);
    QVERIFY(advancePlayClock(seconds));
    QCOMPARE(position(h, 1, kClockWindow), kStart + moved);
    // One tick, one report, delivered before the advance returned.
    QCOMPARE(playTimes(h, kClockWindow), QList<qint64>{kStart + moved});
}

void tst_LogicMdlPlayClock::pauseCommandToggles()
{
    LogicMdlHarness h;
    QVERIFY(logInDome(h));
    startPlayback(h, 3600);
    int open = 0, paused = -1;
    pause(h);
    position(h, 1, kClockWindow, &open, &paused);
    QCOMPARE(open, 1);
    QCOMPARE(paused, 1);
    pause(h);
    position(h, 1, kClockWindow, &open, &paused);
    QCOMPARE(paused, 0);
    // The flag alone would not show that time runs again, so the clock moves two seconds and the
    // position must follow from kStart to kStart + 2.
    QVERIFY(advancePlayClock(2));
    QCOMPARE(position(h, 1, kClockWindow), kStart + 2);

    // A frame step holds the playback; the next pause command resumes it.
    QCOMPARE(h.mdl()->PlaybackStepFrame(kClockWindow, 0), 0);
    position(h, 1, kClockWindow, &open, &paused);
    QCOMPARE(paused, 1);
    pause(h);
    position(h, 1, kClockWindow, &open, &paused);
    QCOMPARE(paused, 0);
}

void tst_LogicMdlPlayClock::playbackPastItsEndEnds()
{
    LogicMdlHarness h;
    QVERIFY(logInDome(h));
    // With a recording of 15 seconds the first advance of 10 stays inside it, and the second would
    // reach 20, which is past the end.
    startPlayback(h, 15);
    QVERIFY(advancePlayClock(10));
    QCOMPARE(playTimes(h, kClockWindow), QList<qint64>{kStart + 10});
    QVERIFY(h.received(LM_PLAYBACK_END).isEmpty());
    QVERIFY(advancePlayClock(10));
    QCOMPARE(h.received(LM_PLAYBACK_END).size(), 1);
    QCOMPARE(h.last(LM_PLAYBACK_END).record.nArg4, kClockWindow);
    int open = -1;
    position(h, 1, kClockWindow, &open);
    QCOMPARE(open, 0);
}

void tst_LogicMdlPlayClock::alarmVideoHoldsAtItsEnd()
{
    LogicMdlHarness h;
    QVERIFY(logInDome(h));
    const RecordAttribute seg = RecordAttribute::forSpan(kStart, kStart + 15);
    send(h, LM_ALARM_RECORD_START, [&](Kavo_Proto_t &c) {
        c.nArg1 = 0;
        c.nArg4 = kAlarmWindow;
        std::memcpy(c.szData, &seg, sizeof seg);
    });
    // An advance by zero leaves the position at kStart and sends no report, which is why the list
    // at the end of this test starts with kStart + 9.
    QVERIFY(advancePlayClock(0));
    QCOMPARE(position(h, 3, kAlarmWindow), kStart);
    QVERIFY(advancePlayClock(9));
    QCOMPARE(position(h, 3, kAlarmWindow), kStart + 9);
    // 9 + 60 seconds lie far beyond the 15 recorded ones. The position stops at kStart + 15 and
    // the window stays open, whereas a playback would close.
    QVERIFY(advancePlayClock(60));
    int open = 0;
    QCOMPARE(position(h, 3, kAlarmWindow, &open), kStart + 15);
    QCOMPARE(open, 1);
    QCOMPARE(playTimes(h, kAlarmWindow), (QList<qint64>{kStart + 9, kStart + 15}));
}

void tst_LogicMdlPlayClock::advanceWithoutAnInstanceFails()
{
    // This test creates no harness, so it also depends on the tests before it having taken their
    // instance down.
    QVERIFY(!hasInstance());
    QVERIFY(!advancePlayClock(5, 100));
}

TAVREX_TEST_MAIN(tst_LogicMdlPlayClock)
#include "tst_LogicMdlPlayClock.moc"
