/*
 * Loads three tables into lists at construction and answers reads from those lists. A save is
 * first played through on copies of the lists, which also yields the new IDs; write() then puts
 * the same rows into the file in one transaction, and the copies replace the lists after the
 * commit. Deletions also reach the file before the lists, so a refused change leaves memory as it
 * was. Rows are read and inserted by column position, so the create statements, load() and the
 * inserts must keep the same column order.
 */
#include "SlaveStore.h"

#include "StoreText.h"
#include "StoreTransaction.h"
#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstring>

namespace {

const QString kConnection = QStringLiteral("SLAVE");
const QString kFile = QStringLiteral("db_substation.db");

// Finds the next ID by scanning for the largest one, starting from kFirstId: an empty list gives
// 10001, a list with 10001 and 10007 gives 10008. Gaps are not filled.
template <typename T>
int nextId(const QList<T> &list)
{
    int id = SlaveStore::kFirstId;
    for (const T &item : list)
        id = std::max(id, int(item.ID));
    return id + 1;
}

bool exec(QSqlQuery &query)
{
    if (query.exec())
        return true;
    qCWarning(lcStores).noquote() << "sub-stations:" << query.lastError().text();
    return false;
}

// The statement must name its one placeholder :id, whichever column it compares: ID, PID or
// ChannelId. Matching no row still counts as success.
bool deleteById(const QSqlDatabase &db, const char *statement, int id)
{
    QSqlQuery query(db);
    query.prepare(QString::fromLatin1(statement));
    query.bindValue(QStringLiteral(":id"), id);
    return exec(query);
}

// Stops at the first failing statement, so callers run it inside a transaction to avoid keeping a
// half-deleted sub-station.
bool deleteSlaveRows(const QSqlDatabase &db, int id)
{
    return deleteById(db, "delete from SlaveInfo where ID=:id", id)
           && deleteById(db, "delete from SlaveLinkChannel where PID=:id", id)
           && deleteById(db, "delete from SlaveUser where PID=:id", id);
}

// Takes every sub-station, link and user of that ID out of the lists.
void removeSlaveFrom(int id, QList<SlaveDBInfo> &slaves, QList<SlaveLinkChannelDBInfo> &links,
                     QList<SlaveUserDBInfo> &users)
{
    for (int i = 0; i < slaves.size(); ++i) {
        if (slaves[i].ID == id) {
            slaves.removeAt(i);
            break;
        }
    }
    // Links and users are matched by PID, the sub-station's ID, not by their own ID.
    links.erase(std::remove_if(links.begin(), links.end(),
                               [id](const SlaveLinkChannelDBInfo &l) { return l.PID == id; }),
                links.end());
    users.erase(std::remove_if(users.begin(), users.end(),
                               [id](const SlaveUserDBInfo &u) { return u.PID == id; }),
                users.end());
}

} // namespace

// When the file cannot be opened, the lists stay empty. The schema has to exist before load()
// selects from it; "if not exists" leaves the tables of an earlier run alone.
SlaveStore::SlaveStore()
{
    if (!openFile(kConnection, kFile))
        return;
    createSchema({
        "create table if not exists SlaveInfo(ID INT PRIMARY KEY NOT NULL,Name VARCHAR(255),IP VARCHAR(255),"
        "Port INT,UserName VARCHAR(255),PassWd VARCHAR(255),Remark VARCHAR(255))",
        "create table if not exists SlaveLinkChannel(ID INT PRIMARY KEY NOT NULL,PID INT,ChannelId INT)",
        "create table if not exists SlaveUser(ID INT PRIMARY KEY NOT NULL,PID INT,Name VARCHAR(255),"
        "PassWd VARCHAR(255),Remark VARCHAR(255),Right BLOB)",
    });
    load();
}

SlaveStore::~SlaveStore() = default;

// Each table is read on its own, so a failing select leaves just that list empty and the other two
// are still tried.
void SlaveStore::load()
{
    QSqlQuery query(m_db);
    // "select *" ties the value indexes below to the column order of the create statement: 0 is
    // ID, 6 is Remark.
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
            // Copies at most the 32 bytes that Right can hold. A shorter blob, say 6 bytes, fills
            // Right[0] to Right[5] and leaves the rest at the zeros set by the initialiser.
            std::memcpy(user.Right, right.constData(), size_t(std::min<int>(right.size(), sizeof user.Right)));
            m_users.append(user);
        }
    }
}

bool SlaveStore::slave(int id, SlaveDBInfo &out) const
{
    for (const SlaveDBInfo &slave : m_slaves) {
        if (slave.ID == id) {
            out = slave;
            return true;
        }
    }
    return false;
}

