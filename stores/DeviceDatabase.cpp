/*
 * Keeps devices, groups with their channels, and decoder nodes in one SQLite file, reached through
 * a single lazily made instance that opens the file and creates the tables. Writes go through
 * prepared statements with bound values and report success as a bool. Where rows of several tables
 * belong together, the private row helpers do the writing and the public methods put a transaction
 * around them, with the commit last in an && chain so that a failed step never reaches it. The
 * loaders fill maps owned by the caller, while node queries hand out an array that has to come
 * back to releaseNvdNodes.
 */
#include "DeviceDatabase.h"

#include "SqliteReader.h"
#include "StoreIds.h"
#include "StoreTransaction.h"
#include "StoresLog.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

#include <utility>
#include <vector>

namespace {

DeviceDatabase *s_instance = nullptr;

// Passed to openFile as connection name and as file name, and handed out by connectionName(), so a
// change here alters both together.
const QString kFileName = QStringLiteral("db_device.db");

// Run when the instance is made and again by resetGroups. IF NOT EXISTS leaves a table that is
// already there as it is, so a column added here does not reach existing files. The index has to
// follow its table. ChannelTable has no key and accepts the same channel more than once, also
// within one group.
const char *const kCreateStatements[] = {
    "CREATE TABLE IF NOT EXISTS GroupTable (groupId INTEGER PRIMARY KEY, name VARCHAR(64), "
    "myGroup INTEGER)",
    "CREATE TABLE IF NOT EXISTS DeviceTable (deviceId INTEGER PRIMARY KEY, name VARCHAR(64), "
    "ip VARCHAR(256), port INTEGER, user VARCHAR(64), passwd VARCHAR(64), myGroup INTEGER, "
    "seqNum VARCHAR(64), manufactory INTEGER, addingMode INTEGER, devclass INTEGER, "
    "devstyle VARCHAR(64), videoInNum INTEGER, videoOutNum INTEGER, alarmInNum INTEGER, "
    "alarmOutNum INTEGER, saveAlarmVideo INTEGER)",
    "CREATE TABLE IF NOT EXISTS ChannelTable (myGroup INTEGER, name VARCHAR(64), "
    "myDevice INTEGER, waynum INTEGER, style INTEGER)",
    "CREATE TABLE IF NOT EXISTS NvdNodeTable (id INTEGER PRIMARY KEY, name VARCHAR(256), "
    "ip VARCHAR(256), port INTEGER, webport INTEGER, master INTEGER, parent INTEGER, "
    "nodeid VARCHAR(64), mac VARCHAR(40), devtype VARCHAR(32), user VARCHAR(255), "
    "pass VARCHAR(255), mark VARCHAR(64))",
    // Loading and deleting a group look its channels up by group.
    "CREATE INDEX IF NOT EXISTS ChannelTableGroup ON ChannelTable (myGroup)",
};

// selectNvdNodes reads the columns by position, 0 for id up to 12 for mark, so a change of order
// here has to be repeated there.
const char kNodeColumns[] =
    "id, name, ip, port, webport, master, parent, nodeid, mac, devtype, user, pass, mark";

bool exec(QSqlQuery &query)
{
    if (query.exec())
        return true;
    qCWarning(lcStores) << "db_device.db:" << query.lastError().text();
    return false;
}

bool execText(QSqlDatabase &db, const QString &statement)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    qCWarning(lcStores) << "db_device.db:" << query.lastError().text();
    return false;
}

// Binds the fifteen columns that insertDevice and updateDevice have in common. devclass and
// devstyle are left out because the UPDATE has no placeholder for them; insertDevice binds these
// two itself. The run-time members of DeviceDBInfo have no column.
void bindDevice(QSqlQuery &query, const DeviceDBInfo &dev)
{
    query.bindValue(QStringLiteral(":deviceId"), dev.deviceId);
    query.bindValue(QStringLiteral(":name"), dev.name);
    query.bindValue(QStringLiteral(":ip"), dev.ip);
    query.bindValue(QStringLiteral(":port"), dev.port);
    query.bindValue(QStringLiteral(":user"), dev.user);
    query.bindValue(QStringLiteral(":passwd"), dev.passwd);
    query.bindValue(QStringLiteral(":myGroup"), dev.myGroup);
    query.bindValue(QStringLiteral(":seqNum"), dev.seqNum);
    query.bindValue(QStringLiteral(":manufactory"), dev.manufactory);
    query.bindValue(QStringLiteral(":addingMode"), dev.addingMode);
    query.bindValue(QStringLiteral(":videoInNum"), dev.videoInNum);
    query.bindValue(QStringLiteral(":videoOutNum"), dev.videoOutNum);
    query.bindValue(QStringLiteral(":alarmInNum"), dev.alarmInNum);
    query.bindValue(QStringLiteral(":alarmOutNum"), dev.alarmOutNum);
    query.bindValue(QStringLiteral(":saveAlarmVideo"), dev.saveAlarmVideo);
}

