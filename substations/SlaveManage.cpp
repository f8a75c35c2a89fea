/*
 * Holds the sub-stations, their linked channels and their users in three lists loaded from a
 * database. A change is written in a transaction first and reaches the lists only after the
 * commit, so the two stay in step. Edits are collected in separate members until saveEditData
 * merges them, stores them and sends users and channels to the sub-station. A timer takes one
 * sub-station per tick and logs it in when it is not connected, while notices from the core
 * service set the states. When a device goes or shrinks, its links are removed here too.
 */
#include "SlaveManage.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "DEVICENOTICE.h"
#include "DeviceDBInfo.h"
#include "IAddRefAble.h"
#include "KavoOwnership.h"
#include "LogicMdlCode.h"
#include "SlaveChannelEntry.h"
#include "StoreText.h"
#include "StoreTransaction.h"

#include <QDebug>
#include <QSqlError>
#include <QSqlQuery>
#include <QTimer>
#include <QVariant>

#include <algorithm>
#include <cstring>
#include <memory>

namespace {

const QString kConnection = QStringLiteral("SLAVE");
const QString kFile = QStringLiteral("db_substation.db");
constexpr int kFirstId = 10000;         // IDs start above it
constexpr int kSlaveDeviceClass = 2;    // sub-stations log in as decoders
constexpr int kStatusSubStation = 22;   // sub-kind of 801: a sub-station's connection
constexpr int kWentOffline = 1;         // its result when the connection dropped
constexpr int kStateOffline = 0;

// Created by the first instance() and deleted by release(); existing() only looks and may give
// null.
SlaveManage *s_instance = nullptr;

// One above the highest ID, and at least kFirstId + 1: an empty list gives 10001, a list with
// 10001 and 10005 gives 10006. Gaps are not filled, but the highest ID is given out again once its
// item has left the list.
template <typename T>
int nextId(const QList<T> &list)
{
    int id = kFirstId;
    for (const T &item : list)
        id = std::max(id, int(item.ID));
    return id + 1;
}

// Logs the database's error text, so callers only pass the result on.
bool exec(QSqlQuery &query)
{
    if (query.exec())
        return true;
    qWarning() << "SlaveManage:" << query.lastError().text();
    return false;
}

// The statement has to call its parameter :id, whichever column it is compared with; callers pass
// a sub-station's ID or a channel key. Deleting no row at all still counts as success.
bool deleteById(QSqlDatabase &db, const char *statement, int id)
{
    QSqlQuery query(db);
    query.prepare(QString::fromLatin1(statement));
    query.bindValue(QStringLiteral(":id"), id);
    return exec(query);
}

// Takes every sub-station, link and user of that ID out of the lists.
void removeSlaveFrom(int id, QList<SlaveDBInfo> &slaves, QList<SlaveLinkChannelDBInfo> &links,
                     QList<SlaveUserDBInfo> &users)
{
    // The ID is the table's primary key, so the search can stop at the first match. Links and
    // users can match many times and are removed in one sweep.
    for (int i = 0; i < slaves.size(); ++i) {
        if (slaves[i].ID == id) {
            slaves.removeAt(i);
            break;
        }
    }
    links.erase(std::remove_if(links.begin(), links.end(),
                               [id](const SlaveLinkChannelDBInfo &l) { return l.PID == id; }),
                links.end());
    users.erase(std::remove_if(users.begin(), users.end(),
                               [id](const SlaveUserDBInfo &u) { return u.PID == id; }),
                users.end());
}

} // namespace

SlaveManage *SlaveManage::instance()
{
    if (!s_instance)
        s_instance = new SlaveManage;
    return s_instance;
}

SlaveManage *SlaveManage::existing()
{
    return s_instance;
}

// A later instance() builds a new manager, which loads its lists from the store again.
void SlaveManage::release()
{
    delete s_instance;
    s_instance = nullptr;
}

