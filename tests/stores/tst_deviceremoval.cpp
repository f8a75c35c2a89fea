/*
 * Checks what goes and what stays when CDevManager::DeleteDevice removes an encoder or a decoder:
 * the device, its group or nodes, references kept by other stores, alarm rows and files on disk.
 * Each test runs in a temporary directory with its own config.ini, and the singletons are released
 * before that directory is dropped. Fake owners record which of them were told of a removal, and
 * the module's command log shows the logouts. Which files belong to a device is learned from
 * module answers, so a test queues these and drains the queue before it deletes the device.
 */
#include "CCommon.h"
#include "CDevManager.h"
#include "CoreText.h"
#include "DeviceDatabase.h"
#include "DeviceFileLedger.h"
#include "EventDBInfo.h"
#include "Kavo_Proto_t.h"
#include "FakeCoreOwners.h"
#include "LogicMdlCode.h"
#include "LogicMdlTestControl.h"
#include "MessageCenter.h"
#include "RawMessageQueue.h"
#include "PrefixedFiles.h"
#include "RequesterTags.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"
#include "StoreText.h"
#include "TempWorkDir.h"
#include "TestMain.h"

#include <QSettings>
#include <QSignalSpy>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// In these tests devclass 1 stands for an encoder and 2 for a decoder. The four video inputs come
// back as the second number of the pair the sub-station owner is expected to receive.
DeviceDBInfo device(int id, int devclass, int myGroup = 0)
{
    DeviceDBInfo dev;
    dev.deviceId = id;
    dev.name = QStringLiteral("device %1").arg(id);
    dev.ip = QStringLiteral("127.0.0.64");
    dev.port = 8000;
    dev.user = QStringLiteral("admin");
    dev.passwd = QStringLiteral("admin123");
    dev.myGroup = myGroup;
    dev.manufactory = 1;
    dev.addingMode = 1;
    dev.devclass = devclass;
    dev.videoInNum = 4;
    dev.alarmInNum = 2;
    return dev;
}

void touch(const QString &path)
{
    // QFile::open() does not create folders, so the parents are made first. The file stays empty,
    // as the tests look only at whether it exists.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    file.open(QIODevice::WriteOnly);
}

// An answer of the module naming a file it wrote for the device; result is
// the progress for downloads.
void answer(int code, int devId, const QString &file, int result = 0)
{
    Kavo_Proto_t rec;
    // Cleared before it is filled, so that fields not set below hold no leftover stack contents.
    ClearKavoProto(rec);
    rec.nCode = code;
    rec.nArg1 = result;
    // Answers carry the device id as decimal text in szText1, while a logout command carries it in
    // szText2, where logoutsOf() looks for it.
    writeFieldText(rec.szText1, QString::number(devId));
    writeFieldText(rec.szText2, file);
    CCommon::onLogicMdlMessage(&rec, nullptr);
}

// Counts the logged logout commands whose szText2 is exactly this id, so a logout of device 30
// does not count for device 3. init() clears the log, which makes the number hold for the current
// test alone.
int logoutsOf(int id)
{
    int count = 0;
    for (const auto &entry : LogicMdlTest::commandLog(LM_DEVICE_LOGOUT)) {
        if (readFieldText(entry.record.szText2) == QString::number(id))
            ++count;
    }
    return count;
}

