// The sub-station manager over its store and the stand-in module: IDs,
// loading after a restart, modify and delete in one transaction, the links
// of deleted devices, the login round and the states the notices set, and
// the blocks handed to the sub-station.

#include "SlaveFixture.h"
#include "TestMain.h"

#include <QSignalSpy>
#include <QtEndian>

#include <cstring>

// Tests change sub-stations through a SlaveDraft or the manager, then look at both sides: the
// manager's lists in memory, and the rows that a second database connection reads from the store.
// Qt Test runs init() and cleanup() around each data row, so IDs begin at 10001 again every time.
class tst_SlaveManage : public QObject
{
    Q_OBJECT
private slots:
    void init() { m_fixture.start(); }
    void cleanup() { m_fixture.stop(); }

    void firstIdsAre10001AndFollowTheLargest();
    void aRestartBringsBackSubStationsLinksAndUsers();
    void modifyRewritesTheRowsAndKeepsTheId();
    void refusedModifyLeavesTheOldSubStation_data();
    void refusedModifyLeavesTheOldSubStation();
    void deletedDeviceTakesItsVideoLinksAlong();
    void deleteRemovesEveryRowAndLogsOut();
    void loginRoundTriesOneSubStationPerTick();
    void noticesSetTheState_data();
    void noticesSetTheState();
    void channelBlockCarriesTheFirst32Links();
    void usersAreAddedOrChangedThenAdded_data();
    void usersAreAddedOrChangedThenAdded();

private:
    static QByteArray expectedEntry(const QByteArray &ip, int port, const QByteArray &user,
                                    const QByteArray &password, int way);
    static void notify(int kind, int subKind, int result, int id);

    SlaveFixture m_fixture;
};

// One 440-byte entry of the channel block as the module reads it.
QByteArray tst_SlaveManage::expectedEntry(const QByteArray &ip, int port, const QByteArray &user,
                                          const QByteArray &password, int way)
{
    // Everything not set below must be zero in the module's block too, including the padding after
    // the texts. The address starts at 4, the port at 260, the user at 264 and the password at
    // 328. The texts are copied without a length check, so user and password must stay within
    // their 64 bytes.
    QByteArray e(440, '\0');
    // Written in little-endian order whatever the machine, as the block is compared byte for byte.
    auto putInt = [&e](int offset, qint32 v) { qToLittleEndian(v, e.data() + offset); };
    std::memcpy(e.data() + 4, ip.constData(), size_t(ip.size()));
    putInt(260, port);
    std::memcpy(e.data() + 264, user.constData(), size_t(user.size()));
    std::memcpy(e.data() + 328, password.constData(), size_t(password.size()));
    // Ways count from 1 in the device tables and from 0 in the block: way 8 is written as 7.
    putInt(392, way - 1);
    putInt(396, 1);
    putInt(404, 1);
    return e;
}

// Hands a notice straight to the login round's slot, past the core and its queue, so the new state
// can be read as soon as this returns. The reference taken here keeps the notice alive during the
// call.
void tst_SlaveManage::notify(int kind, int subKind, int result, int id)
{
    auto *notice = new DEVICENOTICE;
    notice->AddRef();
    notice->nKind = kind;
    notice->nSubKind = subKind;
    notice->nResult = result;
    notice->strDevId = QString::number(id);
    SlaveManage::instance()->loginRound()->onDeviceNotice(notice);
    notice->Release();
}

