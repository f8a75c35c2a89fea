#include "SingleInstanceGuard.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

#include <memory>

Q_DECLARE_METATYPE(SingleInstanceGuard::Outcome)

class TestSingleInstance : public QObject
{
    Q_OBJECT

private:
    // Each test uses a key of its own, never the client's.
    static QString keyFor(const char *tag)
    {
        return QStringLiteral("tavrex-test-%1-%2").arg(QCoreApplication::applicationPid()).arg(QLatin1String(tag));
    }

    static std::unique_ptr<QProcess> startHelper(const QString &key, const QString &mode)
    {
        auto helper = std::make_unique<QProcess>();
        helper->start(QCoreApplication::applicationDirPath() + QStringLiteral("/platform_instance_helper"),
                      {key, mode});
        return helper;
    }

    static QByteArray firstLine(QProcess &helper)
    {
        if (!helper.canReadLine() && !helper.waitForReadyRead(30000))
            return QByteArray();
        return helper.readLine().trimmed();
    }

private slots:
    // The first instance runs in a helper: "hold" keeps its guard, "teardown"
    // lets its guard go as the client does before it ends, "crash" aborts.
    void secondInstance_data()
    {
        QTest::addColumn<QString>("first");
        QTest::addColumn<bool>("logsOut");
        QTest::addColumn<bool>("ends");
        QTest::addColumn<SingleInstanceGuard::Outcome>("expected");

        QTest::newRow("first start") << "" << false << false << SingleInstanceGuard::Outcome::Acquired;
        QTest::newRow("instance running") << "hold" << false << false << SingleInstanceGuard::Outcome::RivalRunning;
        QTest::newRow("instance logging out still holds it")
            << "hold" << true << false << SingleInstanceGuard::Outcome::Refused;
        QTest::newRow("old instance ended") << "hold" << false << true << SingleInstanceGuard::Outcome::Acquired;
        QTest::newRow("logged out and ended") << "hold" << true << true << SingleInstanceGuard::Outcome::Acquired;
        // A crashed instance leaves the segment behind: it is no rival.
        QTest::newRow("old instance crashed") << "crash" << false << false << SingleInstanceGuard::Outcome::Acquired;
        // Until its process is gone an instance holds the segment, also after
        // its guard went.
        QTest::newRow("instance tearing down")
            << "teardown" << false << false << SingleInstanceGuard::Outcome::RivalRunning;
        QTest::newRow("instance tearing down for a restart")
            << "teardown" << true << false << SingleInstanceGuard::Outcome::Refused;
        QTest::newRow("restarted after the teardown")
            << "teardown" << true << true << SingleInstanceGuard::Outcome::Acquired;
    }
    void secondInstance()
    {
        QFETCH(QString, first);
        QFETCH(bool, logsOut);
        QFETCH(bool, ends);
        QFETCH(SingleInstanceGuard::Outcome, expected);
        TempWorkDir work;
        const QString key = keyFor(QTest::currentDataTag());

        std::unique_ptr<QProcess> helper;
        if (!first.isEmpty()) {
            helper = startHelper(key, first);
            QCOMPARE(firstLine(*helper), QByteArray("acquired"));
        }
        if (logsOut)
            QVERIFY(SingleInstanceGuard::markLoggingOut(key));
        if (ends) {
            helper->closeWriteChannel();
            QVERIFY(helper->waitForFinished(30000));
            QCOMPARE(helper->exitCode(), 0);
        }
        if (first == QLatin1String("crash")) {
            QVERIFY(helper->waitForFinished(30000));
            QCOMPARE(helper->exitStatus(), QProcess::CrashExit);
        }

        {
            SingleInstanceGuard second(key);
            // An instance that still runs is not waited for here.
            if (!ends)
                second.setLeaverWait(0);
            QCOMPARE(second.acquire(), expected);
        }

        if (helper && helper->state() == QProcess::Running) {
            helper->closeWriteChannel();
            QVERIFY(helper->waitForFinished(30000));
            QCOMPARE(helper->exitStatus(), QProcess::NormalExit);
            QCOMPARE(helper->exitCode(), 0);
        }
        // What an ended instance left behind is no rival, and goes with the
        // next start.
        SingleInstanceGuard next(key);
        QCOMPARE(next.acquire(), SingleInstanceGuard::Outcome::Acquired);
    }