// Gives kFirstId (10000) when there are no sub-stations, so adding 1 is a usable new ID in that
// case too.
int SlaveStore::maxSlaveId() const
{
    return nextId(m_slaves) - 1;
}

bool SlaveStore::setState(int id, int state)
{
    bool found = false;
    for (SlaveDBInfo &slave : m_slaves) {
        if (slave.ID == id) {
            slave.State = state;
            found = true;
        }
    }
    return found;
}

// Writes rows whose IDs save() has already settled. Once ok turns false, the remaining inserts and
// the commit are skipped.
bool SlaveStore::write(bool replace, const SlaveDBInfo &slave, const QList<SlaveLinkChannelDBInfo> &links,
                       const QList<SlaveUserDBInfo> &users)
{
    StoreTransaction transaction(m_db);
    if (!transaction.isOpen()) {
        qCWarning(lcStores) << "sub-stations: the store cannot be written";
        return false;
    }
    // Deleting has to come before inserting: the new rows reuse the sub-station's ID, and may
    // reuse link and user IDs, which are primary keys.
    bool ok = !replace || deleteSlaveRows(m_db, slave.ID);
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
        // The explicit size stores all 32 bytes of Right; without it the array would end at the
        // first zero byte.
        query.bindValue(QStringLiteral(":right"), QByteArray(user.Right, sizeof user.Right));
        ok = exec(query);
    }
    return ok && transaction.commit();
}

// Without replace, an ID that is already stored fails on the primary key in write(), and the save
// is refused.
bool SlaveStore::save(bool replace, const SlaveDBInfo &edited, const QList<SlaveLinkChannelDBInfo> &editedLinks,
                      const QList<SlaveUserDBInfo> &editedUsers)
{
    SlaveDBInfo slave = edited;
    // An edited sub-station may have a new address or password, so its earlier login state no
    // longer applies.
    slave.State = -1;
    const int id = slave.ID;

    // All changes go to copies, so a failed write() needs no undo in memory.
    QList<SlaveDBInfo> slaves = m_slaves;
    QList<SlaveLinkChannelDBInfo> links = m_links;
    QList<SlaveUserDBInfo> users = m_users;
    if (replace)
        removeSlaveFrom(id, slaves, links, users);
    slaves.append(slave);
    QList<SlaveLinkChannelDBInfo> newLinks;
    for (SlaveLinkChannelDBInfo link : editedLinks) {
        // Taking the ID from the growing copy keeps the new ones distinct: with 10004 as the
        // largest, two links get 10005 and 10006. After a replace, IDs of the removed rows can be
        // given out again.
        link.ID = nextId(links);
        link.PID = id;
        links.append(link);
        newLinks.append(link);
    }
    QList<SlaveUserDBInfo> newUsers;
    for (SlaveUserDBInfo user : editedUsers) {
        user.ID = nextId(users);
        user.PID = id;
        users.append(user);
        newUsers.append(user);
    }
    if (!write(replace, slave, newLinks, newUsers))
        return false;
    // Reached only after the commit, so the lists never show rows the file refused.
    m_slaves = slaves;
    m_links = links;
    m_users = users;
    return true;
}

// An ID that is not stored deletes no rows and still returns true.
bool SlaveStore::remove(int id)
{
    StoreTransaction transaction(m_db);
    if (!transaction.isOpen() || !deleteSlaveRows(m_db, id) || !transaction.commit())
        return false;
    // Memory follows the file only after the commit succeeded.
    removeSlaveFrom(id, m_slaves, m_links, m_users);
    return true;
}

bool SlaveStore::removeLinks(const QList<int> &channelKeys)
{
    // Keeps only keys that some link uses, so a call that concerns no sub-station succeeds without
    // opening a transaction. A key is a whole channel number, such as 30021 for device 3, way 2,
    // kind 1.
    QList<int> stored;
    for (int key : channelKeys) {
        const bool linked = std::any_of(m_links.cbegin(), m_links.cend(),
                                        [key](const SlaveLinkChannelDBInfo &l) { return l.ChannelId == key; });
        if (linked)
            stored.append(key);
    }
    if (stored.isEmpty())
        return true;
    StoreTransaction transaction(m_db);
    bool ok = transaction.isOpen();
    // A key listed twice does no harm: its second delete matches no rows.
    for (int i = 0; ok && i < stored.size(); ++i)
        ok = deleteById(m_db, "delete from SlaveLinkChannel where ChannelId=:id", stored[i]);
    if (!ok || !transaction.commit())
        return false;
    m_links.erase(std::remove_if(m_links.begin(), m_links.end(),
                                 [&stored](const SlaveLinkChannelDBInfo &l) { return stored.contains(l.ChannelId); }),
                  m_links.end());
    return true;
}