void tst_SlaveManage::firstIdsAre10001AndFollowTheLargest()
{
    SlaveManage *m = SlaveManage::instance();
    // An empty store answers 10000, so that "largest plus 1" gives 10001 for the first sub-station
    // without a special case.
    QCOMPARE(m->maxSlaveId(), 10000);
    // The user comes with the ID -1, which is not stored: saving numbers user rows itself, as the
    // 10001 and 10002 below show.
    QVERIFY(SlaveFixture::store(SlaveFixture::record(m->maxSlaveId() + 1, QStringLiteral("north")),
                                {SlaveFixture::key(SlaveFixture::Dome, 1), SlaveFixture::key(SlaveFixture::Dome, 2)},
                                {SlaveFixture::user(-1, QStringLiteral("op"), QStringLiteral("pw"))}));
    QVERIFY(SlaveFixture::store(SlaveFixture::record(m->maxSlaveId() + 1, QStringLiteral("south")),
                                {SlaveFixture::key(SlaveFixture::Recorder, 1)},
                                {SlaveFixture::user(-1, QStringLiteral("op2"), QStringLiteral("pw2"))}));

    // The columns are ID, name, address, port, user, password and remark; the remark is empty,
    // hence the bar at the end.
    QCOMPARE(SlaveFixture::rows(QStringLiteral("SlaveInfo")),
             (QStringList{QStringLiteral("10001|north|127.0.0.120|9000|admin|admin123|"),
                          QStringLiteral("10002|south|127.0.0.120|9000|admin|admin123|")}));
    // A row holds its own ID, the sub-station's ID and the channel key. Device 12, way 2, style 1
    // gives the key 120021. Link IDs run on across sub-stations, so the first link of 10002 has
    // the ID 10003.
    QCOMPARE(SlaveFixture::rows(QStringLiteral("SlaveLinkChannel")),
             (QStringList{QStringLiteral("10001|10001|120011"), QStringLiteral("10002|10001|120021"),
                          QStringLiteral("10003|10002|130011")}));
    const QStringList users = SlaveFixture::rows(QStringLiteral("SlaveUser"));
    QCOMPARE(users.size(), 2);
    // Just the start of the row is compared; the columns after the remark are left open.
    QVERIFY2(users[0].startsWith(QStringLiteral("10001|10001|op|pw||")), qPrintable(users[0]));
    QVERIFY2(users[1].startsWith(QStringLiteral("10002|10002|op2|pw2||")), qPrintable(users[1]));
    QCOMPARE(m->maxSlaveId(), 10002);
}

void tst_SlaveManage::aRestartBringsBackSubStationsLinksAndUsers()
{
    // The umlaut, and the comma in the remark, must come back unchanged from the store.
    SlaveDBInfo s = SlaveFixture::record(10001, QStringLiteral("Nordstation Ü"));
    setStoreText(s.Remark, QStringLiteral("Keller, Raum 4"));
    SlaveUserDBInfo u = SlaveFixture::user(-1, QStringLiteral("wache"), QStringLiteral("geheim"));
    setStoreText(u.Remark, QStringLiteral("Nachtschicht"));
    u.Right[1] = 'R';
    u.Right[3] = 'R';
    QVERIFY(SlaveFixture::store(s, {SlaveFixture::key(SlaveFixture::Recorder, 3)}, {u}));

    // Releasing the manager drops its lists, so everything checked from here on was read back from
    // the store.
    SlaveManage::release();
    SlaveManage *m = SlaveManage::instance();
    QList<SlaveDBInfo> slaves;
    m->getSlaveList(slaves);
    QCOMPARE(slaves.size(), 1);
    QCOMPARE(storeText(slaves[0].Name), QStringLiteral("Nordstation Ü"));
    QCOMPARE(storeText(slaves[0].IP), QStringLiteral("127.0.0.120"));
    QCOMPARE(slaves[0].Port, 9000);
    QCOMPARE(storeText(slaves[0].UserName), QStringLiteral("admin"));
    QCOMPARE(storeText(slaves[0].PassWd), QStringLiteral("admin123"));
    QCOMPARE(storeText(slaves[0].Remark), QStringLiteral("Keller, Raum 4"));
    // The state is not a column of the store. After loading it is -1, neither online (1) nor
    // offline (0), until a notice sets it.
    QCOMPARE(slaves[0].State, -1);
    QCOMPARE(m->getSlaveName(10001), QStringLiteral("Nordstation Ü"));
    // An unknown ID gives an empty name and no failure.
    QCOMPARE(m->getSlaveName(10002), QString());

    QList<SlaveLinkChannelDBInfo> links;
    m->getLinkList(links);
    QCOMPARE(links.size(), 1);
    QCOMPARE(links[0].ID, 10001);
    QCOMPARE(links[0].PID, 10001);
    QCOMPARE(links[0].ChannelId, SlaveFixture::key(SlaveFixture::Recorder, 3));

    QList<SlaveUserDBInfo> users;
    m->getUserList(users);
    QCOMPARE(users.size(), 1);
    QCOMPARE(storeText(users[0].Name), QStringLiteral("wache"));
    QCOMPARE(storeText(users[0].PassWd), QStringLiteral("geheim"));
    QCOMPARE(storeText(users[0].Remark), QStringLiteral("Nachtschicht"));
    // The rights are compared as the whole array, so the entries that were not set must come back
    // as zero too.
    QCOMPARE(QByteArray(users[0].Right, sizeof users[0].Right), QByteArray(u.Right, sizeof u.Right));
}