// Tables of the plan-view and preset stores with the column device removal
// deletes by, made here while those stores are placeholders.
int rowsOf(const QString &file, const QString &table, const QString &column, int id, bool create)
{
    // A separately named connection reads the file past the stores. The file name is relative in
    // the calls below, so it is resolved against the current directory.
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("raw"));
    db.setDatabaseName(file);
    db.open();
    // Stays -1 when the query gives no row, for instance because the table does not exist. A
    // caller expecting 0 therefore also proves that the table is there.
    int rows = -1;
    {
        // The inner scope destroys the query before the connection is closed and removed; a living
        // query would keep the connection in use.
        QSqlQuery query(db);
        if (create) {
            query.exec(QStringLiteral("create table %1 (id integer primary key, %2 integer)").arg(table, column));
            // Inserts two rows for the id and one for its neighbour. With id 3 the column holds 3,
            // 3 and 4, so the count is 2 now, and after a correct removal it is 0 for device 3 and
            // still 1 for device 4.
            query.exec(QStringLiteral("insert into %1 (%2) values (%3), (%3), (%4)").arg(table, column).arg(id).arg(id + 1));
        }
        query.exec(QStringLiteral("select count(*) from %1 where %2 = %3").arg(table, column).arg(id));
        if (query.next())
            rows = query.value(0).toInt();
    }
    db.close();
    // Drops the last handle to the connection, because removeDatabase() warns and leaves queries
    // broken if one is still held.
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("raw"));
    return rows;
}

} // namespace

// The fakes live as long as the test object and so collect calls across tests, which is why init()
// empties them. The working directory, in contrast, is made anew for each test and each data row.
class tst_DeviceRemoval : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void listPrefixedFiles_data();
    void listPrefixedFiles();
    void unknownIdDoesNothing();
    void encoderLeavesEveryReference();
    void encoderWithDataTakesItsAlarmsAndFiles();
    void alarmMediaGoOnlyFromTheDevicesOwnFolders_data();
    void alarmMediaGoOnlyFromTheDevicesOwnFolders();
    void decoderLeavesOnlyItsNodes();

private:
    // Usable only between init() and cleanup(), since it goes through m_dir.
    QString path(const QString &relative) const { return m_dir->filePath(relative); }

    std::unique_ptr<TempWorkDir> m_dir;
    FakeAlarmSubscriptions m_subscriptions;
    FakeReferenceOwner m_eventPlans{IDeviceReferenceOwner::EventPlans};
    FakeReferenceOwner m_subStations{IDeviceReferenceOwner::SubStations};
    FakeReferenceOwner m_tvWalls{IDeviceReferenceOwner::TvWalls};
};

void tst_DeviceRemoval::init()
{
    // Has to come first: path() and the config file below depend on the directory.
    m_dir = std::make_unique<TempWorkDir>();
    QSettings config(path(QStringLiteral("config.ini")), QSettings::IniFormat);
    config.setValue(QStringLiteral("system/storepath"), m_dir->path());
    config.setValue(QStringLiteral("FilePath/capturefile"), path(QStringLiteral("capture")));
    config.setValue(QStringLiteral("FilePath/videofile"), path(QStringLiteral("video")));
    config.setValue(QStringLiteral("FilePath/downfile"), path(QStringLiteral("download")));
    // Writes the values to disk now, before a test asks for the first singleton.
    config.sync();
    CDevManager::setLogoutGraceMs(0);
    // Without this a removal recorded by an earlier test would be counted in the next one, for
    // example where encoderLeavesEveryReference() expects exactly one entry.
    m_eventPlans.clear();
    m_tvWalls.clear();
    m_subStations.clear();
    m_subscriptions.removedDevices.clear();
    LogicMdlTest::resetScripts();
    LogicMdlTest::clearCommandLog();
}

void tst_DeviceRemoval::cleanup()
{
    // The singletons go while the directory still exists, because their database files lie in it;
    // m_dir is therefore reset last. Qt Test calls this after a failed test too, so the next one
    // starts with new instances.
    CDevManager::release();
    MessageCenter::release();
    SqlEventDatabase::release();
    SqlLogDatabase::release();
    DeviceFileLedger::reset();
    CCommon::release();
    RequesterTags::reset();
    m_dir.reset();
}

void tst_DeviceRemoval::listPrefixedFiles_data()
{
    // Kind 2 lists pictures and kind 1 lists .dav recordings, both without regard to the case of
    // the extension. The names are expected in sorted order, and 3_b.mp4 belongs to neither kind.
    QTest::addColumn<int>("kind");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("snapshots") << 2 << QStringList{"3_20240101.jpg", "3_c.PNG", "3_d.bmp"};
    QTest::newRow("recordings") << 1 << QStringList{"3_a.dav", "3_x.y.DAV"};
}