// Appends the conditions of a node filter as fixed fragments with bound values.
struct NodeFilter
{
    QStringList conditions;
    // Keyed by placeholder name with its colon, so the order of the map need not match the order
    // of the conditions.
    QVariantMap values;
};

// Members left at zero or empty do not restrict the result, and the others are joined with AND.
// The port counts only beside an ip: master 2 with port 80 and no ip gives just "master =
// :master", and a filter with nothing set selects every node.
NodeFilter selectFilter(const NvdNodeDBInfo &filter)
{
    NodeFilter f;
    if (filter.id >= 1) {
        f.conditions << QStringLiteral("id = :id");
        f.values.insert(QStringLiteral(":id"), filter.id);
    }
    if (!filter.ip.isEmpty()) {
        f.conditions << QStringLiteral("ip = :ip");
        f.values.insert(QStringLiteral(":ip"), filter.ip);
        if (filter.port > 0) {
            f.conditions << QStringLiteral("port = :port");
            f.values.insert(QStringLiteral(":port"), filter.port);
        }
    }
    if (filter.master > 0) {
        f.conditions << QStringLiteral("master = :master");
        f.values.insert(QStringLiteral(":master"), filter.master);
    }
    return f;
}

// Without an id or a master the result holds no conditions, even when an ip is set, and
// deleteNvdNodes then runs without a WHERE over the whole table. With id 3 and an ip set, both
// have to match.
NodeFilter deleteFilter(const NvdNodeDBInfo &filter)
{
    // The address narrows only a filter that already names a node or a master.
    if (filter.id < 1 && filter.master <= 0)
        return NodeFilter();
    return selectFilter(filter);
}

// The text starts with a space because callers append it directly to the table name. Only the
// fixed fragments get into it; the values follow through bindAll.
QString whereClause(const NodeFilter &f)
{
    if (f.conditions.isEmpty())
        return QString();
    return QStringLiteral(" WHERE ") + f.conditions.join(QStringLiteral(" AND "));
}

void bindAll(QSqlQuery &query, const QVariantMap &values)
{
    for (auto it = values.cbegin(); it != values.cend(); ++it)
        query.bindValue(it.key(), it.value());
}

} // namespace

// Made on first use, also after release(), when a new instance opens the file again. No lock
// guards the pointer, so first use and release must not run at the same time on different threads.
DeviceDatabase *DeviceDatabase::instance()
{
    if (!s_instance)
        s_instance = new DeviceDatabase;
    return s_instance;
}

// Pointers handed out by instance() before this call are dangling afterwards and have to be
// fetched again.
void DeviceDatabase::release()
{
    delete s_instance;
    s_instance = nullptr;
}

const QString &DeviceDatabase::connectionName()
{
    return kFileName;
}

// The tables need the open connection, hence the order. Neither result is kept: instance() returns
// an object even when opening failed, and callers learn of it from the operations themselves.
DeviceDatabase::DeviceDatabase()
{
    ensureOpen();
    createTables();
}

DeviceDatabase::~DeviceDatabase() = default;

bool DeviceDatabase::ensureOpen()
{
    return openFile(kFileName, kFileName);
}

void DeviceDatabase::closeDatabase()
{
    if (m_db.isOpen())
        m_db.close();
}

// All statements share one transaction, and the commit is reached only when the whole schema went
// through.
bool DeviceDatabase::createTables()
{
    StoreTransaction transaction(m_db);
    return transaction.isOpen() && createSchema(kCreateStatements) && transaction.commit();
}

QStringList DeviceDatabase::schema()
{
    return statementList(kCreateStatements);
}