void tst_SlaveManage::modifyRewritesTheRowsAndKeepsTheId()
{
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("first")),
                                {SlaveFixture::key(SlaveFixture::Dome, 1)},
                                {SlaveFixture::user(-1, QStringLiteral("a"), QStringLiteral("pa"))}));
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10002, QStringLiteral("second")),
                                {SlaveFixture::key(SlaveFixture::Dome, 2)}));

    SlaveManage *m = SlaveManage::instance();
    // A draft of a stored sub-station starts with its record, links and users, so whatever is not
    // changed below is saved as it was.
    SlaveDraft draft = SlaveDraft::ofStored(10001);
    SlaveDBInfo s = draft.slave();
    QCOMPARE(storeText(s.Name), QStringLiteral("first"));
    setStoreText(s.Name, QStringLiteral("first, renamed"));
    // s is a copy, so the new name reaches the draft through this call and not before.
    draft.setSlave(s);
    draft.setLinkChannels({SlaveFixture::key(SlaveFixture::Recorder, 5), SlaveFixture::key(SlaveFixture::Recorder, 6)});
    QVERIFY(draft.save());

    QList<SlaveDBInfo> slaves;
    m->getSlaveList(slaves);
    QCOMPARE(slaves.size(), 2);
    // Saving moves the changed sub-station to the end of the list in memory, behind 10002,
    // although its ID stays the smaller one. The rows below are read in ID order and show it
    // first.
    QCOMPARE(slaves[1].ID, 10001);
    QCOMPARE(storeText(slaves[1].Name), QStringLiteral("first, renamed"));
    QCOMPARE(SlaveFixture::rows(QStringLiteral("SlaveInfo")),
             (QStringList{QStringLiteral("10001|first, renamed|127.0.0.120|9000|admin|admin123|"),
                          QStringLiteral("10002|second|127.0.0.120|9000|admin|admin123|")}));
    // The old link 10001 is gone, and the new ones are numbered after the largest ID left, 10002,
    // which gives 10003 and 10004. The sub-station's own ID in the second column stays 10001.
    QCOMPARE(SlaveFixture::rows(QStringLiteral("SlaveLinkChannel")),
             (QStringList{QStringLiteral("10002|10002|120021"), QStringLiteral("10003|10001|130051"),
                          QStringLiteral("10004|10001|130061")}));
    // The draft's user was not touched, and it is still stored under the same sub-station after
    // the save.
    const QStringList users = SlaveFixture::rows(QStringLiteral("SlaveUser"));
    QCOMPARE(users.size(), 1);
    QVERIFY2(users[0].startsWith(QStringLiteral("10001|10001|a|pa|")), qPrintable(users[0]));
}

void tst_SlaveManage::refusedModifyLeavesTheOldSubStation_data()
{
    QTest::addColumn<bool>("readOnly");
    // A read-only store refuses any write. The second row refuses inserts into SlaveUser alone, so
    // whatever the save has already written or deleted by then has to be rolled back.
    QTest::newRow("read-only store") << true;
    QTest::newRow("user rows refused") << false;
}