void tst_DeviceRemoval::listPrefixedFiles()
{
    QFETCH(int, kind);
    QFETCH(QStringList, expected);
    const QString folder = path(QStringLiteral("files"));
    // Near misses surround the wanted names: 30_x.jpg and 13_a.dav contain a 3 but do not start
    // with "3_", and the files in sub must not be reached, as the listing stays in one folder.
    for (const char *name : {"3_20240101.jpg", "3_c.PNG", "3_d.bmp", "30_x.jpg", "3_b.mp4", "3_a.dav",
                             "3_x.y.DAV", "13_a.dav", "sub/3_in.jpg", "sub/3_in.dav"})
        touch(folder + QLatin1Char('/') + QLatin1String(name));
    // The link fits both the prefix and the picture extension, yet it is missing from the expected
    // names, so links have to be skipped.
    QVERIFY(QFile::link(folder + QStringLiteral("/3_d.bmp"), folder + QStringLiteral("/3_link.jpg")));

    QStringList names;
    // The leading :: is needed because the test slot of the same name hides the free function.
    for (const QString &file : ::listPrefixedFiles(folder, QStringLiteral("3_"), kind)) {
        QVERIFY2(QFileInfo(file).isAbsolute() && QFile::exists(file), qPrintable(file));
        names << QFileInfo(file).fileName();
    }
    QCOMPARE(names, expected);
    QVERIFY(::listPrefixedFiles(path(QStringLiteral("missing")), QStringLiteral("3_"), kind).isEmpty());
}

void tst_DeviceRemoval::unknownIdDoesNothing()
{
    CDevManager *manager = CDevManager::instance();
    QSignalSpy changes(manager, &CDevManager::signalDeviceChange);
    QSignalSpy alarms(manager, &CDevManager::signalDeleteAlarm);
    // Even with the data flag set, an id that was never added must cause no signal, no logout and
    // no call to the reference owners.
    manager->DeleteDevice(42, true);
    QCOMPARE(changes.size(), 0);
    QCOMPARE(alarms.size(), 0);
    QCOMPARE(logoutsOf(42), 0);
    QVERIFY(m_eventPlans.removed.isEmpty());
    QVERIFY(m_subStations.removed.isEmpty());
}

