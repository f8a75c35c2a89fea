// Starts the real client in a fresh working folder on an X display and walks
// it through a first start: administrator, login, main window, device logins,
// shutdown (from its window, or by SIGTERM or SIGINT, during a stream of
// alarms too, and the restart that ends an import); and through the live pages: a channel played from the side
// panel, a stored plan view, a page detached and returned. The dialogs are answered through the client's step
// file, and what the display shows is read back from its grabs.

#include "ChannelBindDBInfo.h"
#include "ConfigArchive.h"
#include "ConfigExport.h"
#include "DeviceDBInfo.h"
#include "DeviceDatabase.h"
#include "GroupDBInfo.h"
#include "LogicMdlTestControl.h"
#include "PlanViewDatabase.h"
#include "TempWorkDir.h"
#include "UiClient.h"
#include "VideoPicture.h"
#include "TestMain.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <csignal>
#include <unistd.h>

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

using VideoPicture::isBlank;

// The two encoders of the simulated installation, as an operator added them.
bool storeEncoders()
{
    DeviceDatabase *devices = DeviceDatabase::instance();
    const bool stored = devices->insertDevice(encoder(1, QStringLiteral("127.0.0.64"), 4))
                        && devices->insertDevice(encoder(2, QStringLiteral("127.0.0.65"), 8));
    DeviceDatabase::release();
    return stored;
}

constexpr int kFaceBoxes = 3;

// An installation of face-match boxes alone, each capturing a stranger at
// every turn of the module, and the boxes in the client's store.
bool storeFaceBoxes(TempWorkDir &dir)
{
    QJsonArray boxes;
    DeviceDatabase *devices = DeviceDatabase::instance();
    bool stored = true;
    for (int id = 1; id <= kFaceBoxes; ++id) {
        const QString address = QStringLiteral("127.0.2.%1").arg(id);
        boxes.append(QJsonObject{{"name", QStringLiteral("Face box %1").arg(id)},
                                 {"kind", "facebox"},
                                 {"address", address},
                                 {"port", 8000},
                                 {"user", "admin"},
                                 {"password", "admin123"},
                                 {"channels", 2}});
        DeviceDBInfo box = encoder(id, address, 2);
        box.name = QStringLiteral("Face box %1").arg(id);
        box.devclass = 3;
        box.devstyle = QString();
        stored = stored && devices->insertDevice(box);
    }
    DeviceDatabase::release();
    const QJsonObject installation{
        {"faceCaptureIntervalMs", 1}, {"faceMatchPercent", 0}, {"autoAlarmIntervalMs", 0}, {"devices", boxes}};
    QFile file(dir.filePath(QStringLiteral("logicmdl.json")));
    return stored && file.open(QIODevice::WriteOnly)
           && file.write(QJsonDocument(installation).toJson()) > 0;
}

// Each stored alarm picture with the number of its alarm rows, by the name
// the module gave it (the client keeps it as "<name>.k<run>_<n>.<suffix>").
QHash<QByteArray, int> storedPictures(const QString &dbPath)
{
    static const QRegularExpression kept(QStringLiteral("\\.k[0-9a-z]+_[0-9a-z]+_[0-9a-z]+(\\.[^./]*)?$"));
    QHash<QByteArray, int> pictures;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("e2e_alarms"));
        db.setDatabaseName(dbPath);
        if (db.open()) {
            QSqlQuery query(QStringLiteral("select m.picture from table_alarm a join table_alarm_media m "
                                           "on m.alarmid = a.id"),
                            db);
            while (query.next())
                ++pictures[query.value(0).toString().replace(kept, QStringLiteral("\\1")).toUtf8()];
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("e2e_alarms"));
    return pictures;
}

// The real client in the test's working folder, driven through its step file.
class Client : public UiClient
{
public:
    explicit Client(TempWorkDir &dir)
        : UiClient(dir, QStringLiteral("steps.txt"))
    {
    }

    // Starts the client on a first start: the administrator, the login, the
    // main window, and the devices logged in (both encoders unless named).
    // Empty, or what went wrong.
    QString startFirstRun(const QList<int> &devices = {1, 2})
    {
        if (!steps(firstRunSteps()))
            return QStringLiteral("the step file cannot be written");
        const QString started = launch(QStringLiteral("tavrex-e2e"));
        if (!started.isEmpty())
            return started;
        QList<QByteArray> seen{"ui-script: click confirmButton", "ui-script: wait MainWindow"};
        for (int device : devices)
            seen << "Login Device OK " + QByteArray::number(device) + ' ';
        for (const QByteArray &line : qAsConst(seen)) {
            if (!QTest::qWaitFor([&] { return err().contains(line); }, 60000))
                return QStringLiteral("no \"%1\" in: %2").arg(QString::fromLatin1(line), QString::fromUtf8(err()));
        }
        return QString();
    }