// --- devices -------------------------------------------------------------------

bool DeviceDatabase::insertDevice(const DeviceDBInfo &dev)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "INSERT INTO DeviceTable (deviceId, name, ip, port, user, passwd, myGroup, seqNum, "
        "manufactory, addingMode, devclass, devstyle, videoInNum, videoOutNum, alarmInNum, "
        "alarmOutNum, saveAlarmVideo) VALUES (:deviceId, :name, :ip, :port, :user, :passwd, "
        ":myGroup, :seqNum, :manufactory, :addingMode, :devclass, :devstyle, :videoInNum, "
        ":videoOutNum, :alarmInNum, :alarmOutNum, :saveAlarmVideo)"));
    bindDevice(query, dev);
    query.bindValue(QStringLiteral(":devclass"), dev.devclass);
    query.bindValue(QStringLiteral(":devstyle"), dev.devstyle);
    return exec(query);
}

// Stores a device and its group as one unit, so that the commit is not reached with only one of
// them written. A null group stores the device alone. It calls insertGroupRows rather than
// insertGroup with its own transaction, because SQLite does not nest BEGIN.
bool DeviceDatabase::insertDeviceWithGroup(const DeviceDBInfo &dev, const GroupDBInfo *group)
{
    StoreTransaction transaction(m_db);
    return transaction.isOpen() && insertDevice(dev) && (!group || insertGroupRows(*group)) && transaction.commit();
}

// devclass and devstyle keep the values they were inserted with. An id that is not stored matches
// no row, which SQLite does not count as an error, so the result is still true.
bool DeviceDatabase::updateDevice(const DeviceDBInfo &dev)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "UPDATE DeviceTable SET name = :name, ip = :ip, port = :port, user = :user, "
        "passwd = :passwd, myGroup = :myGroup, seqNum = :seqNum, manufactory = :manufactory, "
        "addingMode = :addingMode, videoInNum = :videoInNum, videoOutNum = :videoOutNum, "
        "alarmInNum = :alarmInNum, alarmOutNum = :alarmOutNum, saveAlarmVideo = :saveAlarmVideo "
        "WHERE deviceId = :deviceId"));
    bindDevice(query, dev);
    return exec(query);
}

// Removes the DeviceTable row only. Channels of the device stay in ChannelTable until their group
// is deleted, replaced or reset.
bool DeviceDatabase::deleteDevice(int deviceId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM DeviceTable WHERE deviceId = :deviceId"));
    query.bindValue(QStringLiteral(":deviceId"), deviceId);
    return exec(query);
}

// Entries of the same id are replaced as a whole, run-time members included: a device held with
// loginState 1 comes back with 0. Entries whose id is not stored stay in the map.
void DeviceDatabase::loadDevices(QMap<int, DeviceDBInfo> &devices)
{
    SqliteReader rows(m_db,
                      "SELECT deviceId, name, ip, port, user, passwd, myGroup, seqNum, manufactory, "
                      "addingMode, devclass, devstyle, videoInNum, videoOutNum, alarmInNum, alarmOutNum, "
                      "saveAlarmVideo FROM DeviceTable");
    while (rows.next()) {
        // A new object for each row gives the members without a column their defaults instead of
        // values from the row before.
        DeviceDBInfo dev;
        dev.deviceId = rows.intValue(0);
        dev.name = rows.text(1);
        dev.ip = rows.text(2);
        dev.port = rows.intValue(3);
        dev.user = rows.text(4);
        dev.passwd = rows.text(5);
        dev.myGroup = rows.intValue(6);
        dev.seqNum = rows.text(7);
        dev.manufactory = rows.intValue(8);
        dev.addingMode = rows.intValue(9);
        dev.devclass = rows.intValue(10);
        dev.devstyle = rows.text(11);
        dev.videoInNum = rows.intValue(12);
        dev.videoOutNum = rows.intValue(13);
        dev.alarmInNum = rows.intValue(14);
        dev.alarmOutNum = rows.intValue(15);
        dev.saveAlarmVideo = rows.intValue(16);
        devices.insert(dev.deviceId, dev);
    }
}

// --- groups --------------------------------------------------------------------