void tst_DeviceRemoval::encoderLeavesEveryReference()
{
    CDevManager *manager = CDevManager::instance();
    // The encoder gets a group of its own, which AddDevice() creates along with it. That group
    // must vanish with the device, unlike the lobby group below, which merely lists its channels.
    DeviceDBInfo encoder = device(3, 1, manager->NewGroupId());
    const int ownGroup = encoder.myGroup;
    manager->AddDevice(encoder, true);
    QVERIFY(manager->GetGroup(ownGroup, nullptr));
    // Another group lists the encoder's channels.
    GroupDBInfo other;
    other.groupId = manager->NewGroupId();
    other.name = QStringLiteral("lobby");
    // channelMap is keyed by device id, so the removal has to take out the entry with key 3 and
    // leave the group itself in place.
    other.channelMap.insert(3, CDevManager::BuildChannelList(encoder, other.groupId));
    manager->AddGroup(other);
    QCOMPARE(rowsOf(QStringLiteral("db_viewplan.db"), QStringLiteral("ChannelBindTable"), QStringLiteral("deviceId"),
                    3, true), 2);
    // Expecting 2 here proves that the rows exist before the delete; otherwise the zeros checked
    // afterwards would say nothing.
    for (const char *table : {"PresetPointTable", "PresetPointBindTable", "CruisePathTable"})
        QCOMPARE(rowsOf(QStringLiteral("db_preset.db"), QLatin1String(table), QStringLiteral("myDevice"), 3, true), 2);
    EventDBInfo alarm;
    setStoreText(alarm.alarmtime, QStringLiteral("2024-01-01 10:00:00"));
    alarm.alarmtype = 2;
    alarm.dev = 3;
    alarm.chan = 1;
    QVERIFY(SqlEventDatabase::instance()->insertAlarm(alarm));

    // One list is shared by the three handlers, because separate signal spies would show how often
    // each signal came but not their order among each other.
    QStringList order;
    connect(manager, &CDevManager::signalDeviceChange, this,
            [&order](int id, int mode) { order << QStringLiteral("change %1 %2").arg(id).arg(mode); });
    connect(manager, &CDevManager::signalDeviceRefresh, this, [&order]() { order << QStringLiteral("refresh"); });
    connect(manager, &CDevManager::signalDeleteAlarm, this,
            [&order](int id, bool deleted) { order << QStringLiteral("alarms %1 %2").arg(id).arg(deleted); });

    manager->DeleteDevice(3, false);

    // The last entry ends in 0 because the false passed to DeleteDevice() is handed on in the
    // signal and printed as a number.
    QCOMPARE(order, (QStringList{"change 3 2", "refresh", "alarms 3 0"}));
    QVERIFY(!manager->GetDevice(3, nullptr));
    QVERIFY(!manager->GetGroup(ownGroup, nullptr));
    GroupDBInfo lobby;
    QVERIFY(manager->GetGroup(other.groupId, &lobby));
    QVERIFY(!lobby.channelMap.contains(3));
    QCOMPARE(logoutsOf(3), 1);
    QCOMPARE(m_subStations.removed, (QList<QPair<int, int>>{{3, 4}}));
    // For the TV walls and the event plans only the number of calls and the device id are fixed;
    // the second value of the pair is left open.
    QCOMPARE(m_tvWalls.removed.size(), 1);
    QCOMPARE(m_tvWalls.removed.at(0).first, 3);
    QCOMPARE(m_eventPlans.removed.size(), 1);
    QCOMPARE(m_eventPlans.removed.at(0).first, 3);
    QCOMPARE(m_subscriptions.removedDevices, QList<int>{3});
    QCOMPARE(rowsOf(QStringLiteral("db_viewplan.db"), QStringLiteral("ChannelBindTable"), QStringLiteral("deviceId"),
                    3, false), 0);
    // The neighbour's row must survive, which shows that the delete is limited to the given
    // device.
    QCOMPARE(rowsOf(QStringLiteral("db_viewplan.db"), QStringLiteral("ChannelBindTable"), QStringLiteral("deviceId"),
                    4, false), 1);
    for (const char *table : {"PresetPointTable", "PresetPointBindTable", "CruisePathTable"})
        QCOMPARE(rowsOf(QStringLiteral("db_preset.db"), QLatin1String(table), QStringLiteral("myDevice"), 3, false), 0);

    // Without the flag the alarm history stays.
    EventDBInfo filter;
    // With these three fields at -1 and the rest at their defaults, the filter is expected to find
    // the alarm inserted above.
    filter.dealresult = -1;
    filter.marked = -1;
    filter.favorate = -1;
    int count = 0, newest = 0;
    QCOMPARE(SqlEventDatabase::instance()->countAlarms(filter, count, newest), 1);

    // The device is gone from the store too.
    CDevManager::release();
    // Releasing the manager discards its lists in memory, so the answers now come from the
    // database. The pointer in manager is no longer valid from here on, hence the fresh instance()
    // calls.
    CDevManager::instance()->LoadFromDatabase();
    QVERIFY(!CDevManager::instance()->GetDevice(3, nullptr));
    QVERIFY(!CDevManager::instance()->GetGroup(ownGroup, nullptr));
}