// The database has to be open before loadAll, which otherwise returns with empty lists. The
// manager is registered as an owner last, once its lists are filled. The timer is only prepared;
// startLoginTimer sets it going.
SlaveManage::SlaveManage()
    : m_loginTimer(new QTimer(this))
{
    openDatabase();
    hookNotices();
    m_loginTimer->setInterval(kLoginIntervalMs);
    connect(m_loginTimer, &QTimer::timeout, this, &SlaveManage::onLoginTimer);
    loadAll();
    registerOwner(SubStations, this);
}

SlaveManage::~SlaveManage()
{
    unregisterOwner(SubStations, this);
}

void SlaveManage::openDatabase()
{
    if (isOpen() || !openFile(kConnection, kFile))
        return;
    // The order of the columns matters beyond this place: loadAll reads them by index from "select
    // *", and writeSlave inserts values without naming columns. A column added or moved here has
    // to be followed in both. A table that already exists is left as it is, so a new column would
    // not appear in it.
    createSchema({
        "create table if not exists SlaveInfo(ID INT PRIMARY KEY NOT NULL,Name VARCHAR(255),IP VARCHAR(255),"
        "Port INT,UserName VARCHAR(255),PassWd VARCHAR(255),Remark VARCHAR(255))",
        "create table if not exists SlaveLinkChannel(ID INT PRIMARY KEY NOT NULL,PID INT,ChannelId INT)",
        "create table if not exists SlaveUser(ID INT PRIMARY KEY NOT NULL,PID INT,Name VARCHAR(255),"
        "PassWd VARCHAR(255),Remark VARCHAR(255),Right BLOB)",
    });
}

void SlaveManage::loadAll()
{
    if (!m_db.isOpen())
        return;
    // One query object serves the three tables in turn. A select that fails leaves its own list
    // empty and the others still load.
    QSqlQuery query(m_db);
    if (query.exec(QStringLiteral("select * from SlaveInfo"))) {
        while (query.next()) {
            SlaveDBInfo slave;
            slave.ID = query.value(0).toInt();
            setStoreText(slave.Name, query.value(1).toString());
            setStoreText(slave.IP, query.value(2).toString());
            slave.Port = query.value(3).toInt();
            setStoreText(slave.UserName, query.value(4).toString());
            setStoreText(slave.PassWd, query.value(5).toString());
            setStoreText(slave.Remark, query.value(6).toString());
            // The state is not stored. -1 stands until a notice sets another, and the login timer
            // tries such a sub-station just as it does an offline one.
            slave.State = -1;
            m_slaves.append(slave);
        }
    }
    if (query.exec(QStringLiteral("select * from SlaveLinkChannel"))) {
        while (query.next()) {
            SlaveLinkChannelDBInfo link;
            link.ID = query.value(0).toInt();
            link.PID = query.value(1).toInt();
            link.ChannelId = query.value(2).toInt();
            m_links.append(link);
        }
    }
    if (query.exec(QStringLiteral("select * from SlaveUser"))) {
        while (query.next()) {
            SlaveUserDBInfo user;
            user.ID = query.value(0).toInt();
            user.PID = query.value(1).toInt();
            setStoreText(user.Name, query.value(2).toString());
            setStoreText(user.PassWd, query.value(3).toString());
            setStoreText(user.Remark, query.value(4).toString());
            const QByteArray right = query.value(5).toByteArray();
            // Copies no more than Right can hold: a longer blob is cut, and a shorter one leaves
            // the remaining bytes as they were.
            std::memcpy(user.Right, right.constData(), size_t(std::min<int>(right.size(), sizeof user.Right)));
            m_users.append(user);
        }
    }
}

// An unknown ID gives false and leaves out untouched.
bool SlaveManage::getSlaveInfo(int id, SlaveDBInfo &out) const
{
    for (const SlaveDBInfo &slave : m_slaves) {
        if (slave.ID == id) {
            out = slave;
            return true;
        }
    }
    return false;
}

QString SlaveManage::getSlaveName(int id) const
{
    for (const SlaveDBInfo &slave : m_slaves) {
        if (slave.ID == id)
            return storeText(slave.Name);
    }
    return QString();
}

// --- logins -----------------------------------------------------------------------

