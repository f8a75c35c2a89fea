/*
 * Runs a separate helper program that crashes on purpose and examines the dump it leaves, since a
 * crash in the test's own process would end the test run. The crash tests start the helper in a
 * temporary folder, wait for it to die, then list and read the ".dmp" files there. Two tests need
 * no crash and call the handler's naming and pruning functions directly. Dumps are ordered by
 * comparing names as text, which works because a name is a fixed-width time with the year first.
 */
#include "CrashHandler.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

#include <csignal>

class TestCrashHandler : public QObject
{
    Q_OBJECT

private:
    static QString helperPath()
    {
        // The helper is expected beside the test program. A full path is needed because the
        // helper's working folder is the temporary one.
        return QCoreApplication::applicationDirPath() + QStringLiteral("/platform_crash_helper");
    }

    static QStringList dumps(const QString &folder)
    {
        // The pattern also matches files such as "notes.dmp" that are not dumps; a test that
        // creates those takes them out of the list itself.
        QStringList names = QDir(folder).entryList({QStringLiteral("*.dmp")}, QDir::Files);
        // Text order is time order for dated names, so the first entry is the oldest dump and the
        // last the newest.
        names.sort();
        return names;
    }

    // Uses the time zone the value carries: UTC in the calendar rows, local time for names
    // compared with a real crash.
    static QString stamp(const QDateTime &when)
    {
        return when.toString(QStringLiteral("yyyyMMddHHmmss"));
    }

    // A failing QVERIFY in here records the failure and returns from this function, not from the
    // test that called it.
    static void writeFile(const QString &path, const QByteArray &content,
                          QFileDevice::Permissions permissions)
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(content);
        file.close();
        // Set explicitly after writing, so the result does not depend on the umask.
        QVERIFY(file.setPermissions(permissions));
    }

    static bool ownerOnly(const QString &path)
    {
        // Tested by mask instead of equality, because Qt also reports the current user's rights as
        // separate bits. Mode 0600 passes, 0644 fails on the group's read bit.
        const QFileDevice::Permissions p = QFileInfo(path).permissions();
        return (p & (QFileDevice::ReadOwner | QFileDevice::WriteOwner))
                   == (QFileDevice::ReadOwner | QFileDevice::WriteOwner)
               && !(p & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther
                         | QFileDevice::WriteOther | QFileDevice::ExeOwner));
    }