    // Starts the client on a first start and logs in; returns once the
    // splash shows the start-up's steps. Empty, or what went wrong.
    QString startUntilTheSplash()
    {
        QByteArray toTheSplash = firstRunSteps();
        toTheSplash.replace("wait MainWindow\n", "wait ZSplashscreen\n");
        if (!steps(toTheSplash))
            return QStringLiteral("the step file cannot be written");
        const QString started = launch(QStringLiteral("tavrex-e2e"));
        if (!started.isEmpty())
            return started;
        if (!QTest::qWaitFor([this] { return err().contains("ui-script: wait ZSplashscreen"); }, 60000))
            return QStringLiteral("no splash in: ") + QString::fromUtf8(err());
        return QString();
    }

    // Starts the client on the face boxes of storeFaceBoxes, every alarm the
    // module delivers written to the journal, and returns once the boxes send
    // a stream of captures. Empty, or what went wrong.
    QString startFaceBoxStream(const QString &journal)
    {
        setEnvironment(QLatin1String(LogicMdlTest::kAlarmJournalVariable), journal);
        QList<int> boxes;
        for (int id = 1; id <= kFaceBoxes; ++id)
            boxes << id;
        const QString started = startFirstRun(boxes);
        if (!started.isEmpty())
            return started;
        if (!QTest::qWaitFor([&] { return LogicMdlTest::readAlarmJournal(journal).size() >= 6 * kFaceBoxes; }, 60000))
            return QStringLiteral("no stream of face captures");
        return QString();
    }

    // Asks the client to close from its window and waits for its end.
    QString closeFromWindow()
    {
        if (!steps("click closeButton\nclick Yes\n"))
            return QStringLiteral("the step file cannot be written");
        return waitForEnd();
    }

    // Grabs the widget until the display shows more than a plain surface;
    // a null image when it never does.
    QImage grabShown(const QString &widget)
    {
        for (int attempt = 0; attempt < 60; ++attempt) {
            const QImage shot = grab(widget);
            if (!isBlank(shot))
                return shot;
            QTest::qWait(500);
        }
        return QImage();
    }

    // The next picture that is not blank and differs from the one given. A
    // stream reopened when its device logs in again shows no picture for a
    // moment, so one blank grab proves nothing.
    QImage grabMoved(const QString &widget, const QImage &from)
    {
        for (int attempt = 0; attempt < 60; ++attempt) {
            QTest::qWait(attempt == 0 ? 1000 : 500);
            const QImage shot = grab(widget);
            if (!isBlank(shot) && shot != from)
                return shot;
        }
        return QImage();
    }

    QImage grab(const QString &widget)
    {
        const QByteArray done = "ui-script: grab " + widget.toUtf8();
        const int before = err().count(done);
        const QString file = m_dir.filePath(QStringLiteral("grab-%1.png").arg(++m_grabs));
        if (!steps(QStringLiteral("grab %1 %2\n").arg(widget, file).toUtf8()))
            return QImage();
        if (!QTest::qWaitFor([&] { return err().count(done) > before; }, 30000))
            return QImage();
        return QImage(file);
    }

private:
    int m_grabs = 0;
};

// The processes of the program with this single-instance key: the client a
// restart program started, and the restart program, found by their
// environment.
QList<qint64> processesWith(const QString &key, const QString &program)
{
    const QByteArray entry = "TAVREX_INSTANCE_KEY=" + key.toUtf8() + '\0';
    const QString path = QFileInfo(QCoreApplication::applicationDirPath() + QLatin1Char('/') + program)
                             .canonicalFilePath();
    QList<qint64> pids;
    for (const QString &name : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const qint64 pid = name.toLongLong(&number);
        if (!number || QFileInfo(QStringLiteral("/proc/%1/exe").arg(pid)).canonicalFilePath() != path)
            continue;
        QFile environment(QStringLiteral("/proc/%1/environ").arg(pid));
        if (environment.open(QIODevice::ReadOnly) && environment.readAll().contains(entry))
            pids << pid;
    }
    return pids;
}