DeviceDBInfo SlaveManage::loginRecord(const SlaveDBInfo &slave)
{
    // The sub-station's ID travels as the device ID, which is how onDeviceNotice can find the
    // sub-station again from a notice.
    DeviceDBInfo device;
    device.deviceId = slave.ID;
    device.ip = storeText(slave.IP);
    device.port = slave.Port;
    device.user = storeText(slave.UserName);
    device.passwd = storeText(slave.PassWd);
    device.manufactory = 1;
    device.addingMode = 1;
    device.devclass = kSlaveDeviceClass;
    return device;
}

// Hooks on before the login goes out, so that the manager hears the answer. It also works when no
// manager exists; without the core service nothing is sent.
void SlaveManage::loginSlave(const SlaveDBInfo &slave)
{
    if (SlaveManage *manager = existing())
        manager->hookNotices();
    if (CCommon *common = CCommon::existing())
        common->LoginDevice(loginRecord(slave), true);
}

// Called before every login, hence the unique connection: a plain one would add up, and each
// notice would be handled several times.
void SlaveManage::hookNotices()
{
    // The main window creates the core service first; a manager made before
    // it (or before a new one) hooks on when it next logs in.
    if (CCommon *common = CCommon::existing())
        connect(common, &CCommon::signalDeviceNotice, this, &SlaveManage::onDeviceNotice, Qt::UniqueConnection);
}

void SlaveManage::startLoginTimer()
{
    hookNotices();
    // Starting a running QTimer again would begin its interval anew, so repeated calls could keep
    // putting off the next login.
    if (!m_loginTimer->isActive())
        m_loginTimer->start();
}

bool SlaveManage::isLoginTimerActive() const
{
    return m_loginTimer->isActive();
}

// Handles one sub-station per tick, whether it is logged in or skipped: with three of them, each
// has its turn every third tick.
void SlaveManage::onLoginTimer()
{
    // Without this, the modulo at the end would divide by zero.
    if (m_slaves.isEmpty())
        return;
    // The list may have shrunk since the last tick: a cursor of 2 with two sub-stations left goes
    // back to 0 instead of reading past the end.
    if (m_loginCursor >= m_slaves.size())
        m_loginCursor = 0;
    const SlaveDBInfo &slave = m_slaves.at(m_loginCursor);
    // Logged in, or refused with an error a new try cannot mend: skipped.
    if (slave.State == -1 || slave.State == kStateOffline)
        loginSlave(slave);
    m_loginCursor = (m_loginCursor + 1) % m_slaves.size();
}

// An ID that is no sub-station's changes nothing and emits nothing, so onDeviceNotice can pass on
// the ID of any device. The signal goes out even when the state is the same as before.
void SlaveManage::setState(int id, int state)
{
    for (SlaveDBInfo &slave : m_slaves) {
        if (slave.ID == id) {
            slave.State = state;
            emit signalSlaveInfo(id, state);
        }
    }
}

void SlaveManage::onDeviceNotice(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    bool ok = false;
    const int id = notice->strDevId.toInt(&ok);
    if (!ok)
        return;
    if (notice->nKind == LM_DEVICE_LOGIN) {
        // A failed login leaves the state alone, so a sub-station at -1 or offline is tried again
        // on its next turn.
        if (notice->nResult == 1)
            setState(id, 1);
    } else if (notice->nKind == LM_ALARM_STATUS && notice->nSubKind == kStatusSubStation) {
        // A report of 1 is the connection dropping: offline, and tried again
        // by the login timer. Only a login answer brings a sub-station online.
        setState(id, notice->nResult == kWentOffline ? kStateOffline : notice->nResult);
    }
}

// --- edit data ------------------------------------------------------------------------

void SlaveManage::clearEditData()
{
    m_editLinks.clear();
    m_editUsers.clear();
    m_editSlave.reset();
}

// Works on copies, so an edit that is not saved leaves the lists as they were. m_editMode is not
// touched here, though saveEditData goes by it.
void SlaveManage::beginModifySlave(int id)
{
    clearEditData();
    getSlaveInfo(id, m_editSlave);
    for (const SlaveLinkChannelDBInfo &link : qAsConst(m_links)) {
        if (link.PID == id)
            m_editLinks.append(link);
    }
    for (const SlaveUserDBInfo &user : qAsConst(m_users)) {
        if (user.PID == id)
            m_editUsers.append(user);
    }
}