// Today's fault: the old rows were deleted and committed before inserts that
// could fail, so a refused store lost the sub-station while the list showed it.
void tst_SlaveManage::refusedModifyLeavesTheOldSubStation()
{
    QFETCH(bool, readOnly);

    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("kept")),
                                {SlaveFixture::key(SlaveFixture::Dome, 1)},
                                {SlaveFixture::user(-1, QStringLiteral("a"), QStringLiteral("pa"))}));
    // The rows are read over a separate connection, which sees committed data, so this also
    // catches a part that was committed too early.
    const QStringList before = SlaveFixture::rows(QStringLiteral("SlaveInfo"))
                               + SlaveFixture::rows(QStringLiteral("SlaveLinkChannel"))
                               + SlaveFixture::rows(QStringLiteral("SlaveUser"));

    SlaveManage *m = SlaveManage::instance();
    SlaveDraft draft = SlaveDraft::ofStored(10001);
    SlaveDBInfo s = draft.slave();
    setStoreText(s.Name, QStringLiteral("lost?"));
    draft.setSlave(s);
    draft.setLinkChannels({SlaveFixture::key(SlaveFixture::Recorder, 1)});
    if (readOnly)
        SlaveFixture::makeStoreReadOnly(true);
    else
        SlaveFixture::refuseUserInserts();
    // The failure is reported by the return value; the checks below depend on it leaving no trace.
    QVERIFY(!draft.save());
    // The refusal is lifted now because the same draft must be able to save at the end of the
    // test.
    if (readOnly)
        SlaveFixture::makeStoreReadOnly(false);
    else
        SlaveFixture::acceptUserInserts();

    QCOMPARE(SlaveFixture::rows(QStringLiteral("SlaveInfo")) + SlaveFixture::rows(QStringLiteral("SlaveLinkChannel"))
                 + SlaveFixture::rows(QStringLiteral("SlaveUser")),
             before);
    // The manager's lists must agree with the store after the failure: still one sub-station, with
    // its old name and its old link.
    QList<SlaveDBInfo> slaves;
    m->getSlaveList(slaves);
    QCOMPARE(slaves.size(), 1);
    QCOMPARE(storeText(slaves[0].Name), QStringLiteral("kept"));
    QList<SlaveLinkChannelDBInfo> links;
    m->getLinkList(links);
    QCOMPARE(links.size(), 1);
    QCOMPARE(links[0].ChannelId, SlaveFixture::key(SlaveFixture::Dome, 1));
    // The operator's edit is still there to be saved again.
    s = draft.slave();
    QCOMPARE(storeText(s.Name), QStringLiteral("lost?"));
    // The draft needs no rebuilding after a failed save: the second attempt stores the same edit.
    QVERIFY(draft.save());
    QCOMPARE(m->getSlaveName(10001), QStringLiteral("lost?"));
}

void tst_SlaveManage::deletedDeviceTakesItsVideoLinksAlong()
{
    // Six links, numbered 10001 to 10006 in this order. Dome 2 and 3 are neighbours, so a removal
    // that skips the item after a removed one would leave a link behind. The fourth is a Dome
    // channel of style 2 and is not a video link.
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("s")),
                                {SlaveFixture::key(SlaveFixture::Dome, 1), SlaveFixture::key(SlaveFixture::Recorder, 1),
                                 SlaveFixture::key(SlaveFixture::Dome, 4), makeChannelKey(SlaveFixture::Dome, 1, 2),
                                 SlaveFixture::key(SlaveFixture::Dome, 2), SlaveFixture::key(SlaveFixture::Dome, 3)}));
    // The test tells the device manager alone; the sub-station links must follow from that by the
    // time the call returns.
    CDevManager::instance()->DeleteDevice(SlaveFixture::Dome, false);

    const QList<int> left{SlaveFixture::key(SlaveFixture::Recorder, 1), makeChannelKey(SlaveFixture::Dome, 1, 2)};
    QList<SlaveLinkChannelDBInfo> links;
    SlaveManage::instance()->getLinkList(links);
    QList<int> keys;
    for (const SlaveLinkChannelDBInfo &l : qAsConst(links))
        keys << l.ChannelId;
    QCOMPARE(keys, left);
    // The links that stay keep their IDs 10002 and 10004; the gaps are not closed up.
    QCOMPARE(SlaveFixture::rows(QStringLiteral("SlaveLinkChannel")),
             (QStringList{QStringLiteral("10002|10001|130011"), QStringLiteral("10004|10001|120012")}));
}

