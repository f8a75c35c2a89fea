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
    void secondInstance_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<SingleInstanceGuard::Outcome>("expected");

        QTest::newRow("first start") << "nothing" << SingleInstanceGuard::Outcome::Acquired;
        QTest::newRow("instance running") << "running" << SingleInstanceGuard::Outcome::RivalRunning;
        QTest::newRow("instance logging out still holds it")
            << "logging out" << SingleInstanceGuard::Outcome::Refused;
        QTest::newRow("old instance ended") << "ended" << SingleInstanceGuard::Outcome::Acquired;
        QTest::newRow("logged out and ended") << "logged out" << SingleInstanceGuard::Outcome::Acquired;
        // A crashed instance leaves the segment behind: it is no rival.
        QTest::newRow("old instance crashed") << "crashed" << SingleInstanceGuard::Outcome::Acquired;
    }
    void secondInstance()
    {
        QFETCH(QString, before);
        QFETCH(SingleInstanceGuard::Outcome, expected);
        TempWorkDir work;
        const QString key = keyFor(QTest::currentDataTag());

        std::unique_ptr<QProcess> first;
        if (before != QLatin1String("nothing")) {
            first = startHelper(key, before == QLatin1String("crashed") ? "crash" : "hold");
            QCOMPARE(firstLine(*first), QByteArray("acquired"));
        }
        if (before == QLatin1String("logging out") || before == QLatin1String("logged out"))
            QVERIFY(SingleInstanceGuard::markLoggingOut(key));
        if (before == QLatin1String("ended") || before == QLatin1String("logged out")) {
            first->closeWriteChannel();
            QVERIFY(first->waitForFinished(30000));
            QCOMPARE(first->exitCode(), 0);
        }
        if (before == QLatin1String("crashed")) {
            QVERIFY(first->waitForFinished(30000));
            QCOMPARE(first->exitStatus(), QProcess::CrashExit);
        }

        {
            SingleInstanceGuard second(key);
            QCOMPARE(second.acquire(), expected);
        }

        if (first && first->state() == QProcess::Running) {
            first->closeWriteChannel();
            QVERIFY(first->waitForFinished(30000));
            QCOMPARE(first->exitStatus(), QProcess::NormalExit);
            QCOMPARE(first->exitCode(), 0);
        }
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
