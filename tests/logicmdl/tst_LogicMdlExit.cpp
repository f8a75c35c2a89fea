// A client that never destroys the module: its threads stop before the
// process-wide state they use is destroyed, or the end of the process can
// crash or hang after the client's last line.

#include "TempWorkDir.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

class tst_LogicMdlExit : public QObject
{
    Q_OBJECT

private slots:
    void threadsStopBeforeTheProcessEnds_data();
    void threadsStopBeforeTheProcessEnds();
};

void tst_LogicMdlExit::threadsStopBeforeTheProcessEnds_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("without an application object") << QStringList();
    QTest::newRow("application object ended before main returns") << QStringList{QStringLiteral("app")};
}

void tst_LogicMdlExit::threadsStopBeforeTheProcessEnds()
{
    QFETCH(QStringList, args);
    TempWorkDir work;
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/logicmdl_exit_helper"), args);
    QVERIFY2(helper.waitForFinished(60000), "the helper did not end");
    const QByteArray out = helper.readAllStandardOutput();
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QVERIFY2(helper.exitCode() == 0, out.constData());
    QVERIFY2(out.contains("module threads at the end of the exit: 0"), out.constData());
}

TAVREX_TEST_GUILESS_MAIN(tst_LogicMdlExit)

#include "tst_LogicMdlExit.moc"