void tst_DeviceRemoval::encoderWithDataTakesItsAlarmsAndFiles()
{
    CDevManager *manager = CDevManager::instance();
    DeviceDBInfo encoder = device(3, 1);
    manager->AddDevice(encoder, true);
    // Id 30 begins with the same digit as 3, so a comparison by a loose prefix would take this
    // device's files as well.
    DeviceDBInfo other = device(30, 1);
    manager->AddDevice(other, true);

    SqlEventDatabase *store = SqlEventDatabase::instance();
    const QString picture = path(QStringLiteral("alarmpic/3/alarm.jpg"));
    touch(picture);
    for (int dev : {3, 3, 30}) {
        EventDBInfo alarm;
        // The last stored id goes into the final digit of the time. It changes with each insert,
        // so the three alarms get different times.
        setStoreText(alarm.alarmtime, QStringLiteral("2024-01-01 10:00:0%1").arg(store->selectLastId(SqlEventDatabase::kAlarmTable)));
        alarm.alarmtype = dev == 3 ? 20 : 2;
        alarm.dev = dev;
        alarm.chan = dev == 3 ? 0 : 1;
        // Both alarms of device 3 name the same picture, while the alarm of device 30 names none.
        if (dev == 3)
            setStoreText(alarm.picture, picture);
        QVERIFY(store->insertAlarm(alarm));
    }
    // What the module reported writing for device 3 (a snapshot, a recording
    // and a download) goes; the same folders' other files stay, also those
    // named like device 3's: another installation may share the folders.
    const QStringList gone = {path("capture/3_20240101.jpg"), path("video/3_a.dav"), path("download/3_b.dav"),
                              path("capture/3_playback.jpg")};
    const QStringList kept = {path("capture/30_x.jpg"), path("capture/3_b.mp4"), path("capture/sub/3_c.jpg"),
                              path("video/30_a.dav"), path("capture/3_20240102.jpg"), path("capture/3_refused.jpg"),
                              path("alarmpic/1/cam.jpg")};
    for (const QString &file : gone + kept)
        touch(file);
    answer(LM_REALPLAY_SNAPSHOT, 3, path("capture/3_20240101.jpg"));
    answer(LM_PLAYBACK_SNAPSHOT, 3, path("capture/3_playback.jpg"));
    answer(LM_LOCALREC_STOP, 3, path("video/3_a.dav"));
    // Progress reports give the download without its extension, while the file on disk is 3_b.dav.
    // Three reports for one file must still lead to the removal of that .dav file.
    for (int percent : {10, 50, 100})
        answer(LM_DOWNLOAD_PROGRESS, 3, path("download/3_b"), percent);
    // A result of -1 reports a failed snapshot, so the file named in it must not be counted as the
    // device's and stays.
    answer(LM_REALPLAY_SNAPSHOT, 3, path("capture/3_refused.jpg"), -1);
    answer(LM_REALPLAY_SNAPSHOT, 30, path("capture/30_x.jpg"));
    // An answer naming another camera's alarm picture: not a file written
    // at our request into the operator's folders.
    answer(LM_REALPLAY_SNAPSHOT, 3, path("alarmpic/1/cam.jpg"));
    // answer() hands its records to the module callback, and they wait in a queue. Deleting the
    // device before the queue is empty would miss files not yet recorded for it.
    while (RawMessageQueue::count() > 0)
        CCommon::instance()->ProcessNotice();
    // The target lies in a different temporary directory, and the link to it bears a name like
    // those of device 3. Both must outlive the delete.
    QTemporaryDir outside;
    const QString target = outside.filePath(QStringLiteral("3_target.jpg"));
    touch(target);
    QVERIFY(QFile::link(target, path("capture/3_link.jpg")));

    QSignalSpy deleted(manager, &CDevManager::signalDeleteAlarm);
    manager->DeleteDevice(3, true);
    QCOMPARE(deleted.size(), 1);
    QCOMPARE(deleted.at(0).at(0).toInt(), 3);
    QCOMPARE(deleted.at(0).at(1).toBool(), true);
    QVERIFY(MessageCenter::instance()->isIgnoredDevice(3));

    for (const QString &file : gone)
        QVERIFY2(!QFile::exists(file), qPrintable(file));
    for (const QString &file : kept)
        QVERIFY2(QFile::exists(file), qPrintable(file));
    QVERIFY(QFileInfo(path("capture/3_link.jpg")).isSymLink());  // links are not listed
    QVERIFY(QFile::exists(target));
    // Their records go with them.
    QVERIFY(SqlLogDatabase::instance()->deviceFiles(3).isEmpty());
    // Device 30 keeps its record, so the records are removed by device and not cleared as a whole.
    QCOMPARE(SqlLogDatabase::instance()->deviceFiles(30), QStringList{path("capture/30_x.jpg")});

    EventDBInfo filter;
    filter.dealresult = -1;
    filter.marked = -1;
    filter.favorate = -1;
    int count = 0, newest = 0;
    // Three alarms were inserted and the two of device 3 are gone, which leaves the one of device
    // 30.
    QCOMPARE(store->countAlarms(filter, count, newest), 1);
    EventDBInfo media;
    media.dev = 3;
    EventDBInfo *array = nullptr;
    QCOMPARE(store->selectMediaByRange(media, array, count), 0);
    // The alarm picture goes a second later with its media row.
    QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(picture), 5000);
}

