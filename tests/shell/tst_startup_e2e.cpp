// Starts the real client in a fresh working folder on an X display and walks
// it through a first start: administrator, login, main window, device logins,
// shutdown (from its window, or by SIGTERM or SIGINT). The dialogs are
// answered through the client's step file.

#include "DeviceDBInfo.h"
#include "DeviceDatabase.h"
#include "TempWorkDir.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <csignal>

namespace {

DeviceDBInfo encoder(int id, const QString &ip, int channels)
{
    DeviceDBInfo dev;
    dev.deviceId = id;
    dev.name = QStringLiteral("encoder%1").arg(id);
    dev.ip = ip;
    dev.port = 8000;
    dev.user = QStringLiteral("admin");
    dev.passwd = QStringLiteral("admin123");
    dev.manufactory = 2;
    dev.addingMode = 1;
    dev.devclass = 1;
    dev.devstyle = QStringLiteral("IPC");
    dev.videoInNum = channels;
    return dev;
}

bool appendSteps(const QString &path, const QByteArray &steps)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Append) && file.write(steps) == steps.size();
}

QList<int> logTypes(const QString &dbPath)
{
    QList<int> types;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("e2e_log"));
        db.setDatabaseName(dbPath);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("select type from table_log order by id"), db);
            while (query.next())
                types << query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("e2e_log"));
    return types;
}

} // namespace

class tst_StartupE2E : public QObject
{
    Q_OBJECT
private slots:
    void firstStartLoginAndShutdown_data();
    void firstStartLoginAndShutdown();
};

// A kill or Ctrl+C used to be swallowed (the sound library took both
// signals): the client must end as it does from its close button, with the
// shutdown row written and a clean exit.
void tst_StartupE2E::firstStartLoginAndShutdown_data()
{
    QTest::addColumn<int>("signalNumber"); // 0: the close button
    QTest::newRow("close button") << 0;
    QTest::newRow("SIGTERM") << int(SIGTERM);
    QTest::newRow("SIGINT") << int(SIGINT);
}

void tst_StartupE2E::firstStartLoginAndShutdown()
{
    QFETCH(int, signalNumber);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display; run under xvfb-run");
    TempWorkDir dir;
    QVERIFY(dir.isValid());

    DeviceDatabase *devices = DeviceDatabase::instance();
    QVERIFY(devices->insertDevice(encoder(1, QStringLiteral("127.0.0.64"), 4)));
    QVERIFY(devices->insertDevice(encoder(2, QStringLiteral("127.0.0.65"), 8)));
    DeviceDatabase::release();

    const QString steps = dir.filePath(QStringLiteral("steps.txt"));
    QVERIFY(appendSteps(steps, "wait FirstRun\n"
                               "type nameEdit admin\n"
                               "type passwordEdit Adm1n-e2e\n"
                               "type confirmEdit Adm1n-e2e\n"
                               "click confirmButton\n"
                               "wait LoginWindow\n"
                               "type userNameEdit admin\n"
                               "type passwordEdit Adm1n-e2e\n"
                               "click loginButton\n"
                               "wait MainWindow\n"));

    QProcess client;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The test itself runs offscreen; the client needs real windows.
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    env.insert(QStringLiteral("TAVREX_UI_SCRIPT"), steps);
    // A single-instance segment of its own: a client running elsewhere on the
    // machine must not refuse the start.
    env.insert(QStringLiteral("TAVREX_INSTANCE_KEY"),
               QStringLiteral("tavrex-e2e-%1").arg(QCoreApplication::applicationPid()));
    client.setProcessEnvironment(env);
    client.setWorkingDirectory(dir.path());
    QByteArray err;
    connect(&client, &QProcess::readyReadStandardError, this,
            [&client, &err] { err += client.readAllStandardError(); });
    client.start(QCoreApplication::applicationDirPath() + QStringLiteral("/tavrex"), QStringList());
    QVERIFY2(client.waitForStarted(), qPrintable(client.errorString()));
    auto kill = qScopeGuard([&client] {
        if (client.state() != QProcess::NotRunning) {
            client.kill();
            client.waitForFinished();
        }
    });

    QTRY_VERIFY2_WITH_TIMEOUT(err.contains("ui-script: click confirmButton"), err.constData(), 60000);
    QTRY_VERIFY2_WITH_TIMEOUT(err.contains("ui-script: wait MainWindow"), err.constData(), 60000);
    QTRY_VERIFY2_WITH_TIMEOUT(err.contains("Login Device OK 1 ") && err.contains("Login Device OK 2 "),
                              err.constData(), 60000);

    if (signalNumber == 0)
        QVERIFY(appendSteps(steps, "click closeButton\nclick Yes\n"));
    else
        QCOMPARE(::kill(pid_t(client.processId()), signalNumber), 0);
    QTRY_VERIFY2_WITH_TIMEOUT(client.state() == QProcess::NotRunning, err.constData(), 60000);
    err += client.readAllStandardError();
    QCOMPARE(client.exitStatus(), QProcess::NormalExit);
    QVERIFY2(client.exitCode() == 0, err.constData());
    QVERIFY2(!err.contains("Sanitizer"), err.constData());

    const QList<int> types = logTypes(dir.filePath(QStringLiteral("db_log.db")));
    QVERIFY2(types.contains(1001), qPrintable(QString::number(types.size())));
    QVERIFY(types.contains(1003));
}

QTEST_MAIN(tst_StartupE2E)
#include "tst_startup_e2e.moc"