void tst_SlaveManage::deleteRemovesEveryRowAndLogsOut()
{
    const SlaveDBInfo s = SlaveFixture::record(10001, QStringLiteral("gone"));
    QVERIFY(SlaveFixture::store(s, {SlaveFixture::key(SlaveFixture::Dome, 1)},
                                {SlaveFixture::user(-1, QStringLiteral("a"), QStringLiteral("pa"))}));
    QVERIFY(SlaveFixture::store(SlaveFixture::record(10002, QStringLiteral("stays")),
                                {SlaveFixture::key(SlaveFixture::Dome, 2)}));
    // Logged in first, so that deleting has a session to end.
    QVERIFY(SlaveFixture::loginNow(s));
    LogicMdlTest::clearCommandLog();

    QVERIFY(SlaveManage::instance()->deleteSlave(10001));
    // The rows of 10002 must survive in each table, which shows that the delete goes by the
    // sub-station's ID.
    QCOMPARE(SlaveFixture::rows(QStringLiteral("SlaveInfo")),
             QStringList{QStringLiteral("10002|stays|127.0.0.120|9000|admin|admin123|")});
    QCOMPARE(SlaveFixture::rows(QStringLiteral("SlaveLinkChannel")), QStringList{QStringLiteral("10002|10002|120021")});
    QVERIFY(SlaveFixture::rows(QStringLiteral("SlaveUser")).isEmpty());
    SlaveDBInfo out;
    // The manager no longer knows the ID and says so with false.
    QVERIFY(!SlaveManage::instance()->getSlaveInfo(10001, out));

    // Exactly one logout is sent. Its command carries the ID in szText2, while loginIds() finds
    // the ID of a login in szData.
    const QList<LogicMdlTest::CommandLogEntry> logouts = LogicMdlTest::commandLog(LM_DEVICE_LOGOUT);
    QCOMPARE(logouts.size(), 1);
    QCOMPARE(QString::fromLocal8Bit(logouts[0].record.szText2), QStringLiteral("10001"));
    // The module ends the session after the call has returned, so the result is awaited by
    // pumping.
    QVERIFY(SlaveFixture::pumpUntil([] { return !LogicMdlTest::loggedInIds().contains(QStringLiteral("10001")); }));
}

void tst_SlaveManage::loginRoundTriesOneSubStationPerTick()
{
    for (int id : {10001, 10002, 10003})
        QVERIFY(SlaveFixture::store(SlaveFixture::record(id, QString::number(id)), {SlaveFixture::key(SlaveFixture::Dome, 1)}));
    // No answer comes: the round moves on all the same.
    LogicMdlTest::scriptSilence(LM_DEVICE_LOGIN, QString());
    LogicMdlTest::clearCommandLog();
    SlaveManage *m = SlaveManage::instance();
    SlaveLoginRound *round = m->loginRound();
    // Creating the manager does not start the round; start() has to be called.
    QVERIFY(!round->isActive());
    round->start();
    QVERIFY(round->isActive());

    // The ticks are made by calling the slot directly, so their number is exact and does not
    // depend on the timer's interval.
    for (int tick = 0; tick < 4; ++tick)
        round->onLoginTimer();
    // Four logins for four ticks: start() sends none itself, and after the third sub-station the
    // round begins again at 10001.
    QCOMPARE(SlaveFixture::loginIds(),
             (QStringList{QStringLiteral("10001"), QStringLiteral("10002"), QStringLiteral("10003"),
                          QStringLiteral("10001")}));

    // Online and refused by the status report: skipped. Offline: tried again.
    notify(LM_DEVICE_LOGIN, 0, 1, 10002);
    // State 1 and the refusal -9997 both take a sub-station out of the round, though it keeps its
    // turn.
    notify(LM_ALARM_STATUS, 22, -9997, 10003);
    LogicMdlTest::clearCommandLog();
    for (int tick = 0; tick < 3; ++tick)
        round->onLoginTimer();
    // The last login was that of 10001, so the three ticks fall on 10002, 10003 and 10001. The
    // first two are skipped, and a skipped one still uses up its tick, which leaves a single
    // login.
    QCOMPARE(SlaveFixture::loginIds(), QStringList{QStringLiteral("10001")});
    // Result 1 of the status report means offline, so 10002 is tried again. The next three ticks
    // give 10002, a skipped 10003, and 10001.
    notify(LM_ALARM_STATUS, 22, 1, 10002);
    LogicMdlTest::clearCommandLog();
    for (int tick = 0; tick < 3; ++tick)
        round->onLoginTimer();
    QCOMPARE(SlaveFixture::loginIds(), (QStringList{QStringLiteral("10002"), QStringLiteral("10001")}));

    // The cursor on the last sub-station when it goes: the round starts over.
    round->onLoginTimer();
    // The tick above took 10002, so the next turn would be that of 10003. With it deleted, the
    // position lies past the end of the list and must wrap to 10001.
    QVERIFY(m->deleteSlave(10003));
    LogicMdlTest::clearCommandLog();
    round->onLoginTimer();
    QCOMPARE(SlaveFixture::loginIds(), QStringList{QStringLiteral("10001")});
}

