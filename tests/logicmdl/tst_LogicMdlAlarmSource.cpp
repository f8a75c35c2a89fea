// Automatic alarms of one chosen channel: plain 804 alarm events on the
// report thread, at the automatic-alarm rate also below the report tick.

#include "LogicMdlCode.h"
#include "LogicMdlHarness.h"
#include "LogicMdlTestControl.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QtTest>

using namespace LogicMdlTest;

class tst_LogicMdlAlarmSource : public QObject
{
    Q_OBJECT
private slots:
    void cleanup();
    void chosenChannelRaisesAtTheRate();
    void nothingFromADeviceThatIsNotLoggedIn();
};

void tst_LogicMdlAlarmSource::cleanup()
{
    setAutoAlarmSource(QString(), 0, 0);
    setAutoAlarmInterval(0);
}

void tst_LogicMdlAlarmSource::chosenChannelRaisesAtTheRate()
{
    LogicMdlHarness h;
    QCOMPARE(h.login(QStringLiteral("7"), QStringLiteral("127.0.0.64"), 8000, QStringLiteral("admin"),
                     QStringLiteral("admin123")),
             0);
    QElapsedTimer elapsed;
    elapsed.start();
    setAutoAlarmSource(QStringLiteral("7"), 2, 3);
    setAutoAlarmInterval(20);
    QTRY_VERIFY_WITH_TIMEOUT(h.received(LM_ALARM_EVENT).size() >= 40, 10000);
    const qint64 ms = elapsed.elapsed();
    const int raised = autoAlarmSourceCount();
    // Five report ticks a second, yet about fifty alarms a second, never more.
    QVERIFY2(raised <= ms / 20 + 1, qPrintable(QStringLiteral("%1 alarms in %2 ms").arg(raised).arg(ms)));
    QVERIFY(raised >= h.received(LM_ALARM_EVENT).size());
    for (const LogicMdlHarness::Received &r : h.received(LM_ALARM_EVENT)) {
        QCOMPARE(LogicMdlHarness::text(r.record.szText1), QStringLiteral("7"));
        QCOMPARE(r.record.nArg1, 3);
        QCOMPARE(r.record.nArg4, 2);
        QCOMPARE(r.record.nArg2, 0);
        QCOMPARE(LogicMdlHarness::text(r.record.szText2).size(), 19);
        QVERIFY(r.thread == reportThreadId());
    }
    QCOMPARE(h.received(LM_ALARM_STATUS).size(), 0);

    // Back to the installation's own round of motion, input and intelligent alarms.
    setAutoAlarmSource(QString(), 0, 0);
    QTRY_VERIFY_WITH_TIMEOUT(h.received(LM_ALARM_STATUS).size() >= 1, 10000);
}

void tst_LogicMdlAlarmSource::nothingFromADeviceThatIsNotLoggedIn()
{
    LogicMdlHarness h;
    setAutoAlarmSource(QStringLiteral("8"), 0, 3);
    setAutoAlarmInterval(20);
    // A fence report behind several report ticks.
    Kavo_Proto_t fence = LogicMdlHarness::command(LM_NOTICE_518);
    injectReport(fence, {}, {}, 600);
    QVERIFY(h.waitFor(LM_NOTICE_518));
    QCOMPARE(h.received(LM_ALARM_EVENT).size(), 0);
    QCOMPARE(autoAlarmSourceCount(), 0);
}

TAVREX_TEST_MAIN(tst_LogicMdlAlarmSource)
#include "tst_LogicMdlAlarmSource.moc"
