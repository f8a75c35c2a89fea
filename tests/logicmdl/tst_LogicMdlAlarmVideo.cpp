// A device reports the alarm video it plays as a playback: the stand-in
// follows its answer to 809 with 503 for the same window and its answer to
// 810 with 505, each with the command's result; a silenced command gets
// neither.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "RecordAttribute.h"

#include <QtTest>

#include <cstring>

using namespace LogicMdlTest;

namespace {

const int kWindow = 6161;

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
    void followedByPlaybackAnswers_data();
    void followedByPlaybackAnswers();
    void silencedCommandIsNotFollowed();

private:
    std::unique_ptr<LogicMdlHarness> m_h;
};

void tst_LogicMdlAlarmVideo::init()
{
    resetScripts();
    m_h = std::make_unique<LogicMdlHarness>();
    QCOMPARE(m_h->login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, QStringLiteral("admin"),
                        QStringLiteral("admin123")),
             0);
}

// start, stop, failed start (no such channel), failed stop (scripted).
void tst_LogicMdlAlarmVideo::followedByPlaybackAnswers_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("channel");
    QTest::addColumn<int>("scripted");
    QTest::addColumn<int>("follower");
    QTest::addColumn<int>("result");
    QTest::newRow("start") << int(LM_ALARM_RECORD_START) << 1 << 0 << int(LM_PLAYBACK_START) << 0;
    QTest::newRow("stop") << int(LM_ALARM_RECORD_STOP) << 1 << 0 << int(LM_PLAYBACK_STOP) << 0;
    QTest::newRow("start, no such channel") << int(LM_ALARM_RECORD_START) << 9 << 0 << int(LM_PLAYBACK_START)
                                            << int(ErrBadChannel);
    QTest::newRow("stop fails") << int(LM_ALARM_RECORD_STOP) << 1 << int(ErrNotFound) << int(LM_PLAYBACK_STOP)
                                << int(ErrNotFound);
}

void tst_LogicMdlAlarmVideo::followedByPlaybackAnswers()
{
    QFETCH(int, code);
    QFETCH(int, channel);
    QFETCH(int, scripted);
    QFETCH(int, follower);
    QFETCH(int, result);
    if (scripted != 0)
        scriptResult(code, QStringLiteral("7"), scripted);
    m_h->send(alarmRecord(code, channel));
    QVERIFY(m_h->waitFor(follower));
    QCOMPARE(m_h->received(code).size(), 1);
    const LogicMdlHarness::Received reply = m_h->last(code);
    const LogicMdlHarness::Received follow = m_h->last(follower);
    QCOMPARE(follow.record.nArg1, result);
    QCOMPARE(follow.record.nArg1, reply.record.nArg1);
    QCOMPARE(follow.record.nArg2, channel);
    QCOMPARE(follow.record.nArg4, kWindow);
    QCOMPARE(follow.record.nArg0, 33);
    QCOMPARE(LogicMdlHarness::text(follow.record.szText1), QStringLiteral("7"));
    QCOMPARE(follow.thread, reply.thread);
    QVERIFY(!follow.insideSend);
    // The answer comes after the reply to the command itself.
    const QList<LogicMdlHarness::Received> all = m_h->received();
    int replyAt = -1, followAt = -1;
    for (int i = 0; i < all.size(); ++i) {
        if (all.at(i).record.nCode == code)
            replyAt = i;
        if (all.at(i).record.nCode == follower)
            followAt = i;
    }
    QVERIFY(replyAt >= 0 && followAt == replyAt + 1);
}

void tst_LogicMdlAlarmVideo::silencedCommandIsNotFollowed()
{
    scriptSilence(LM_ALARM_RECORD_START, QStringLiteral("7"));
    m_h->send(alarmRecord(LM_ALARM_RECORD_START, 1));
    // A later command's answer fences the silent one.
    m_h->send(alarmRecord(LM_ALARM_RECORD_STOP, 1));
    QVERIFY(m_h->waitFor(LM_PLAYBACK_STOP));
    QVERIFY(m_h->received(LM_ALARM_RECORD_START).isEmpty());
    QVERIFY(m_h->received(LM_PLAYBACK_START).isEmpty());
}

QTEST_MAIN(tst_LogicMdlAlarmVideo)
#include "tst_LogicMdlAlarmVideo.moc"