// Waits for the restart program to start the client again once the old one
// ended, then ends that client. False when it never came or does not end.
bool endRestartedClient(const QString &key)
{
    if (!QTest::qWaitFor([&] { return !processesWith(key, QStringLiteral("tavrex_uitest")).isEmpty(); }, 120000)
        || !QTest::qWaitFor([&] { return processesWith(key, QStringLiteral("gd")).isEmpty(); }, 60000))
        return false;
    for (qint64 pid : processesWith(key, QStringLiteral("tavrex_uitest")))
        ::kill(pid_t(pid), SIGTERM);
    return QTest::qWaitFor([&] { return processesWith(key, QStringLiteral("tavrex_uitest")).isEmpty(); }, 60000);
}

} // namespace

class tst_StartupE2E : public QObject
{
    Q_OBJECT
private slots:
    void firstStartLoginAndShutdown_data();
    void firstStartLoginAndShutdown();
    void alarmsDeliveredBeforeAQuitAreStored();
    void capturesDeliveredUntilTheEndAreStored_data();
    void capturesDeliveredUntilTheEndAreStored();
    void livePagesPlayDetachAndReturn();
};

// A kill or Ctrl+C used to be swallowed (the sound library took both
// signals): the client must end as it does from its close button, with the
// shutdown row written and a clean exit.
void tst_StartupE2E::firstStartLoginAndShutdown_data()
{
    QTest::addColumn<int>("signalNumber"); // 0: the close button
    QTest::addColumn<bool>("duringTheSplash");
    QTest::newRow("close button") << 0 << false;
    QTest::newRow("SIGTERM") << int(SIGTERM) << false;
    QTest::newRow("SIGINT") << int(SIGINT) << false;
    // A signal that came while the splash showed the start-up's steps was
    // lost: the client went on to its main window and ran until killed.
    QTest::newRow("SIGTERM while the splash shows") << int(SIGTERM) << true;
}

void tst_StartupE2E::firstStartLoginAndShutdown()
{
    QFETCH(int, signalNumber);
    QFETCH(bool, duringTheSplash);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display; run under xvfb-run");
    TempWorkDir dir;
    QVERIFY(dir.isValid());

    QVERIFY(storeEncoders());

    Client client(dir);
    const QString started = duringTheSplash ? client.startUntilTheSplash() : client.startFirstRun();
    QVERIFY2(started.isEmpty(), qPrintable(started));

    if (signalNumber == 0) {
        const QString ended = client.closeFromWindow();
        QVERIFY2(ended.isEmpty(), qPrintable(ended));
    } else {
        QCOMPARE(::kill(pid_t(client.process().processId()), signalNumber), 0);
        const QString ended = client.waitForEnd();
        QVERIFY2(ended.isEmpty(), qPrintable(ended));
    }

    const QList<int> types = logTypes(dir.filePath(QStringLiteral("db_log.db")));
    QVERIFY2(types.contains(1001), qPrintable(QString::number(types.size())));
    QVERIFY(types.contains(1003));
}

// A quit (SIGTERM, as the close button does) during a stream of face
// captures lost those still on their way inside the client, in the core's
// alarm queue or the alarm hub's list, which the teardown dropped. Every
// capture the module had delivered before the signal was sent must have its
// alarm row, once. The signal goes right after a delivery, while the newest
// captures are still on their way.
void tst_StartupE2E::alarmsDeliveredBeforeAQuitAreStored()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display; run under xvfb-run");
    TempWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(storeFaceBoxes(dir));
    const QString journal = dir.filePath(QStringLiteral("alarms.journal"));

    Client client(dir);
    const QString started = client.startFaceBoxStream(journal);
    QVERIFY2(started.isEmpty(), qPrintable(started));

    const auto delivered = [&journal] { return LogicMdlTest::readAlarmJournal(journal).size(); };
    const int before = delivered();
    QVERIFY(QTest::qWaitFor([&] { return delivered() > before; }, 10000));
    const QList<LogicMdlTest::JournalAlarm> sent = LogicMdlTest::readAlarmJournal(journal);
    QCOMPARE(::kill(pid_t(client.process().processId()), SIGTERM), 0);
    const QString ended = client.waitForEnd();
    QVERIFY2(ended.isEmpty(), qPrintable(ended));

    const QHash<QByteArray, int> stored = storedPictures(dir.filePath(QStringLiteral("db_alarm.db")));
    QStringList lost;
    for (const LogicMdlTest::JournalAlarm &alarm : sent) {
        if (alarm.code == 804 && !stored.contains(alarm.picture))
            lost << QString::fromUtf8(alarm.picture);
    }
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 of %2 captures delivered before the quit not stored: %3")
                                            .arg(lost.size())
                                            .arg(sent.size())
                                            .arg(lost.join(QStringLiteral(", ")))));
    QStringList twice;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (it.value() > 1)
            twice << QString::fromUtf8(it.key());
    }
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QStringLiteral(", "))));
    QVERIFY(stored.size() <= delivered());
}