void tst_SlaveManage::noticesSetTheState_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("subKind");
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("signalled");

    // The constants are cast because the value's type must match the int column. In these rows id
    // is the notice's ID, while the state checked is that of 10001.
    QTest::newRow("login answered") << int(LM_DEVICE_LOGIN) << 0 << 1 << 10001 << 1 << true;
    // A refused login does not change the state or send a signal; staying at -1 is what keeps the
    // sub-station in the round.
    QTest::newRow("login refused: tried again") << int(LM_DEVICE_LOGIN) << 0 << -9998 << 10001 << -1 << false;
    QTest::newRow("went offline") << int(LM_ALARM_STATUS) << 22 << 1 << 10001 << 0 << true;
    // An error code from the status report becomes the state itself, so the list can show its
    // reason.
    QTest::newRow("status error") << int(LM_ALARM_STATUS) << 22 << -9997 << 10001 << -9997 << true;
    QTest::newRow("other alarm type") << int(LM_ALARM_STATUS) << 3 << 1 << 10001 << -1 << false;
    // A notice for an ID that is not stored must not spill over to the sub-station that is.
    QTest::newRow("other id") << int(LM_DEVICE_LOGIN) << 0 << 1 << 10009 << -1 << false;
}

void tst_SlaveManage::noticesSetTheState()
{
    QFETCH(int, kind);
    QFETCH(int, subKind);
    QFETCH(int, result);
    QFETCH(int, id);
    QFETCH(int, state);
    QFETCH(bool, signalled);

    QVERIFY(SlaveFixture::store(SlaveFixture::record(10001, QStringLiteral("s")), {SlaveFixture::key(SlaveFixture::Dome, 1)}));
    // The spy is attached after storing, so it counts the signals of the notice alone.
    QSignalSpy spy(SlaveManage::instance()->loginRound(), &SlaveLoginRound::signalSlaveInfo);
    notify(kind, subKind, result, id);
    QCOMPARE(SlaveFixture::slave(10001).State, state);
    QCOMPARE(spy.size(), signalled ? 1 : 0);
    // The signal carries the sub-station's ID and its new state, in this order.
    if (signalled)
        QCOMPARE(spy[0], (QVariantList{10001, state}));
}

void tst_SlaveManage::channelBlockCarriesTheFirst32Links()
{
    // 12 channels of the two encoders, then 28 of a device the tables do not know.
    QList<int> keys;
    QByteArray expected;
    // The recorder's channels come first although its device ID is the larger one: the block has
    // to follow the order of the links and not that of the devices.
    for (int way = 1; way <= 8; ++way) {
        keys << SlaveFixture::key(SlaveFixture::Recorder, way);
        expected += expectedEntry("127.0.0.65", 8000, "admin", "admin123", way);
    }
    for (int way = 1; way <= 4; ++way) {
        keys << SlaveFixture::key(SlaveFixture::Dome, way);
        expected += expectedEntry("127.0.0.64", 8000, "admin", "admin123", way);
    }
    for (int way = 1; way <= 28; ++way) {
        keys << SlaveFixture::key(77, way);
        // The size is taken after the append: 12 known channels plus 20 of device 77 make 32, and
        // the last 8 are stored but not expected in the block. An unknown device still gets an
        // entry, with empty texts and port 0, but with its way filled in.
        if (keys.size() <= 32)
            expected += expectedEntry(QByteArray(), 0, QByteArray(), QByteArray(), way);
    }
    // 32 entries of 440 bytes.
    QCOMPARE(expected.size(), 14080);

    const SlaveDBInfo s = SlaveFixture::record(10001, QStringLiteral("many"));
    // The login goes by the record alone, so it can come before the sub-station is stored; the
    // save below then meets a session that can take the block.
    QVERIFY(SlaveFixture::loginNow(s));
    QVERIFY(SlaveFixture::store(s, keys));
    // The limit of 32 applies to the block and not to the store, which keeps all 40 links.
    QCOMPARE(SlaveFixture::rows(QStringLiteral("SlaveLinkChannel")).size(), 40);
    const QList<QByteArray> blocks = LogicMdlTest::slaveChannelBlocks(QStringLiteral("10001"));
    QCOMPARE(blocks.size(), 1);
    // Compared entry by entry, so that a failure names the entry that differs.
    for (int entry = 0; entry < 32; ++entry)
        QVERIFY2(blocks[0].mid(entry * 440, 440) == expected.mid(entry * 440, 440), qPrintable(QString::number(entry)));
}