// Only the channel key is set; saveEditData gives each link its ID and PID.
void SlaveManage::setEditLinkChannels(const QList<int> &channelKeys)
{
    m_editLinks.clear();
    for (int key : channelKeys) {
        SlaveLinkChannelDBInfo link;
        link.ChannelId = key;
        m_editLinks.append(link);
    }
}

// An unknown ID leaves out as the caller passed it.
void SlaveManage::editUser(SlaveUserDBInfo &out, int id) const
{
    for (const SlaveUserDBInfo &user : m_editUsers) {
        if (user.ID == id) {
            out = user;
            return;
        }
    }
}

// Replaces the user with the same ID and adds none when there is no such user.
void SlaveManage::modifyEditUser(const SlaveUserDBInfo &user)
{
    for (SlaveUserDBInfo &edited : m_editUsers) {
        if (edited.ID == user.ID) {
            edited = user;
            return;
        }
    }
}

void SlaveManage::removeEditUser(int id)
{
    for (int i = 0; i < m_editUsers.size(); ++i) {
        if (m_editUsers[i].ID == id) {
            m_editUsers.removeAt(i);
            return;
        }
    }
}

// 10000 when there are no users, so that counting on from it starts at 10001. It looks only at the
// users being edited, not at those of other sub-stations.
int SlaveManage::maxEditUserId() const
{
    return nextId(m_editUsers) - 1;
}

// SlaveInfo adds 1 to this for the ID of a new sub-station.
int SlaveManage::maxSlaveId() const
{
    return nextId(m_slaves) - 1;
}

// --- writing ----------------------------------------------------------------------------

bool SlaveManage::writeSlave(bool replace, const SlaveDBInfo &slave,
                             const QList<SlaveLinkChannelDBInfo> &links, const QList<SlaveUserDBInfo> &users)
{
    // All deletes and inserts run in this one transaction, and the commit is reached only if each
    // of them succeeded.
    StoreTransaction transaction(m_db);
    if (!transaction.isOpen()) {
        qWarning() << "SlaveManage: the store cannot be written";
        return false;
    }
    bool ok = true;
    // A modified sub-station is deleted and inserted again. Without the deletes its ID would clash
    // with the primary key, and links or users taken out in the edit would stay in the store.
    if (replace) {
        ok = deleteById(m_db, "delete from SlaveInfo where ID=:id", slave.ID)
             && deleteById(m_db, "delete from SlaveLinkChannel where PID=:id", slave.ID)
             && deleteById(m_db, "delete from SlaveUser where PID=:id", slave.ID);
    }
    if (ok) {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("insert into SlaveInfo VALUES(:id, :name, :ip, :port, :username, :passwd, :remark)"));
        query.bindValue(QStringLiteral(":id"), slave.ID);
        query.bindValue(QStringLiteral(":name"), storeText(slave.Name));
        query.bindValue(QStringLiteral(":ip"), storeText(slave.IP));
        query.bindValue(QStringLiteral(":port"), slave.Port);
        query.bindValue(QStringLiteral(":username"), storeText(slave.UserName));
        query.bindValue(QStringLiteral(":passwd"), storeText(slave.PassWd));
        query.bindValue(QStringLiteral(":remark"), storeText(slave.Remark));
        ok = exec(query);
    }
    // With ok in the condition, the loop ends at the first row that is refused, and the users
    // after it are not tried.
    for (int i = 0; ok && i < links.size(); ++i) {
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("insert into SlaveLinkChannel VALUES(:id, :pid, :channelid)"));
        query.bindValue(QStringLiteral(":id"), links[i].ID);
        query.bindValue(QStringLiteral(":pid"), links[i].PID);
        query.bindValue(QStringLiteral(":channelid"), links[i].ChannelId);
        ok = exec(query);
    }
    for (int i = 0; ok && i < users.size(); ++i) {
        const SlaveUserDBInfo &user = users[i];
        QSqlQuery query(m_db);
        query.prepare(QStringLiteral("insert into SlaveUser VALUES(:id, :pid, :name, :pass, :remark, :right)"));
        query.bindValue(QStringLiteral(":id"), user.ID);
        query.bindValue(QStringLiteral(":pid"), user.PID);
        query.bindValue(QStringLiteral(":name"), storeText(user.Name));
        query.bindValue(QStringLiteral(":pass"), storeText(user.PassWd));
        query.bindValue(QStringLiteral(":remark"), storeText(user.Remark));
        // The explicit size stores the whole array, where a length taken from the text would end
        // at the first zero byte.
        query.bindValue(QStringLiteral(":right"), QByteArray(user.Right, sizeof user.Right));
        ok = exec(query);
    }
    return ok && transaction.commit();
}