// A device's alarm rows may name any path its alarms gave. Deleting the
// device with its data removed whatever they named in any of the program's
// folders: another camera's picture (as it is, through "..", through a link
// in the device's own folder), a file beside the devices' folders, the
// operator's snapshot. Only what lies in the device's own alarm folders
// goes; a stored path outside them stays in place.
void tst_DeviceRemoval::alarmMediaGoOnlyFromTheDevicesOwnFolders_data()
{
    // "named" is the path written into the alarm row and "reached" the file it leads to in the
    // end, both relative to the working directory. "removed" tells whether that file must be gone
    // afterwards.
    QTest::addColumn<QString>("named");
    QTest::addColumn<QString>("reached");
    QTest::addColumn<bool>("removed");
    QTest::newRow("another camera's picture") << "alarmpic/1/cam.jpg" << "alarmpic/1/cam.jpg" << false;
    // As plain text this path starts with the device's own folder, but once ".." is resolved it
    // ends in folder 1. A check of the unresolved prefix would let it through.
    QTest::newRow("another camera's picture through ..") << "alarmpic/38/../1/cam.jpg" << "alarmpic/1/cam.jpg"
                                                         << false;
    // The test creates lnk as a link to alarmpic/1, so only resolving links shows that the file
    // belongs to another camera.
    QTest::newRow("another camera's picture through a link in its folder")
        << "alarmpic/38/lnk/cam.jpg" << "alarmpic/1/cam.jpg" << false;
    QTest::newRow("a file beside the devices' folders") << "alarmpic/beside.jpg" << "alarmpic/beside.jpg" << false;
    QTest::newRow("the operator's snapshot") << "capture/snap.jpg" << "capture/snap.jpg" << false;
    QTest::newRow("another camera's video") << "alarmvideo/1/clip.dav" << "alarmvideo/1/clip.dav" << false;
    // Own folders are those named 38 under alarmpic, alarmvideo and intelcompare, together with
    // their subfolders.
    QTest::newRow("its own picture") << "alarmpic/38/own.jpg" << "alarmpic/38/own.jpg" << true;
    QTest::newRow("its own picture, deeper") << "alarmpic/38/sub/own.jpg" << "alarmpic/38/sub/own.jpg" << true;
    QTest::newRow("its own video") << "alarmvideo/38/clip.dav" << "alarmvideo/38/clip.dav" << true;
    QTest::newRow("its own comparison picture") << "intelcompare/38/face.jpg" << "intelcompare/38/face.jpg"
                                                << true;
}