void tst_SlaveManage::usersAreAddedOrChangedThenAdded_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QList<int>>("actions");

    // One action for each block expected, in sending order; 0 adds an account and 1 changes one.
    // With two users a modify sends four blocks: both as changes, then both as additions.
    QTest::newRow("add") << int(SlaveDraft::Adding) << QList<int>{0, 0};
    QTest::newRow("modify") << int(SlaveDraft::Modifying) << QList<int>{1, 1, 0, 0};
}

// The user block can add or change an account; a modify sends both, and
// whichever fits the account on the sub-station takes effect.
void tst_SlaveManage::usersAreAddedOrChangedThenAdded()
{
    QFETCH(int, mode);
    QFETCH(QList<int>, actions);

    const SlaveDBInfo s = SlaveFixture::record(10001, QStringLiteral("s"));
    QVERIFY(SlaveFixture::loginNow(s));
    // The second name fills the block's limit of 15 bytes exactly, and the umlauts must pass into
    // the block byte for byte.
    const QList<SlaveUserDBInfo> users{SlaveFixture::user(-1, QStringLiteral("wache"), QStringLiteral("geheim")),
                                       SlaveFixture::user(-2, QStringLiteral("fünfzehn-bytes"), QStringLiteral("pässwort"))};
    // A sub-station has to be stored before it can be modified, so this case saves twice, and the
    // first save sends two add blocks of its own.
    if (mode == SlaveDraft::Modifying) {
        QVERIFY(SlaveFixture::store(s, {SlaveFixture::key(SlaveFixture::Dome, 1)}, users));
        SlaveDraft draft = SlaveDraft::ofStored(10001);
        QVERIFY(draft.save());
    } else {
        QVERIFY(SlaveFixture::store(s, {SlaveFixture::key(SlaveFixture::Dome, 1)}, users));
    }

    QList<QByteArray> blocks = LogicMdlTest::slaveUserBlocks(QStringLiteral("10001"));
    if (mode == SlaveDraft::Modifying)
        blocks = blocks.mid(2);   // those of the first save
    QCOMPARE(blocks.size(), actions.size());
    for (int i = 0; i < blocks.size(); ++i) {
        // The users repeat in the same order for each action: blocks 0 to 3 belong to users 0, 1,
        // 0 and 1.
        const SlaveUserDBInfo &u = users[i % users.size()];
        // The action stands at 0, the name at 8 and the password at 24, so the name has 16 bytes:
        // 15 of text and the closing zero. All other bytes must be zero.
        QByteArray want(912, '\0');
        qToLittleEndian(qint32(actions[i]), want.data());
        // Built from the char array up to its first zero, so just the text is copied and the
        // padding stays that of the block.
        const QByteArray name = QByteArray(u.Name);
        const QByteArray password = QByteArray(u.PassWd);
        std::memcpy(want.data() + 8, name.constData(), size_t(name.size()));
        std::memcpy(want.data() + 24, password.constData(), size_t(password.size()));
        QVERIFY2(blocks[i] == want, qPrintable(QString::number(i)));
    }
    // Each save hands the channels over once.
    QCOMPARE(LogicMdlTest::slaveChannelBlocks(QStringLiteral("10001")).size(),
             mode == SlaveDraft::Modifying ? 2 : 1);
}

// The moc output has to follow the class, as Q_OBJECT is used in this .cpp file.
TAVREX_TEST_MAIN(tst_SlaveManage)
#include "tst_slavemanage.moc"
