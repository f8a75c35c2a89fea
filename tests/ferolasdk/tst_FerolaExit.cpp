// A client that never calls KPX_UnInit: the SDK's threads stop with the
// application object, or at exit before the statics built after they started,
// and what they use still stands while they run.

#include "TempWorkDir.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QProcess>
#include <QtTest>

class tst_FerolaExit : public QObject
{
    Q_OBJECT

private slots:
    void threadsStopBeforeTheProcessEnds_data();
    void threadsStopBeforeTheProcessEnds();
};

void tst_FerolaExit::threadsStopBeforeTheProcessEnds_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QByteArray>("told");
    QTest::newRow("without an application object, an event during the exit")
        << QStringList() << QByteArray("event delivered during the exit: yes");
    QTest::newRow("application object ended before main returns")
        << QStringList{QStringLiteral("app")} << QByteArray("SDK threads when the application object ended: 0");
}

void tst_FerolaExit::threadsStopBeforeTheProcessEnds()
{
    QFETCH(QStringList, args);
    QFETCH(QByteArray, told);
    TempWorkDir work;
    QProcess helper;
    helper.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    helper.start(QCoreApplication::applicationDirPath() + QStringLiteral("/ferolasdk_exit_helper"), args);
    QVERIFY2(helper.waitForFinished(60000), "the helper did not end");
    const QByteArray out = helper.readAllStandardOutput();
    QCOMPARE(helper.exitStatus(), QProcess::NormalExit);
    QVERIFY2(helper.exitCode() == 0, out.constData());
    QVERIFY2(out.contains(told), out.constData());
    QVERIFY2(out.contains("SDK threads at the end of the exit: 0"), out.constData());
}

TAVREX_TEST_GUILESS_MAIN(tst_FerolaExit)

#include "tst_FerolaExit.moc"
