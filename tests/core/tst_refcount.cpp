#include "CustomTimer.h"
#include "DEVICENOTICE.h"
#include "TestMain.h"

#include <QElapsedTimer>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <thread>
#include <vector>

class tst_RefCount : public QObject
{
    Q_OBJECT
private slots:
    void firstReferenceAndRelease();
    void releaseOnZeroKeepsTheObject();
    void concurrentHoldersDeleteExactlyOnce();
    void timerTicksFromItsOwnThread();
    void restartKeepsTheNewInterval();
    void destroyWhileRunningStopsTicks();
};

void tst_RefCount::firstReferenceAndRelease()
{
    auto *notice = new DEVICENOTICE;
    QPointer<DEVICENOTICE> alive(notice);
    QCOMPARE(notice->AddRef(), 1);
    QCOMPARE(notice->AddRef(), 2);
    QCOMPARE(notice->Release(), 1);
    QVERIFY(alive);
    QCOMPARE(notice->Release(), 0);
    QVERIFY(!alive);
}

void tst_RefCount::releaseOnZeroKeepsTheObject()
{
    auto *notice = new DEVICENOTICE;
    QPointer<DEVICENOTICE> alive(notice);
    QCOMPARE(notice->Release(), -1);
    QVERIFY(alive);
    QCOMPARE(notice->refCount(), 0);
    QCOMPARE(notice->AddRef(), 1);
    QCOMPARE(notice->Release(), 0);
    QVERIFY(!alive);
}

// Holders on several threads: the last Release deletes, and only once (a
// double delete shows up under the address sanitizer).
void tst_RefCount::concurrentHoldersDeleteExactlyOnce()
{
    for (int round = 0; round < 200; ++round) {
        auto *notice = new DEVICENOTICE;
        std::atomic<int> destroyed{0};
        connect(notice, &QObject::destroyed, notice, [&destroyed]() { ++destroyed; }, Qt::DirectConnection);
        notice->AddRef();
        std::vector<std::thread> threads;
        for (int t = 0; t < 4; ++t) {
            notice->AddRef();
            threads.emplace_back([notice]() {
                notice->AddRef();
                notice->Release();
                notice->Release();
            });
        }
        notice->Release();
        for (auto &t : threads)
            t.join();
        QCOMPARE(destroyed.load(), 1);
    }
}

void tst_RefCount::timerTicksFromItsOwnThread()
{
    CustomTimer timer(this);
    QThread *tickThread = nullptr;
    connect(&timer, &CustomTimer::TimeOut, &timer, [&tickThread]() { tickThread = QThread::currentThread(); },
            Qt::DirectConnection);
    QSignalSpy ticks(&timer, &CustomTimer::TimeOut);
    emit timer.startSignal(10);
    QTRY_VERIFY(ticks.count() >= 3);
    emit timer.stopSignal();
    QVERIFY(tickThread);
    QVERIFY(tickThread != QThread::currentThread());
}

// A running timer restarted with a short interval ticks at the new one,
// counted from the restart: one that ignored the restart would tick only
// after the first, long interval, long after the wait below.
void tst_RefCount::restartKeepsTheNewInterval()
{
    CustomTimer timer(this);
    QSignalSpy ticks(&timer, &CustomTimer::TimeOut);
    emit timer.startSignal(60000);
    // Started before the restart is asked for: the timer's thread can take
    // the restart before this thread runs again.
    QElapsedTimer sinceRestart;
    sinceRestart.start();
    emit timer.startSignal(100);
    QVERIFY2(ticks.wait(5000), "the restart was ignored");
    // The first tick after a restart comes a whole interval after it.
    QVERIFY2(sinceRestart.elapsed() >= 90, qPrintable(QString::number(sinceRestart.elapsed())));
    QVERIFY(ticks.wait(5000));
    emit timer.stopSignal();
}

// Destruction stops the running timer and joins its thread: it must neither
// hang on the blocking stop nor leave the thread running.
void tst_RefCount::destroyWhileRunningStopsTicks()
{
    std::atomic<int> ticks{0};
    std::atomic<QThread *> tickThread{nullptr};
    auto *timer = new CustomTimer(nullptr);
    connect(timer, &CustomTimer::TimeOut, timer, [&]() {
        tickThread = QThread::currentThread();
        ++ticks;
    }, Qt::DirectConnection);
    emit timer->startSignal(1);
    QTRY_VERIFY(ticks.load() > 0);
    QPointer<QThread> worker(tickThread.load());
    QVERIFY(worker);
    delete timer;
    QVERIFY(!worker);
    const int after = ticks.load();
    QCoreApplication::processEvents();
    QCOMPARE(ticks.load(), after);
}

TAVREX_TEST_MAIN(tst_RefCount)
#include "tst_refcount.moc"