bool DeviceDatabase::insertGroupRows(const GroupDBInfo &group)
{
    // Opens no transaction itself, so a caller that needs the group and its channels stored
    // together has to hold one. A groupId already stored fails on the primary key here, before any
    // channel is written.
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "INSERT INTO GroupTable (groupId, name, myGroup) VALUES (:groupId, :name, :myGroup)"));
    query.bindValue(QStringLiteral(":groupId"), group.groupId);
    query.bindValue(QStringLiteral(":name"), group.name);
    query.bindValue(QStringLiteral(":myGroup"), group.myGroup);
    if (!exec(query))
        return false;

    // Prepared once and run for each channel. All five values are bound anew every time, so
    // nothing carries over from the channel before.
    QSqlQuery channel(m_db);
    channel.prepare(QStringLiteral(
        "INSERT INTO ChannelTable (myGroup, name, myDevice, waynum, style) "
        "VALUES (:myGroup, :name, :myDevice, :waynum, :style)"));
    for (auto it = group.channelMap.cbegin(); it != group.channelMap.cend(); ++it) {
        for (const ChannelDBInfo &ch : it.value()) {
            // The key comes from the group being written, not from ch.myGroup, so channels copied
            // from another group still end up in this one.
            channel.bindValue(QStringLiteral(":myGroup"), group.groupId);
            channel.bindValue(QStringLiteral(":name"), ch.name);
            channel.bindValue(QStringLiteral(":myDevice"), ch.myDevice);
            channel.bindValue(QStringLiteral(":waynum"), ch.waynum);
            channel.bindValue(QStringLiteral(":style"), ch.style);
            if (!exec(channel))
                return false;
        }
    }
    return true;
}

// Deleting an id that is not stored succeeds without touching a row, which lets replaceGroup store
// a group that is new as well. Like insertGroupRows, it leaves the transaction to the caller.
bool DeviceDatabase::deleteGroupRows(int groupId)
{
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM GroupTable WHERE groupId = :groupId"));
    query.bindValue(QStringLiteral(":groupId"), groupId);
    if (!exec(query))
        return false;
    QSqlQuery channels(m_db);
    channels.prepare(QStringLiteral("DELETE FROM ChannelTable WHERE myGroup = :groupId"));
    channels.bindValue(QStringLiteral(":groupId"), groupId);
    return exec(channels);
}

// inTransaction true makes this call open and commit a transaction of its own. With false the rows
// are written directly, as needed inside a transaction that is already open; outside one, each
// statement takes effect by itself, and a failure at the third channel leaves the group and two
// channels stored.
bool DeviceDatabase::insertGroup(const GroupDBInfo &group, bool inTransaction)
{
    if (!inTransaction)
        return insertGroupRows(group);
    StoreTransaction transaction(m_db);
    return transaction.isOpen() && insertGroupRows(group) && transaction.commit();
}

bool DeviceDatabase::deleteGroup(int groupId, bool inTransaction)
{
    if (!inTransaction)
        return deleteGroupRows(groupId);
    StoreTransaction transaction(m_db);
    return transaction.isOpen() && deleteGroupRows(groupId) && transaction.commit();
}

// Deletes and inserts inside one transaction, the delete first because the new row uses the same
// primary key. Channels missing from the given group are gone afterwards.
bool DeviceDatabase::replaceGroup(const GroupDBInfo &group)
{
    StoreTransaction transaction(m_db);
    return transaction.isOpen() && deleteGroupRows(group.groupId) && insertGroupRows(group) && transaction.commit();
}