private slots:
    // The handler builds the name without the C library's time functions.
    void dumpNameMatchesCalendar_data()
    {
        QTest::addColumn<QDateTime>("when");
        QTest::newRow("epoch") << QDateTime(QDate(1970, 1, 1), QTime(0, 0, 0), Qt::UTC);
        QTest::newRow("leap day") << QDateTime(QDate(2024, 2, 29), QTime(23, 59, 59), Qt::UTC);
        QTest::newRow("after leap day") << QDateTime(QDate(2024, 3, 1), QTime(0, 0, 1), Qt::UTC);
        // 2100 divides by 100 but not by 400, so it has no 29 February and 1 March directly
        // follows the 28th.
        QTest::newRow("century not leap") << QDateTime(QDate(2100, 3, 1), QTime(12, 0, 0), Qt::UTC);
        QTest::newRow("year end") << QDateTime(QDate(2023, 12, 31), QTime(23, 59, 59), Qt::UTC);
        // One hour before the epoch is -3600 seconds. The day must be rounded down to -1; dividing
        // towards zero would give day 0, 1 January 1970.
        QTest::newRow("before 1970") << QDateTime(QDate(1969, 12, 31), QTime(23, 0, 0), Qt::UTC);
    }
    void dumpNameMatchesCalendar()
    {
        QFETCH(QDateTime, when);
        QCOMPARE(QString::fromLatin1(CrashHandler::dumpNameFor(when.toSecsSinceEpoch())),
                 stamp(when) + QStringLiteral(".dmp"));
    }

    void crashLeavesDatedDump_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<int>("signal");
        QTest::newRow("null pointer") << "segv" << int(SIGSEGV);
        QTest::newRow("abort") << "abort" << int(SIGABRT);
        QTest::newRow("division by zero") << "fpe" << int(SIGFPE);
        // The thread's own stack is used up here, so a dump can appear only if the handler runs on
        // another stack.
        QTest::newRow("stack overflow") << "overflow" << int(SIGSEGV);
    }
    void crashLeavesDatedDump()
    {
        QFETCH(QString, mode);
        QFETCH(int, signal);
        TempWorkDir work;

        const QDateTime before = QDateTime::currentDateTime().addSecs(-1);
        QProcess helper;
        helper.setWorkingDirectory(work.path());
        helper.start(helperPath(), {mode});
        QVERIFY(helper.waitForFinished(30000));
        const QDateTime after = QDateTime::currentDateTime().addSecs(1);

        // The helper must still die from a signal after the dump is written. Its own exit codes 2,
        // 3 and 4 would count as a normal exit.
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);
        const QStringList names = dumps(work.path());
        QCOMPARE(names.size(), 1);
        const QString name = names.first();
        // The lower bound has no suffix and the upper one has. For a crash in the second
        // 20240229235959, the name with ".dmp" sorts after the bare stamp, and without the suffix
        // on the upper bound it would be too large in that very second.
        QVERIFY2(name >= stamp(before) && name <= stamp(after) + ".dmp", qPrintable(name));
        QVERIFY(ownerOnly(work.filePath(name)));

        QFile dump(work.filePath(name));
        QVERIFY(dump.open(QIODevice::ReadOnly));
        const QByteArray content = dump.readAll();
        // The space after the number keeps signal 1 from matching the start of 11.
        QVERIFY2(content.startsWith("Fatal signal " + QByteArray::number(signal) + " "),
                 content.left(80).constData());
        // Both crashing functions of the helper share this prefix, so one check serves the four
        // modes.
        QVERIFY2(content.contains("crashHelper"), "the backtrace names the crashing function");
        QVERIFY(content.contains("Memory map:"));
    }

    // A dump of the same second is replaced, and only the newest ten dumps
    // stay; files that merely end in ".dmp" are not dumps.
    void replacesAndKeepsNewestTen()
    {
        TempWorkDir work;
        QProcess helper;
        helper.setWorkingDirectory(work.path());
        helper.start(helperPath(), {QStringLiteral("segv"), QStringLiteral("wait")});
        QVERIFY(helper.waitForReadyRead(30000));
        // The helper prints "ready" after installing the handler, so the files made below are
        // dealt with at the crash, not at the start.
        QCOMPARE(helper.readLine().trimmed(), QByteArray("ready"));

        const QDateTime now = QDateTime::currentDateTime();
        QStringList current;
        // The second of the crash is not known in advance. Names for now and the next five seconds
        // make it hit an existing file, and the wider permissions show whether replacing narrows
        // them.
        for (int s = 0; s < 6; ++s) {
            current << stamp(now.addSecs(s)) + ".dmp";
            writeFile(work.filePath(current.last()), "older content",
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther);
        }
        QStringList old;
        // Five old and six current names make eleven dumps. The crash replaces one of the six, so
        // the count stays eleven and just 20200101000000.dmp has to go.
        for (int i = 0; i < 5; ++i) {
            old << QStringLiteral("2020010100000%1.dmp").arg(i);
            writeFile(work.filePath(old.last()), "old", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        }
        writeFile(work.filePath("notes.dmp"), "x", QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        // Sorts before the 2020 dumps, so pruning by suffix alone would delete it first.
        writeFile(work.filePath("2019.dmp"), "x", QFileDevice::ReadOwner | QFileDevice::WriteOwner);

        helper.write("go\n");
        QVERIFY(helper.waitForFinished(30000));
        QCOMPARE(helper.exitStatus(), QProcess::CrashExit);

        QStringList kept = dumps(work.path());
        // removeOne proves that the file survived and also takes it out of the count of dumps.
        QVERIFY(kept.removeOne("notes.dmp"));
        QVERIFY(kept.removeOne("2019.dmp"));
        QCOMPARE(kept.size(), CrashHandler::keptDumps);
        QVERIFY2(!kept.contains(old.first()), "the oldest dump goes");
        for (int i = 1; i < old.size(); ++i)
            QVERIFY(kept.contains(old.at(i)));

        int written = 0;
        for (const QString &name : current) {
            QFile file(work.filePath(name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            if (file.readAll().startsWith("Fatal signal")) {
                ++written;
                QVERIFY2(ownerOnly(file.fileName()), "a replaced dump is owner-only");
            }
        }
        // Exactly one prepared file may be overwritten; the others must keep their older content.
        QCOMPARE(written, 1);
    }

    void installPrunesLeftOverDumps()
    {
        TempWorkDir work;
        // Fifteen dumps, seconds 10 to 24. Starting at 10 keeps the names at fourteen digits, and
        // the newest ten are 15 to 24.
        for (int i = 10; i < 25; ++i)
            writeFile(work.filePath(QStringLiteral("202001010000%1.dmp").arg(i)), "old",
                      QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        CrashHandler::pruneDumps(work.path());
        const QStringList kept = dumps(work.path());
        QCOMPARE(kept.size(), CrashHandler::keptDumps);
        QCOMPARE(kept.first(), QStringLiteral("20200101000015.dmp"));
        QCOMPARE(kept.last(), QStringLiteral("20200101000024.dmp"));
    }
};

TAVREX_TEST_GUILESS_MAIN(TestCrashHandler)
#include "tst_crashhandler.moc"
