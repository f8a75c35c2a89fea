/*
 * Tests the wait for another process to end, and the restart that follows such an end, with real
 * child processes started from the test program's own folder. The helper and the client run until
 * their standard input is closed, so a test can look at the state before and after the end. What
 * the restarted programs did is read back from runs.txt in a temporary working folder.
 */
#include "ProcessWatch.h"
#include "RestartProgram.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QtTest>

class TestRestart : public QObject
{
    Q_OBJECT

private:
    static QString binPath(const char *name)
    {
        return QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(name);
    }

    // A file that is not there yet gives an empty list, so a test can poll this from the start.
    // The newline at the end of the last line leaves an empty entry after the split, which would
    // otherwise count as a run.
    static QList<QByteArray> runs(const TempWorkDir &work)
    {
        QFile file(work.filePath(QStringLiteral("runs.txt")));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QList<QByteArray> lines = file.readAll().split('\n');
        lines.removeAll(QByteArray());
        return lines;
    }

    // The status file of a process shows the state of its main thread. Z means that this thread
    // has ended while the process entry remains, as it does when other threads still run.
    static bool mainThreadEnded(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        return status.open(QIODevice::ReadOnly) && status.readAll().contains("State:\tZ");
    }

private slots:
    void waitsForAnotherProcess()
    {
        QProcess other;
        other.start(binPath("platform_instance_helper"), {QStringLiteral("unused"), QStringLiteral("sleep")});
        QVERIFY(other.waitForReadyRead(30000));
        QVERIFY(!ProcessWatch::waitForExit(other.processId(), 200));
        // QProcess gives 0 as the id once it has noticed the end, so the number is kept for the
        // waits below.
        const qint64 pid = other.processId();
        other.closeWriteChannel();
        QVERIFY(ProcessWatch::waitForExit(pid, 30000));
        QVERIFY(other.waitForFinished(30000));
        // A wait of 0 only looks: a process that is gone and already collected must count as ended
        // too.
        QVERIFY(ProcessWatch::waitForExit(pid, 0));
    }

    // A process whose main thread has ended runs on while another thread of
    // it does: it still holds its files and has not ended.
    void waitsForEveryThread_data()
    {
        QTest::addColumn<bool>("polling");
        QTest::newRow("process descriptor") << false;
        QTest::newRow("looking at /proc") << true;
    }
    void waitsForEveryThread()
    {
        QFETCH(bool, polling);
        const auto waitForExit = polling ? &ProcessWatch::waitForExitByPolling : &ProcessWatch::waitForExit;
        QProcess other;
        other.start(binPath("platform_instance_helper"), {QStringLiteral("unused"), QStringLiteral("threads")});
        QVERIFY(other.waitForReadyRead(30000));
        const qint64 pid = other.processId();
        // The next check means something only once the main thread is gone: a wait that watched
        // that thread alone would report the end here, although the process still runs.
        QTRY_VERIFY_WITH_TIMEOUT(mainThreadEnded(pid), 30000);

        QVERIFY(!waitForExit(pid, 200));
        other.closeWriteChannel();
        QVERIFY(waitForExit(pid, 30000));
        QVERIFY(other.waitForFinished(30000));
        QCOMPARE(other.exitCode(), 0);
    }

    // Exit code 5 starts "gd", which starts the client again only after the
    // first process has ended, in the same working folder.
    void restartsClientAfterItEnded()
    {
        TempWorkDir work;
        QProcess client;
        client.setWorkingDirectory(work.path());
        client.start(binPath("platform_restart_client"), QStringList());
        QVERIFY(client.waitForStarted(30000));
        QTRY_VERIFY_WITH_TIMEOUT(runs(work).size() >= 2, 30000);
        QCOMPARE(runs(work).at(1), QByteArray("launched"));

        client.closeWriteChannel();
        QVERIFY(client.waitForFinished(30000));
        QCOMPARE(client.exitCode(), RestartProgram::exitCode);

        // The second client is no child of this test, so its start shows only in the file.
        QTRY_COMPARE_WITH_TIMEOUT(runs(work).size(), 4, 30000);
        const QList<QByteArray> lines = runs(work);
        // With 100 and 200 as sample marks the lines are "start 100", "launched", "end 100",
        // "start 200". Cutting "end " from the third leaves "100", so the first line must be
        // "start 100", and the fourth must carry another mark.
        QCOMPARE(lines.at(0), "start " + lines.at(2).mid(4));
        QCOMPARE(lines.at(2).left(4), QByteArray("end "));
        QVERIFY2(lines.at(3).startsWith("start ") && lines.at(3) != lines.at(0),
                 "a new process starts after the old one's end");
    }

    // gd only ever starts a program of its own folder.
    void gdRefusesBadArguments_data()
    {
        QTest::addColumn<QStringList>("arguments");
        // Process 1 outlives the test, so gd has to refuse the name without seeing that process
        // end.
        QTest::newRow("path instead of a name") << QStringList{"1", "/bin/true"};
        QTest::newRow("climbing out") << QStringList{"1", "../bin/platform_restart_client"};
        QTest::newRow("not beside gd") << QStringList{"1", "no_such_program"};
        QTest::newRow("no process id") << QStringList{"abc", "platform_restart_client"};
        QTest::newRow("missing program") << QStringList{"1"};
    }
    void gdRefusesBadArguments()
    {
        QFETCH(QStringList, arguments);
        TempWorkDir work;
        QProcess gd;
        gd.setWorkingDirectory(work.path());
        gd.start(binPath("gd"), arguments);
        QVERIFY(gd.waitForFinished(30000));
        QCOMPARE(gd.exitCode(), 1);
        QVERIFY(runs(work).isEmpty());
    }

    void plainProgramNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("plain");
        QTest::newRow("client") << "tavrex" << true;
        QTest::newRow("empty") << "" << false;
        QTest::newRow("dot") << "." << false;
        QTest::newRow("dot dot") << ".." << false;
        QTest::newRow("slash") << "sub/tavrex" << false;
        // Linux allows a backslash within a file name, yet such a name is refused as well.
        QTest::newRow("backslash") << "sub\\tavrex" << false;
    }
    void plainProgramNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, plain);
        QCOMPARE(RestartProgram::isPlainProgramName(name), plain);
    }
};

TAVREX_TEST_GUILESS_MAIN(TestRestart)
#include "tst_restart.moc"