void DeviceDatabase::loadGroups(QMap<int, GroupDBInfo> &groups)
{
    // Every group is built afresh, then replaces or joins the caller's entry.
    QMap<int, GroupDBInfo> loaded;
    SqliteReader groupRows(m_db, "SELECT groupId, name, myGroup FROM GroupTable");
    while (groupRows.next()) {
        GroupDBInfo group;
        group.groupId = groupRows.intValue(0);
        group.name = groupRows.text(1);
        group.myGroup = groupRows.intValue(2);
        loaded.insert(group.groupId, group);
    }
    // The caller's map has not been touched up to here, so a failed read of the groups leaves it
    // as it was.
    if (!groupRows.isValid() || groupRows.failed())
        return;

    // One pass over the channels in stored order, which keeps each group's
    // rows in the order a look-up by group returns them. Rows of a group that
    // is not stored belong to nobody.
    SqliteReader channelRows(m_db, "SELECT myGroup, name, myDevice, waynum, style FROM ChannelTable");
    // Remembers the group of the last row, so a run of rows of one group costs a single look-up:
    // groups 1, 1, 1, 2 need two. After a row without a stored group it stands at end() and the
    // next row searches again. No entry is added to or removed from loaded meanwhile, which keeps
    // the iterator valid.
    auto group = loaded.end();
    while (channelRows.next()) {
        const int groupId = channelRows.intValue(0);
        if (group == loaded.end() || group.key() != groupId)
            group = loaded.find(groupId);
        if (group == loaded.end())
            continue;
        ChannelDBInfo ch;
        ch.myGroup = groupId;
        ch.name = channelRows.text(1);
        ch.myDevice = channelRows.intValue(2);
        ch.waynum = channelRows.intValue(3);
        ch.style = channelRows.intValue(4);
        group->channelMap[ch.myDevice].append(ch);
    }

    // An empty map takes over the loaded one whole. Otherwise stored groups replace entries of the
    // same id, channels included, and the caller's other entries stay.
    if (groups.isEmpty()) {
        groups.swap(loaded);
        return;
    }
    for (auto it = loaded.begin(); it != loaded.end(); ++it)
        groups[it.key()] = std::move(it.value());
}

bool DeviceDatabase::resetGroups()
{
    // The tables are made again at once, so that group writes before the next
    // start are not lost.
    StoreTransaction transaction(m_db);
    // Devices are set back to group 0 because the groups they pointed to are gone. Dropping
    // ChannelTable drops its index too, so the full schema is run again and not just the two table
    // statements.
    return transaction.isOpen() && execText(m_db, QStringLiteral("DROP TABLE ChannelTable"))
           && execText(m_db, QStringLiteral("DROP TABLE GroupTable"))
           && execText(m_db, QStringLiteral("UPDATE DeviceTable SET myGroup = 0")) && createSchema(kCreateStatements)
           && transaction.commit();
}

// --- decoder nodes -------------------------------------------------------------

bool DeviceDatabase::insertNvdNode(const NvdNodeDBInfo &node, int *insertedId)
{
    if (!m_db.isOpen())
        return false;
    // The id is chosen here and node.id is ignored; the caller learns the new one through
    // insertedId.
    const int id = freeId(m_db, QStringLiteral("NvdNodeTable"));
    if (id < 1) {
        qCWarning(lcStores) << "db_device.db: no free decoder node id";
        return false;
    }
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "INSERT INTO NvdNodeTable (id, name, ip, port, webport, parent, master, nodeid, mac, "
        "devtype, user, pass, mark) VALUES (:id, :name, :ip, :port, :webport, :parent, :master, "
        ":nodeid, :mac, :devtype, :user, :pass, :mark)"));
    query.bindValue(QStringLiteral(":id"), id);
    query.bindValue(QStringLiteral(":name"), node.name);
    query.bindValue(QStringLiteral(":ip"), node.ip);
    query.bindValue(QStringLiteral(":port"), node.port);
    query.bindValue(QStringLiteral(":webport"), node.webport);
    query.bindValue(QStringLiteral(":parent"), node.parent);
    query.bindValue(QStringLiteral(":master"), node.master);
    query.bindValue(QStringLiteral(":nodeid"), node.nodeid);
    query.bindValue(QStringLiteral(":mac"), node.mac);
    query.bindValue(QStringLiteral(":devtype"), node.devtype);
    query.bindValue(QStringLiteral(":user"), node.user);
    query.bindValue(QStringLiteral(":pass"), node.pass);
    query.bindValue(QStringLiteral(":mark"), node.mark);
    if (!exec(query))
        return false;
    // Written only after the row is stored, so on failure the caller's variable keeps its value. A
    // null pointer is accepted.
    if (insertedId)
        *insertedId = id;
    return true;
}