// The end took the captures the module had delivered and then took the
// pages and services down while the module went on delivering: after a
// SIGTERM the captures of the last moments had no row, and an import's
// restart lost those of the last seconds before it; an import of the alarm
// events lost every capture delivered while it ran. Every capture the
// module delivered until it stopped is stored once: sent equals stored.
// After an import of the alarm events, the store holds the archive's
// captures and every one delivered from the import's start on; those stored
// between the archive and the import went with the old store, as the
// import means.
void tst_StartupE2E::capturesDeliveredUntilTheEndAreStored_data()
{
    QTest::addColumn<int>("importTypes"); // 0: a SIGTERM
    QTest::addColumn<int>("typeBox");
    QTest::newRow("SIGTERM") << 0 << -1;
    QTest::newRow("an import of the users and its restart") << int(ConfigArchive::UserBit) << int(ConfigArchive::User);
    // The alarm events come with the devices, the groups and the subscriptions.
    QTest::newRow("an import of the alarm events and its restart")
        << int(ConfigArchive::DevicesBit | ConfigArchive::GroupsBit | ConfigArchive::AlarmSubBit
               | ConfigArchive::AlarmEventBit)
        << int(ConfigArchive::AlarmEvent);
}

void tst_StartupE2E::capturesDeliveredUntilTheEndAreStored()
{
    QFETCH(int, importTypes);
    QFETCH(int, typeBox);
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display; run under xvfb-run");
    TempWorkDir dir;
    QVERIFY(dir.isValid());
    QVERIFY(storeFaceBoxes(dir));
    const QString journal = dir.filePath(QStringLiteral("alarms.journal"));

    Client client(dir);
    const QString started = client.startFaceBoxStream(journal);
    QVERIFY2(started.isEmpty(), qPrintable(started));
    const auto delivered = [&journal] { return LogicMdlTest::readAlarmJournal(journal).size(); };

    // From this capture of the journal on, every one must be stored.
    int checkedFrom = 0;
    if (importTypes == 0) {
        QCOMPARE(::kill(pid_t(client.process().processId()), SIGTERM), 0);
    } else {
        const QString archive = dir.filePath(QStringLiteral("own.cfg"));
        QString error;
        QVERIFY2(ConfigExport::run(archive, importTypes, dir.path(), &error), qPrintable(error));
        QVERIFY(client.steps(QStringLiteral("click tool_basic\n"
                                            "wait SystemSetupTabWidget\n"
                                            "click SystemSetupTabWidget/import\n"
                                            "wait ExportConfigWidget\n"
                                            "type ExportConfigWidget/pathEdit %1\n"
                                            "click ExportConfigWidget/typeBox%2\n"
                                            "click ExportConfigWidget/importButton\n"
                                            "click Yes\n"
                                            "wait PasswordConfirmDialog\n"
                                            "type PasswordConfirmDialog/passwordEdit Adm1n-e2e\n"
                                            "click PasswordConfirmDialog/okButton\n")
                                 .arg(archive)
                                 .arg(typeBox)
                                 .toUtf8()));
        QVERIFY2(QTest::qWaitFor([&] { return client.err().contains("ui-script: click PasswordConfirmDialog/okButton"); },
                                 120000),
                 client.err().right(2000).constData());
        if (importTypes & ConfigArchive::AlarmEventBit)
            checkedFrom = delivered();
    }
    const QString ended = client.waitForEnd();
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
    if (importTypes != 0) {
        QVERIFY2(endRestartedClient(QStringLiteral("tavrex-e2e-%1").arg(QCoreApplication::applicationPid())),
                 "the restarted client does not end");
    }

    const QList<LogicMdlTest::JournalAlarm> sent = LogicMdlTest::readAlarmJournal(journal);
    const QHash<QByteArray, int> stored = storedPictures(dir.filePath(QStringLiteral("db_alarm.db")));
    QSet<QByteArray> captures;
    QStringList lost;
    int checked = 0;
    for (int i = 0; i < sent.size(); ++i) {
        if (sent.at(i).code != 804)
            continue;
        captures.insert(sent.at(i).picture);
        if (i < checkedFrom)
            continue;
        ++checked;
        if (!stored.contains(sent.at(i).picture))
            lost << QString::fromUtf8(sent.at(i).picture);
    }
    QStringList twice;
    QStringList unsent;
    for (auto it = stored.cbegin(); it != stored.cend(); ++it) {
        if (it.value() > 1)
            twice << QString::fromUtf8(it.key());
        if (!captures.contains(it.key()))
            unsent << QString::fromUtf8(it.key());
    }
    qInfo("%d captures sent, %d of them checked, %d stored", int(captures.size()), checked, int(stored.size()));
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("%1 captures sent and not stored: %2")
                                            .arg(lost.size())
                                            .arg(lost.mid(0, 10).join(QStringLiteral(", ")))));
    QVERIFY2(twice.isEmpty(), qPrintable(twice.join(QStringLiteral(", "))));
    QVERIFY2(unsent.isEmpty(), qPrintable(unsent.mid(0, 10).join(QStringLiteral(", "))));
    if (checkedFrom == 0)
        QCOMPARE(stored.size(), captures.size());
}

