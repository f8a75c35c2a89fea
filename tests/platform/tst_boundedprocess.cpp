// Helper programs the client starts (the configuration import's rebuild) must
// not outlive it, nor take more memory than they are given, and only
// programs of the client's own folder are started.
#include "BoundedProcess.h"
#include "ProcessWatch.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

namespace {

constexpr int kWaitMs = 30000;
const char kHelper[] = "platform_bounded_helper";

} // namespace

class tst_BoundedProcess : public QObject
{
    Q_OBJECT

private slots:
    // The client killed outright (a crash, kill -9) runs no teardown: the
    // program still ends with it.
    void endsWithItsStarter()
    {
        QProcess starter;
        starter.start(QCoreApplication::applicationDirPath() + QLatin1Char('/') + QLatin1String(kHelper),
                      {QStringLiteral("starter")});
        QVERIFY(starter.waitForStarted(kWaitMs));
        while (!starter.canReadLine() && starter.waitForReadyRead(kWaitMs)) {
        }
        const qint64 program = starter.readLine().trimmed().toLongLong();
        QVERIFY(program > 0);
        QVERIFY(!ProcessWatch::waitForExit(program, 0));
        starter.kill();
        QVERIFY(starter.waitForFinished(kWaitMs));
        QVERIFY2(ProcessWatch::waitForExit(program, 1000), "the program outlived the process that started it");
    }

    void memoryIsBounded_data()
    {
        QTest::addColumn<int>("megabytes");
        QTest::addColumn<bool>("whole");
        QTest::newRow("well within the bound") << 32 << true;
        QTest::newRow("eight times the bound") << 2048 << false;
    }
    // A plain build bounds the address space; a sanitizer build the
    // resident memory (and lets the allocations past it fail): either way
    // the program never gets what it asks for past its bound.
    void memoryIsBounded()
    {
        QFETCH(int, megabytes);
        QFETCH(bool, whole);
        BoundedProcess program(qint64(256) << 20);
        QVERIFY(program.startBeside(QLatin1String(kHelper), {QStringLiteral("allocate"), QString::number(megabytes)}));
        QVERIFY(program.waitForFinished(kWaitMs));
        // A sanitizer ending it past the bound dumps its memory map: only a
        // finding is worth showing.
        const QByteArray said = program.readAllStandardError();
        QVERIFY2(!said.contains("ERROR: ") && !said.contains("runtime error"), said.constData());
        const bool gotAll = program.exitStatus() == QProcess::NormalExit && program.exitCode() == 0;
        QVERIFY2(gotAll == whole, qPrintable(QStringLiteral("exit %1, status %2")
                                                 .arg(program.exitCode())
                                                 .arg(int(program.exitStatus()))));
    }

    void onlyProgramsOfItsOwnFolder_data()
    {
        QTest::addColumn<QString>("program");
        QTest::newRow("absolute path") << QStringLiteral("/bin/sh");
        QTest::newRow("parent folder") << QStringLiteral("../bin/%1").arg(QLatin1String(kHelper));
        QTest::newRow("sub-folder") << QStringLiteral("./%1").arg(QLatin1String(kHelper));
        QTest::newRow("empty") << QString();
    }
    void onlyProgramsOfItsOwnFolder()
    {
        QFETCH(QString, program);
        BoundedProcess process(qint64(256) << 20);
        QVERIFY(!process.startBeside(program, {QStringLiteral("sleep")}));
        QCOMPARE(process.state(), QProcess::NotRunning);
    }
};

TAVREX_TEST_GUILESS_MAIN(tst_BoundedProcess)
#include "tst_boundedprocess.moc"
