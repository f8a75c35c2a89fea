// SIGTERM and SIGINT become a Qt signal in the event loop, so that the client
// can close itself; the process lives on, and the handlers in place before
// come back when the watch goes.
#include "ShutdownSignals.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtTest>

#include <atomic>
#include <csignal>

namespace {
std::atomic<int> g_seen{0};

void countSignal(int)
{
    ++g_seen;
}
} // namespace

class tst_ShutdownSignals : public QObject
{
    Q_OBJECT
private slots:
    void signalsArriveInTheEventLoop_data();
    void signalsArriveInTheEventLoop();
    void onlyOneWatchAtATime();
    void previousHandlersComeBack();
};

void tst_ShutdownSignals::signalsArriveInTheEventLoop_data()
{
    QTest::addColumn<int>("number");
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void tst_ShutdownSignals::signalsArriveInTheEventLoop()
{
    QFETCH(int, number);
    ShutdownSignals watch;
    QVERIFY(watch.isInstalled());
    QSignalSpy requested(&watch, &ShutdownSignals::requested);
    QVERIFY(!watch.wasRequested());

    QCOMPARE(::raise(number), 0);
    // Nothing runs inside the handler: the report waits for the event loop.
    QCOMPARE(requested.count(), 0);
    QVERIFY(requested.wait(5000));
    QCOMPARE(requested.count(), 1);
    QCOMPARE(requested.first().first().toInt(), number);
    QVERIFY(watch.wasRequested());
}

void tst_ShutdownSignals::onlyOneWatchAtATime()
{
    ShutdownSignals first;
    {
        ShutdownSignals second;
        QVERIFY(!second.isInstalled());
    }
    QVERIFY(first.isInstalled());
    QSignalSpy requested(&first, &ShutdownSignals::requested);
    QCOMPARE(::raise(SIGTERM), 0);
    QVERIFY(requested.wait(5000));
}

void tst_ShutdownSignals::previousHandlersComeBack()
{
    struct sigaction counting = {};
    counting.sa_handler = countSignal;
    sigemptyset(&counting.sa_mask);
    struct sigaction before[2];
    QCOMPARE(::sigaction(SIGTERM, &counting, &before[0]), 0);
    QCOMPARE(::sigaction(SIGINT, &counting, &before[1]), 0);
    auto restore = qScopeGuard([&before] {
        ::sigaction(SIGTERM, &before[0], nullptr);
        ::sigaction(SIGINT, &before[1], nullptr);
    });
    g_seen = 0;
    {
        ShutdownSignals watch;
        QSignalSpy requested(&watch, &ShutdownSignals::requested);
        QCOMPARE(::raise(SIGTERM), 0);
        QVERIFY(requested.wait(5000));
        QCOMPARE(g_seen.load(), 0);
    }
    QCOMPARE(::raise(SIGTERM), 0);
    QCOMPARE(::raise(SIGINT), 0);
    QCOMPARE(g_seen.load(), 2);
}

TAVREX_TEST_GUILESS_MAIN(tst_ShutdownSignals)
#include "tst_shutdownsignals.moc"