// Live page 1 plays a channel double-clicked in its side panel; live page 2
// plays a stored plan view, leaves the main window as a window of its own and
// comes back, its windows playing all the while. The moving test picture of
// the simulated encoders must be on the display: not blank, and two grabs a
// second apart differ.
void tst_StartupE2E::livePagesPlayDetachAndReturn()
{
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        QSKIP("needs an X display; run under xvfb-run");
    TempWorkDir dir;
    QVERIFY(dir.isValid());

    QVERIFY(storeEncoders());
    GroupDBInfo group;
    group.groupId = 1;
    group.name = QStringLiteral("Entrance");
    for (int way = 1; way <= 2; ++way) {
        ChannelDBInfo channel;
        channel.myGroup = 1;
        channel.myDevice = 1;
        channel.waynum = way;
        channel.name = QStringLiteral("Gate camera %1").arg(way);
        group.channelMap[1].append(channel);
    }
    QVERIFY(DeviceDatabase::instance()->insertGroup(group, false));
    DeviceDatabase::release();
    {
        PlanViewDatabase views;
        QVERIFY(views.openDatabase());
        views.createTables();
        PlanViewDBInfo view;
        view.planviewId = 1;
        view.name = QStringLiteral("Hall view");
        view.wndNum = 4;
        view.switchValue = 0;
        views.addPlanView(view);
        for (int window = 1; window <= 2; ++window) {
            ChannelBindDBInfo bind;
            bind.planViewId = 1;
            bind.wndIndex = window;
            bind.deviceId = 2;
            bind.waynum = window;
            bind.playTime = 600;
            views.addChannelBind(bind);
        }
        views.close();
    }

    Client client(dir);
    const QString started = client.startFirstRun();
    QVERIFY2(started.isEmpty(), qPrintable(started));

    // Live page 1: a channel of the encoder, double-clicked in the side panel.
    QVERIFY(client.steps("click tile_live\n"
                         "wait livePage1\n"
                         "dblclick livePage1/DeviceTree Gate camera 1\n"));
    const QString page1 = QStringLiteral("livePage1/PlayVideoWidget");
    const QImage first = client.grabShown(page1);
    QVERIFY2(!first.isNull(), "the picture of live page 1 never reached the display");
    QVERIFY2(!client.grabMoved(page1, first).isNull(),
             "the picture of live page 1 went away or does not move");

    // Live page 2: the stored plan view, from the page's plan-view list.
    QVERIFY(client.steps("click tabHome\n"
                         "click tile_live\n"
                         "wait livePage2\n"
                         "click livePage2/view\n"
                         "dblclick livePage2/ViewWidget Hall view\n"));
    const QString page2 = QStringLiteral("livePage2/PlayVideoWidget");
    QVERIFY2(!client.grabShown(page2).isNull(), "the plan view does not play on live page 2");

    // Out of the main window and back.
    QVERIFY(client.steps("drag tabReal2 0 200\n"
                         "wait livePage2/pageReturnButton\n"));
    QVERIFY2(!client.grabShown(page2).isNull(), "the detached page shows no picture");
    QVERIFY(client.steps("click livePage2/pageReturnButton\n"));
    QTRY_VERIFY_WITH_TIMEOUT(client.err().contains("ui-script: click livePage2/pageReturnButton"), 30000);
    QVERIFY(client.steps("wait tabReal2\n"));
    const QImage back = client.grabShown(page2);
    QVERIFY2(!back.isNull(), "the returned page shows no picture");
    QVERIFY2(!client.grabMoved(page2, back).isNull(),
             "the returned page's picture went away or does not move");

    const QString ended = client.closeFromWindow();
    QVERIFY2(ended.isEmpty(), qPrintable(ended));
}

TAVREX_TEST_MAIN(tst_StartupE2E)
#include "tst_startup_e2e.moc"
