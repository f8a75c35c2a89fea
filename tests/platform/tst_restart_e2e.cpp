// The real client logging out for a restart: from the logout until its
// process is gone no other start gets through the single-instance check, and
// "gd" starts it again in the same folder afterwards.

#include "ProcessWatch.h"
#include "SingleInstanceGuard.h"
#include "TempWorkDir.h"
#include "TestMain.h"
#include "UiClient.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QtTest>

#include <csignal>

class TestRestartE2e : public QObject
{
    Q_OBJECT

private:
    static QString binPath(const char *name)
    {
        return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
    }

    // The processes of this program started with this single-instance key
    // (the client the test started, "gd" and the client it started), found by
    // their environment.
    static QList<qint64> processesWith(const QString &key, const char *program = "tavrex_uitest")
    {
        const QByteArray entry = "TAVREX_INSTANCE_KEY=" + key.toUtf8() + '\0';
        const QString client = QFileInfo(binPath(program)).canonicalFilePath();
        QList<qint64> pids;
        const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs);
        for (const QString &name : entries) {
            bool number = false;
            const qint64 pid = name.toLongLong(&number);
            if (!number || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != client)
                continue;
            QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
            if (environment.open(QIODevice::ReadOnly) && environment.readAll().contains(entry))
                pids << pid;
        }
        return pids;
    }

    // Lets "gd" finish, then ends the clients it started.
    static bool endClients(const QString &key)
    {
        for (qint64 pid : processesWith(key, "gd")) {
            if (!ProcessWatch::waitForExit(pid, 60000))
                return false;
        }
        for (qint64 pid : processesWith(key)) {
            ::kill(pid_t(pid), SIGTERM);
            if (!ProcessWatch::waitForExit(pid, 60000))
                return false;
        }
        return true;
    }

private slots:
    void startsNothingBeforeTheOldClientEnded()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display; run under xvfb-run");
        TempWorkDir work;
        QVERIFY(work.isValid());
        const QString key = QStringLiteral("tavrex-restart-e2e-%1").arg(QCoreApplication::applicationPid());
        QFile steps(work.filePath(QStringLiteral("steps.txt")));
        QVERIFY(steps.open(QIODevice::WriteOnly));
        steps.write(UiClient::firstRunSteps() + "click userButton\nclick Yes\n");
        steps.close();

        QProcess client;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        env.insert(QStringLiteral("SDL_AUDIODRIVER"), QStringLiteral("dummy"));
        env.insert(QStringLiteral("TAVREX_UI_SCRIPT"), steps.fileName());
        env.insert(QStringLiteral("TAVREX_INSTANCE_KEY"), key);
        client.setProcessEnvironment(env);
        client.setWorkingDirectory(work.path());
        // Files, not pipes: the restarted client writes on after this one ended.
        const QString errors = work.filePath(QStringLiteral("errors.txt"));
        client.setStandardOutputFile(QProcess::nullDevice());
        client.setStandardErrorFile(errors);
        auto cleanUp = qScopeGuard([&] {
            client.kill();
            client.waitForFinished();
            endClients(key);
            // What the clients left of their segment goes with this start.
            SingleInstanceGuard(key).acquire();
        });
        const auto errorText = [&errors] {
            QFile file(errors);
            return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        };
        client.start(binPath("tavrex_uitest"), QStringList());
        QVERIFY(client.waitForStarted());
        const qint64 pid = client.processId();
        QTRY_VERIFY2_WITH_TIMEOUT(errorText().contains("ui-script: click Yes"), errorText().constData(), 120000);

        // The old client tears down for seconds after its logout.
        QElapsedTimer clock;
        clock.start();
        for (;;) {
            SingleInstanceGuard::Outcome outcome;
            {
                SingleInstanceGuard probe(key);
                outcome = probe.acquire();
            }
            const bool ended = ProcessWatch::waitForExit(pid, 0);
            QVERIFY2(ended || outcome != SingleInstanceGuard::Outcome::Acquired,
                     "a second start got through while the old client still ran");
            if (ended)
                break;
            QVERIFY2(clock.elapsed() < 120000, "the old client does not end");
            QTest::qWait(10);
        }
        QVERIFY(client.waitForFinished(30000));
        QCOMPARE(client.exitStatus(), QProcess::NormalExit);
        QCOMPARE(client.exitCode(), 0);

        QTRY_VERIFY_WITH_TIMEOUT(!processesWith(key).isEmpty(), 60000);
        QVERIFY(!processesWith(key).contains(pid));
        QVERIFY(endClients(key));
    }
};

TAVREX_TEST_GUILESS_MAIN(TestRestartE2e)
#include "tst_restart_e2e.moc"
