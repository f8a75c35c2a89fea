// Alarm video: 809 and 810 get their own answers only, with the command's
// result, as documented; no playback answer (503, 505) follows them.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"
#include "TestMain.h"

#include <QtTest>

#include <cstring>

using namespace LogicMdlTest;

namespace {

// The window number each command carries in nArg4; a reply must bring it back unchanged.
const int kWindow = 6161;

// Fills a command for device 7 whose szData holds the raw bytes of a RecordAttribute spanning 15
// seconds, 1700000000 to 1700000015. Only code and channel vary, so a start and a stop for one
// channel name the same span.
Kavo_Proto_t alarmRecord(int code, int channel)
{
    Kavo_Proto_t c = LogicMdlHarness::command(code, QStringLiteral("7"));
    c.nArg0 = 33;
    c.nArg1 = channel;
    c.nArg4 = kWindow;
    const RecordAttribute seg = RecordAttribute::forSpan(1700000000, 1700000015);
    std::memcpy(c.szData, &seg, sizeof seg);
    return c;
}

} // namespace

class tst_LogicMdlAlarmVideo : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void answeredWithoutPlaybackAnswers_data();
    void answeredWithoutPlaybackAnswers();
    void silencedCommandIsNotAnswered();

private:
    std::unique_ptr<LogicMdlHarness> m_h;
};

void tst_LogicMdlAlarmVideo::init()
{
    // Qt Test runs init before each data row as well, and scripts are set through free functions
    // rather than on a harness, so a result scripted by one row has to be cleared before the next.
    resetScripts();
    m_h = std::make_unique<LogicMdlHarness>();
    QCOMPARE(m_h->login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, QStringLiteral("admin"),
                        QStringLiteral("admin123")),
             0);
}

// start, stop, failed start (no such channel), failed stop (scripted).
void tst_LogicMdlAlarmVideo::answeredWithoutPlaybackAnswers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("scripted");
    QTest::addColumn<int>("result");
    QTest::newRow("start") << int(LM_ALARM_RECORD_START) << 1 << 0 << 0;
    QTest::newRow("stop") << int(LM_ALARM_RECORD_STOP) << 1 << 0 << 0;
    // Device 7 has 4 channels, so channel 9 fails by itself and scripted stays 0.
    QTest::newRow("start, no such channel") << int(LM_ALARM_RECORD_START) << 9 << 0 << int(ErrBadChannel);
    QTest::newRow("stop fails") << int(LM_ALARM_RECORD_STOP) << 1 << int(ErrNotFound) << int(ErrNotFound);
}

void tst_LogicMdlAlarmVideo::answeredWithoutPlaybackAnswers()
{
    QFETCH(int, code);
    QFETCH(int, channel);
    QFETCH(int, scripted);
    QFETCH(int, result);
    // 0 leaves the result to the module itself; another value is scripted for this code and device
    // before the command goes out.
    if (scripted != 0)
        scriptResult(code, QStringLiteral("7"), scripted);
    m_h->send(alarmRecord(code, channel));
    QVERIFY(m_h->waitFor(code));
    const LogicMdlHarness::Received reply = m_h->last(code);
    QCOMPARE(reply.record.nArg1, result);
    QCOMPARE(reply.record.nArg4, kWindow);
    // The answer has to reach the callback outside SendCommand, not from within the call on the
    // sending thread.
    QVERIFY(!reply.insideSend);
    // A later command's answer fences anything that would have followed.
    Kavo_Proto_t fence = LogicMdlHarness::command(LM_DEVICE_SEARCH);
    fence.nArg1 = 4;
    m_h->send(fence);
    QVERIFY(m_h->waitFor(LM_DEVICE_SEARCH));
    QVERIFY(m_h->received(LM_PLAYBACK_START).isEmpty());
    QVERIFY(m_h->received(LM_PLAYBACK_STOP).isEmpty());
}

void tst_LogicMdlAlarmVideo::silencedCommandIsNotAnswered()
{
    scriptSilence(LM_ALARM_RECORD_START, QStringLiteral("7"));
    m_h->send(alarmRecord(LM_ALARM_RECORD_START, 1));
    // A later command's answer fences the silent one.
    m_h->send(alarmRecord(LM_ALARM_RECORD_STOP, 1));
    QVERIFY(m_h->waitFor(LM_ALARM_RECORD_STOP));
    QVERIFY(m_h->received(LM_ALARM_RECORD_START).isEmpty());
    // Silencing the command must not let a playback answer through in its place.
    QVERIFY(m_h->received(LM_PLAYBACK_START).isEmpty());
}

TAVREX_TEST_MAIN(tst_LogicMdlAlarmVideo)
#include "tst_LogicMdlAlarmVideo.moc"