bool SlaveManage::saveEditData()
{
    const bool modify = m_editMode == ModifyingSlave;
    SlaveDBInfo slave = m_editSlave;
    // Back to -1, so the login timer connects again with the saved record.
    slave.State = -1;
    const int id = slave.ID;

    // The merge is done on copies. If the store refuses, the lists and the edit data are unchanged
    // and the save can be repeated.
    QList<SlaveDBInfo> slaves = m_slaves;
    QList<SlaveLinkChannelDBInfo> links = m_links;
    QList<SlaveUserDBInfo> users = m_users;
    // The old entries go before the new ones are numbered; left in, they would appear twice and
    // push the new IDs up.
    if (modify)
        removeSlaveFrom(id, slaves, links, users);
    slaves.append(slave);
    QList<SlaveLinkChannelDBInfo> newLinks;
    for (SlaveLinkChannelDBInfo link : qAsConst(m_editLinks)) {
        // The link joins the copy before the next one is numbered, so the IDs climb: after a
        // highest of 10007, two new links get 10008 and 10009.
        link.ID = nextId(links);
        link.PID = id;
        links.append(link);
        newLinks.append(link);
    }
    QList<SlaveUserDBInfo> newUsers;
    for (SlaveUserDBInfo user : qAsConst(m_editUsers)) {
        // The ID from the edit is replaced, since it was counted among the edited users only,
        // while the table needs it unique across all sub-stations.
        user.ID = nextId(users);
        user.PID = id;
        users.append(user);
        newUsers.append(user);
    }
    if (!writeSlave(modify, slave, newLinks, newUsers))
        return false;
    m_slaves = slaves;
    m_links = links;
    m_users = users;

    // Both calls read the member lists, so they have to follow the three assignments above. They
    // return no result: once stored, the save counts as done whether or not the sub-station was
    // reached.
    sendUsers(id, modify);
    sendChannels(id);
    clearEditData();
    return true;
}

// A modified sub-station with two users gets four calls, two changes and then two adds; a new one
// gets just the two adds.
void SlaveManage::sendUsers(int id, bool modify) const
{
    CCommon *common = CCommon::existing();
    if (!common)
        return;
    // The user block can only add or change an account: a modify sends both,
    // and whichever fits the account on the sub-station takes effect.
    for (int pass = modify ? 0 : 1; pass < 2; ++pass) {
        for (const SlaveUserDBInfo &user : m_users) {
            if (user.PID != id)
                continue;
            if (pass == 0)
                common->ModifySlaveUser(id, storeText(user.Name), storeText(user.PassWd));
            else
                common->AddSlaveUser(id, storeText(user.Name), storeText(user.PassWd));
        }
    }
}

void SlaveManage::sendChannels(int id) const
{
    CCommon *common = CCommon::existing();
    if (!common)
        return;
    auto block = std::make_unique<SlaveChannelBlock>();
    CDevManager *devices = CDevManager::existing();
    int entry = 0;
    for (const SlaveLinkChannelDBInfo &link : m_links) {
        if (link.PID != id)
            continue;
        // The block has a fixed number of entries. Links past it stay in the store but are not
        // sent.
        if (entry == SlaveChannelBlock::kEntries)
            break;
        int deviceId = 0;
        int wayNum = 0;
        int kind = 0;
        splitChannelKey(link.ChannelId, deviceId, wayNum, kind);
        DeviceDBInfo device;
        const bool found = devices && devices->GetDevice(deviceId, &device);
        // A link whose device is not found still takes up an entry, filled without a device, so
        // the entries keep the order of the links.
        block->entries[entry++].fill(found ? &device : nullptr, wayNum);
    }
    common->SlaveServerControl(id, block.get());
    // It carries the devices' passwords.
    WipeKavoBlock(block.get(), sizeof(SlaveChannelBlock));
}