void tst_DeviceRemoval::alarmMediaGoOnlyFromTheDevicesOwnFolders()
{
    QFETCH(QString, named);
    QFETCH(QString, reached);
    QFETCH(bool, removed);
    CDevManager *manager = CDevManager::instance();
    DeviceDBInfo doomed = device(38, 1);
    manager->AddDevice(doomed, true);
    // Created by its real location, because the link that one row goes through does not exist yet.
    touch(path(reached));
    // Both folders are needed in each row: alarmpic/38 has to exist for the path with ".." to
    // resolve on Unix, and it holds the link whose target is alarmpic/1.
    QVERIFY(QDir().mkpath(path(QStringLiteral("alarmpic/38"))));
    QVERIFY(QDir().mkpath(path(QStringLiteral("alarmpic/1"))));
    QVERIFY(QFile::link(path(QStringLiteral("alarmpic/1")), path(QStringLiteral("alarmpic/38/lnk"))));

    SqlEventDatabase *store = SqlEventDatabase::instance();
    EventDBInfo alarm;
    setStoreText(alarm.alarmtime, QStringLiteral("2024-01-01 10:00:00"));
    alarm.alarmtype = 20;
    alarm.dev = 38;
    // The extension decides which field of the row carries the path, so the .dav rows cover the
    // video field and the others the picture field.
    if (named.endsWith(QLatin1String(".dav")))
        setStoreText(alarm.video, path(named));
    else
        setStoreText(alarm.picture, path(named));
    QVERIFY(store->insertAlarm(alarm));

    manager->DeleteDevice(38, true);
    // One entry is queued in each row, also where the file must stay. The decision about the
    // folder is therefore seen only when the queue is worked off.
    QCOMPARE(store->queuedMediaCount(), 1);
    // Called directly to work off the queue at once, instead of waiting for the delayed run as the
    // test above does.
    store->onSlotDelMediaDataThread();
    QVERIFY2(QFile::exists(path(reached)) == !removed,
             qPrintable(reached + (removed ? " left behind" : " removed by another device's delete")));
    QVERIFY(QFileInfo(path(QStringLiteral("alarmpic/38/lnk"))).isSymLink());
}

void tst_DeviceRemoval::decoderLeavesOnlyItsNodes()
{
    CDevManager *manager = CDevManager::instance();
    DeviceDBInfo decoder = device(7, 2);
    decoder.ip = QStringLiteral("127.0.0.80");
    manager->AddDevice(decoder, true);
    NvdNodeDBInfo node;
    node.master = 7;
    node.name = QStringLiteral("out 1");
    QVERIFY(DeviceDatabase::instance()->insertNvdNode(node));
    // The two nodes differ in their master alone, so the delete can tell them apart only by the
    // decoder they belong to.
    NvdNodeDBInfo foreign = node;
    foreign.master = 8;
    QVERIFY(DeviceDatabase::instance()->insertNvdNode(foreign));

    QStringList order;
    connect(manager, &CDevManager::signalDeviceChange, this,
            [&order](int id, int mode) { order << QStringLiteral("change %1 %2").arg(id).arg(mode); });
    connect(manager, &CDevManager::signalDeviceRefresh, this, [&order]() { order << QStringLiteral("refresh"); });
    connect(manager, &CDevManager::signalDeleteAlarm, this, [&order](int, bool) { order << QStringLiteral("alarms"); });
    manager->DeleteDevice(7, true);

    // No "alarms" entry appears although the data flag is true: removing a decoder does not
    // announce an alarm deletion.
    QCOMPARE(order, (QStringList{"change 7 2", "refresh"}));
    QCOMPARE(logoutsOf(7), 1);
    QVERIFY(m_tvWalls.removed.isEmpty());
    QVERIFY(m_eventPlans.removed.isEmpty());
    NvdNodeDBInfo *nodes = nullptr;
    int count = 0;
    // A default record serves as a filter without conditions, so the count covers the nodes of
    // both masters. The array is filled in by the database class and goes back to it through
    // releaseNvdNodes().
    NvdNodeDBInfo all;
    DeviceDatabase::instance()->selectNvdNodes(all, nodes, count);
    QCOMPARE(count, 1);
    QCOMPARE(nodes[0].master, 8);
    DeviceDatabase::instance()->releaseNvdNodes(nodes, count);
}

// The .moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
TAVREX_TEST_MAIN(tst_DeviceRemoval)
#include "tst_deviceremoval.moc"