// master and parent are not among the columns set, so a node keeps its place under its master
// whatever the argument holds.
bool DeviceDatabase::updateNvdNode(const NvdNodeDBInfo &node)
{
    if (!m_db.isOpen())
        return false;
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral(
        "UPDATE NvdNodeTable SET name = :name, ip = :ip, port = :port, webport = :webport, "
        "nodeid = :nodeid, devtype = :devtype, mac = :mac, user = :user, pass = :pass, "
        "mark = :mark WHERE id = :id"));
    query.bindValue(QStringLiteral(":name"), node.name);
    query.bindValue(QStringLiteral(":ip"), node.ip);
    query.bindValue(QStringLiteral(":port"), node.port);
    query.bindValue(QStringLiteral(":webport"), node.webport);
    query.bindValue(QStringLiteral(":nodeid"), node.nodeid);
    query.bindValue(QStringLiteral(":devtype"), node.devtype);
    query.bindValue(QStringLiteral(":mac"), node.mac);
    query.bindValue(QStringLiteral(":user"), node.user);
    query.bindValue(QStringLiteral(":pass"), node.pass);
    query.bindValue(QStringLiteral(":mark"), node.mark);
    query.bindValue(QStringLiteral(":id"), node.id);
    return exec(query);
}

bool DeviceDatabase::deleteNvdNodes(const NvdNodeDBInfo &filter)
{
    if (!m_db.isOpen())
        return false;
    const NodeFilter f = deleteFilter(filter);
    QSqlQuery query(m_db);
    query.prepare(QStringLiteral("DELETE FROM NvdNodeTable") + whereClause(f));
    bindAll(query, f.values);
    return exec(query);
}

// nodes has to be null on entry: an array already there is neither freed nor overwritten, and the
// call ends with count 0. When nothing matches or the query fails, nodes stays null. Otherwise the
// caller owns the array and returns it through releaseNvdNodes.
void DeviceDatabase::selectNvdNodes(const NvdNodeDBInfo &filter, NvdNodeDBInfo *&nodes, int &count)
{
    count = 0;
    if (nodes || !m_db.isOpen())
        return;
    const NodeFilter f = selectFilter(filter);
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT ") + QLatin1String(kNodeColumns)
                  + QStringLiteral(" FROM NvdNodeTable") + whereClause(f));
    bindAll(query, f.values);
    if (!exec(query))
        return;
    // The number of matches is known only after the last row has been read, so the rows are
    // collected first and then copied into an array of exactly that size.
    std::vector<NvdNodeDBInfo> rows;
    while (query.next()) {
        NvdNodeDBInfo node;
        node.id = query.value(0).toInt();
        node.name = query.value(1).toString();
        node.ip = query.value(2).toString();
        node.port = query.value(3).toInt();
        node.webport = query.value(4).toInt();
        node.master = query.value(5).toInt();
        node.parent = query.value(6).toInt();
        node.nodeid = query.value(7).toString();
        node.mac = query.value(8).toString();
        node.devtype = query.value(9).toString();
        node.user = query.value(10).toString();
        node.pass = query.value(11).toString();
        node.mark = query.value(12).toString();
        rows.push_back(node);
    }
    if (rows.empty())
        return;
    nodes = new NvdNodeDBInfo[rows.size()];
    for (size_t i = 0; i < rows.size(); ++i)
        nodes[i] = rows[i];
    count = int(rows.size());
}

// Matches the new[] of selectNvdNodes. Null is accepted, and the count is not needed.
void DeviceDatabase::releaseNvdNodes(NvdNodeDBInfo *nodes, int)
{
    delete[] nodes;
}

int DeviceDatabase::lastNvdNodeId()
{
    return selectLastId(QStringLiteral("NvdNodeTable"));
}

// Returns the highest key of a table, which need not belong to the row inserted last: keys 1, 2
// and 7 give 7. An unknown table, a closed connection, a failed query and an empty table all give
// 0.
int DeviceDatabase::selectLastId(const QString &table)
{
    // Only this store's tables, each with its key; the name never reaches the
    // statement otherwise.
    static const QMap<QString, QString> keys = {
        {QStringLiteral("NvdNodeTable"), QStringLiteral("id")},
        {QStringLiteral("DeviceTable"), QStringLiteral("deviceId")},
        {QStringLiteral("GroupTable"), QStringLiteral("groupId")},
    };
    const auto key = keys.constFind(table);
    if (key == keys.cend() || !m_db.isOpen())
        return 0;
    QSqlQuery query(m_db);
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %1 DESC LIMIT 1").arg(key.value(), key.key()))
        || !query.next())
        return 0;
    return query.value(0).toInt();
}