// The chain stops at the first step that fails, with the lists unchanged. Only after the commit do
// the entries leave the lists and the sub-station is logged out.
bool SlaveManage::deleteSlave(int id)
{
    StoreTransaction transaction(m_db);
    if (!transaction.isOpen() || !deleteById(m_db, "delete from SlaveInfo where ID=:id", id)
        || !deleteById(m_db, "delete from SlaveLinkChannel where PID=:id", id)
        || !deleteById(m_db, "delete from SlaveUser where PID=:id", id) || !transaction.commit())
        return false;
    removeSlaveFrom(id, m_slaves, m_links, m_users);
    if (CCommon *common = CCommon::existing())
        common->LogoutDevice(id, kSlaveDeviceClass);
    return true;
}

// --- device removal ----------------------------------------------------------------------

bool SlaveManage::deleteLinkKeys(const QList<int> &keys)
{
    // Keeps just the keys that some link uses. When there are none, the call succeeds without
    // opening a transaction, so a device that was never linked costs no write.
    QList<int> stored;
    for (int key : keys) {
        const bool linked = std::any_of(m_links.cbegin(), m_links.cend(),
                                        [key](const SlaveLinkChannelDBInfo &l) { return l.ChannelId == key; });
        if (linked)
            stored.append(key);
    }
    if (stored.isEmpty())
        return true;
    StoreTransaction transaction(m_db);
    bool ok = transaction.isOpen();
    for (int i = 0; ok && i < stored.size(); ++i)
        ok = deleteById(m_db, "delete from SlaveLinkChannel where ChannelId=:id", stored[i]);
    if (!ok || !transaction.commit())
        return false;
    // A channel can be linked to several sub-stations; the delete goes by channel key, so here too
    // the link leaves all of them.
    m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                                 [&stored](const SlaveLinkChannelDBInfo &l) { return stored.contains(l.ChannelId); }),
                  m_links.end());
    return true;
}

// Builds the keys of channels 1 to channelCount, all of kind 1. A count of 0 gives no keys, and
// nothing is deleted.
void SlaveManage::deleteDeviceLinks(int deviceId, int channelCount)
{
    QList<int> keys;
    for (int way = 1; way <= channelCount; ++way)
        keys.append(makeChannelKey(deviceId, way, 1));
    if (!deleteLinkKeys(keys))
        qWarning() << "SlaveManage: the links of device" << deviceId << "could not be deleted";
}

// Searches the links instead of counting channels, because the former channel count is not known
// here. With a new count of 8, a link to channel 9 goes and one to channel 8 stays. The contains
// test keeps a channel shared by several sub-stations from being listed twice.
void SlaveManage::deleteLinksBeyond(int deviceId, int channelCount)
{
    QList<int> keys;
    for (const SlaveLinkChannelDBInfo &link : qAsConst(m_links)) {
        int device = 0;
        int way = 0;
        int kind = 0;
        splitChannelKey(link.ChannelId, device, way, kind);
        if (device == deviceId && kind == 1 && way > channelCount && !keys.contains(link.ChannelId))
            keys.append(link.ChannelId);
    }
    if (!deleteLinkKeys(keys))
        qWarning() << "SlaveManage: the links of device" << deviceId << "could not be trimmed";
}

void SlaveManage::removeDeviceReferences(int deviceId, int videoCount)
{
    deleteDeviceLinks(deviceId, videoCount);
}

void SlaveManage::trimDeviceReferences(int deviceId, int videoCount, int alarmCount)
{
    // Only links of kind 1 are trimmed, and they are measured against the video count.
    Q_UNUSED(alarmCount)
    deleteLinksBeyond(deviceId, videoCount);
}