    // The instance that ended may still hold the segment for a while: the
    // kernel drops its attachment only once nothing holds its memory any
    // more. Its successor waits for that when it said it was leaving, up to
    // a bound; an instance that did not is not waited for.
    void successorWaitsForALeaversAttachment_data()
    {
        QTest::addColumn<bool>("logsOut");
        QTest::addColumn<bool>("lingerEnds");
        QTest::addColumn<SingleInstanceGuard::Outcome>("expected");
        QTest::addColumn<bool>("waits");

        QTest::newRow("leaver's attachment goes while its successor waits")
            << true << true << SingleInstanceGuard::Outcome::Acquired << true;
        QTest::newRow("leaver's attachment outlasts the wait")
            << true << false << SingleInstanceGuard::Outcome::Refused << true;
        QTest::newRow("instance that did not say it was leaving")
            << false << true << SingleInstanceGuard::Outcome::RivalRunning << false;
    }
    void successorWaitsForALeaversAttachment()
    {
        QFETCH(bool, logsOut);
        QFETCH(bool, lingerEnds);
        QFETCH(SingleInstanceGuard::Outcome, expected);
        QFETCH(bool, waits);
        TempWorkDir work;
        const QString key = keyFor(QTest::currentDataTag());

        std::unique_ptr<QProcess> old = startHelper(key, "teardown");
        QCOMPARE(firstLine(*old), QByteArray("acquired"));
        std::unique_ptr<QProcess> memory = startHelper(key, "linger");
        QCOMPARE(firstLine(*memory), QByteArray("attached"));
        if (logsOut)
            QVERIFY(SingleInstanceGuard::markLoggingOut(key));
        old->closeWriteChannel();
        QVERIFY(old->waitForFinished(30000));
        QCOMPARE(old->exitCode(), 0);

        int pauses = 0;
        bool memoryEnded = false;
        {
            SingleInstanceGuard successor(key);
            successor.setLeaverWait(lingerEnds ? 60000 : 100, [&] {
                if (++pauses == 1 && lingerEnds) {
                    memory->closeWriteChannel();
                    memoryEnded = memory->waitForFinished(30000);
                }
            });
            QCOMPARE(successor.acquire(), expected);
        }
        QCOMPARE(pauses > 0, waits);
        if (waits && lingerEnds)
            QVERIFY(memoryEnded);

        if (memory->state() != QProcess::NotRunning) {
            memory->closeWriteChannel();
            QVERIFY(memory->waitForFinished(30000));
        }
        QCOMPARE(memory->exitCode(), 0);
        SingleInstanceGuard next(key);
        QCOMPARE(next.acquire(), SingleInstanceGuard::Outcome::Acquired);
    }

    // The refused starter does not disturb the running one: a third start is
    // still refused, and once the first ends a new start runs.
    void runningInstanceUnaffected()
    {
        const QString key = keyFor("unaffected");
        std::unique_ptr<QProcess> first = startHelper(key, "hold");
        QCOMPARE(firstLine(*first), QByteArray("acquired"));

        std::unique_ptr<QProcess> second = startHelper(key, "hold");
        QVERIFY(second->waitForFinished(30000));
        QCOMPARE(second->exitCode(), 2);
        QCOMPARE(first->state(), QProcess::Running);

        SingleInstanceGuard third(key);
        QCOMPARE(third.acquire(), SingleInstanceGuard::Outcome::RivalRunning);

        first->closeWriteChannel();
        QVERIFY(first->waitForFinished(30000));
        SingleInstanceGuard fourth(key);
        QCOMPARE(fourth.acquire(), SingleInstanceGuard::Outcome::Acquired);
    }

    void logoutMarkerWithoutInstance()
    {
        QVERIFY(!SingleInstanceGuard::markLoggingOut(keyFor("none")));
    }

    // TAVREX_INSTANCE_KEY gives a client started by a test or a benchmark a
    // segment of its own: the check and the logout marker both use it, and a
    // client holding the usual key is no rival.
    void keyFromTheEnvironment()
    {
        const QByteArray saved = qgetenv("TAVREX_INSTANCE_KEY");
        const bool wasSet = qEnvironmentVariableIsSet("TAVREX_INSTANCE_KEY");
        auto restore = qScopeGuard([saved, wasSet] {
            if (wasSet)
                qputenv("TAVREX_INSTANCE_KEY", saved);
            else
                qunsetenv("TAVREX_INSTANCE_KEY");
        });
        qunsetenv("TAVREX_INSTANCE_KEY");
        QCOMPARE(SingleInstanceGuard::defaultKey(), QStringLiteral("tavrex"));
        qputenv("TAVREX_INSTANCE_KEY", QByteArray());
        QCOMPARE(SingleInstanceGuard::defaultKey(), QStringLiteral("tavrex"));

        const QString own = keyFor("environment");
        qputenv("TAVREX_INSTANCE_KEY", own.toUtf8());
        QCOMPARE(SingleInstanceGuard::defaultKey(), own);

        // A client on another key does not stop this one; one on this key does.
        const QString other = keyFor("other client");
        std::unique_ptr<QProcess> elsewhere = startHelper(other, "hold");
        QCOMPARE(firstLine(*elsewhere), QByteArray("acquired"));
        std::unique_ptr<QProcess> running = startHelper(own, "hold");
        QCOMPARE(firstLine(*running), QByteArray("acquired"));
        {
            SingleInstanceGuard guard;
            QCOMPARE(guard.acquire(), SingleInstanceGuard::Outcome::RivalRunning);
        }
        QVERIFY(SingleInstanceGuard::markLoggingOut());
        {
            SingleInstanceGuard guard;
            guard.setLeaverWait(0);
            QCOMPARE(guard.acquire(), SingleInstanceGuard::Outcome::Refused);
        }
        for (QProcess *helper : {elsewhere.get(), running.get()}) {
            helper->closeWriteChannel();
            QVERIFY(helper->waitForFinished(30000));
            QCOMPARE(helper->exitCode(), 0);
        }
        SingleInstanceGuard guard;
        QCOMPARE(guard.acquire(), SingleInstanceGuard::Outcome::Acquired);
    }
};

TAVREX_TEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
