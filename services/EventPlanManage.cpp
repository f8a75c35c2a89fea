// The event-plan store: the file, the caches, the queries and changes of
// stored plans, and the plan the wizard edits. The linkage at run time is in
// EventPlanManageLinkage.cpp.

#include "EventPlanManage.h"

#include "CCommon.h"
#include "ChannelKey.h"
#include "MessageCenter.h"
#include "IPlanLinkPopup.h"
#include "RemoveWhere.h"
#include "ServiceLifetime.h"
#include "ServicesLog.h"
#include "StoreIds.h"
#include "StoreText.h"
#include "TvWallPushLinkAlarmThread.h"
#include "ZMessageBox.h"

#include <QApplication>
#include <QDebug>
#include <QRandomGenerator>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

#include <algorithm>
#include <cstring>

namespace {
// Set by instance() after the constructor has returned and cleared by release(); the namespace
// keeps it out of reach of other sources.
EventPlanManage *s_instance = nullptr;

const QString kConnection = QStringLiteral("EPDB");
const QString kFile = QStringLiteral("db_eventplan.db");

// Double use: the first id given out, and the exclusive upper bound of the random ids that follow
// once the counted range is used up.
constexpr int kFirstId = 50000;
constexpr int kLastCountedId = 100000;

// Plans, source channels and linked channels: 50000 for the first, then the
// highest + 1 up to 100000, then a free random id below 50000. The new id
// joins taken.
int allocateId(QList<int> &taken)
{
    // With taken empty the answer is 50000. With {50000, 50003} it is 50004, as gaps are not
    // refilled, and with {7} it is 8, since counting starts from the highest id present and not
    // from 50000.
    int id = kFirstId;
    if (!taken.isEmpty()) {
        // The 0 keeps negative ids out of the count: if all ids are negative, the next one is 1.
        const int highest = std::max(0, *std::max_element(taken.cbegin(), taken.cend()));
        if (highest < kLastCountedId) {
            id = highest + 1;
        } else {
            // Reached once 100000 is taken. Random ids lie below 50000 and never raise the
            // highest, so later calls with the same list land here too. The set makes each retry a
            // quick lookup instead of a scan of the list.
            const QSet<int> used(taken.cbegin(), taken.cend());
            do {
                // bounded(50000) yields 0 to 49999. 0 is drawn again, because queryPlan() and
                // isPlanNameUsed() read 0 as no plan.
                id = int(QRandomGenerator::global()->bounded(kFirstId));
            } while (id == 0 || used.contains(id));
        }
    }
    // Lets a caller number a batch in a loop with one list: three calls on an empty list give
    // 50000, 50001 and 50002 instead of the same id three times.
    taken.append(id);
    return id;
}

// Works for any row type with an ID field, so one helper serves all the tables.
template <class T>
QList<int> idsOf(const QList<T> &rows)
{
    QList<int> ids;
    ids.reserve(rows.size());
    for (const T &r : rows)
        ids.append(r.ID);
    return ids;
}

// Sub-station and TV links: after the larger of 50000 and the highest id;
// empty when they do not all find an id.
template <class T>
QList<int> newLinkIds(const QList<T> &rows, int count)
{
    // The result can be shorter than count. Callers have to compare the sizes before they store
    // anything.
    return count > 0 ? freeIds(idsOf(rows), count, kFirstId) : QList<int>();
}

// N comes from the array's type, so the blob has exactly the size of the field. The bytes are
// copied, and the bound value does not depend on the row afterwards.
template <int N>
QByteArray blob(const unsigned char (&bytes)[N])
{
    return QByteArray(reinterpret_cast<const char *>(bytes), N);
}

// Integers are stored as they lie in memory, four bytes each in the machine's byte order;
// readBlob() copies them back the same way, so neither side converts.
template <int N>
QByteArray blob(const int32_t (&values)[N])
{
    return QByteArray(reinterpret_cast<const char *>(values), int(sizeof values));
}

// A blob column into a fixed field; a shorter blob leaves the rest zero.
void readBlob(const QVariant &value, void *field, int size)
{
    // A NULL column gives an empty array and so a field of zeros. A 10-byte blob in a 32-byte
    // field fills 10 bytes and leaves 22 zero; a longer blob is cut at size, so the field cannot
    // overflow.
    const QByteArray bytes = value.toByteArray();
    std::memset(field, 0, size_t(size));
    std::memcpy(field, bytes.constData(), size_t(std::min(size, int(bytes.size()))));
}

// Runs one statement with its values bound to the question marks in list order. The same query
// object can be passed again and again, since prepare() drops the previous statement. A failed
// prepare and a failed exec end the same way: false, with the text logged and, if error is given,
// copied there.
bool exec(QSqlQuery &q, const QString &sql, const QVariantList &values, QString *error)
{
    if (q.prepare(sql)) {
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (q.exec())
            return true;
    }
    if (error)
        *error = q.lastError().text();
    qCDebug(lcServices).noquote() << QStringLiteral("\x1b[35mEventPlan_DB_error:%1\x1b[0m").arg(q.lastError().text());
    return false;
}
} // namespace

// The object is made on first use. Callers must expect null, which is the answer once the services
// are closed and no instance is left. s_instance is set after the constructor is done, so nothing
// the constructor runs may call instance(): it would find null and start a second construction.
EventPlanManage *EventPlanManage::instance()
{
    if (!s_instance) {
        // The check stands in the way of creation alone; an instance that already exists is still
        // handed out after the closing.
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new EventPlanManage;
    }
    return s_instance;
}

void EventPlanManage::release()
{
    // s_instance still points to the object while its destructor runs and is cleared afterwards.
    // Deleting null does nothing, so a second release() is harmless.
    delete s_instance;
    s_instance = nullptr;
}

// The file is opened and the caches are filled before the object is registered anywhere, so the
// first notice or query from outside already finds the stored plans.
EventPlanManage::EventPlanManage()
{
    // The result can be ignored here: loadAll() tries the opening again when the database is not
    // open.
    openDatabase();
    loadAll();
    if (MessageCenter *center = MessageCenter::instance())
        center->addDispatcher(this);
    // The core service comes first (the main window creates it); without it
    // no decoder answers arrive.
    if (CCommon *common = CCommon::existing())
        connect(common, &CCommon::signalDeviceNotice, this, &EventPlanManage::onSlotReceiveNoticeFunc);
    m_pushThread = new TvWallPushLinkAlarmThread(this);
    m_pushThread->start(QThread::InheritPriority);
    registerOwner(EventPlans, this);
    ILinkWindowRelease::registerReleaser(this);
}

EventPlanManage::~EventPlanManage()
{
    // Taken down in the opposite direction to the constructor: first the registrations, so that no
    // new calls come in, then the database, the window and the thread.
    ILinkWindowRelease::unregisterReleaser(this);
    unregisterOwner(EventPlans, this);
    if (MessageCenter *center = MessageCenter::existing())
        center->removeDispatcher(this);
    closeFile(kConnection);
    delete m_pushWindow;
    // The thread has to be stopped before the delete, because destroying a QThread that is still
    // running ends the process.
    m_pushThread->stopAndCloseAll();
    delete m_pushThread;
}

IPlanLinkPopup *EventPlanManage::pushVideoWindow()
{
    // Made by the first linkage that pops it up, not at start-up. It is a
    // window: a process without widgets (a service test, a benchmark) runs
    // the linkage without it.
    const IPlanLinkPopup::Maker make = IPlanLinkPopup::maker();
    // The cast gives null for a plain QCoreApplication and when there is no application object.
    // The window is made once and then kept; until that works each call tries again, and callers
    // must be ready for null.
    if (!m_pushWindow && make && qobject_cast<QApplication *>(QCoreApplication::instance()))
        m_pushWindow = make();
    return m_pushWindow;
}

// Returns 0 when the database is open, 1 when the file cannot be opened, and -(i + 1) when
// statement i of schema() fails: -3 stands for the third one, EPLinkChannel. loadAll() gives up on
// 1 alone.
int EventPlanManage::openDatabase()
{
    if (isOpen())
        return 0;
    if (!openFile(kConnection, kFile))
        return 1;
    const QStringList statements = schema();
    for (int i = 0; i < statements.size(); ++i) {
        QSqlQuery q(m_db);
        // The statements run at each opening and leave tables that exist as they are. Their
        // position makes the return code, so reordering them changes what a code means.
        if (!q.exec(statements.at(i)))
            return -(i + 1);
    }
    return 0;
}

// The order of the columns is a contract: loadAll() and queryPlan() read "select *" by position,
// and insertRows() inserts without column names. A new or moved column has to be followed in all
// three, and "if not exists" does not change a table that is already in a user's file.
QStringList EventPlanManage::schema()
{
    static const char *const creates[] = {
        "create table if not exists EventPlan(ID INTEGER PRIMARY KEY NOT NULL,Name VARCHAR(255),AlarmType INTEGER,"
        "Level INTEGER,Time BLOB,Active INTEGER,Description VARCHAR(255))",
        "create table if not exists EPChannel(ID INTEGER PRIMARY KEY NOT NULL,parentSN INTEGER NOT NULL,"
        "ChannelId INTEGER,DeviceId INTEGER,Num INTEGER,AlarmType INTEGER,LinkOut BLOB,Times BLOB)",
        "create table if not exists EPLinkChannel(ID INTEGER PRIMARY KEY NOT NULL,parentSN INTEGER NOT NULL,"
        "ChannelId INTEGER,DeviceId INTEGER,Num INTEGER,Link INTEGER)",
        "create table if not exists EPLinkSlave(ID INTEGER PRIMARY KEY NOT NULL,PID INTEGER NOT NULL,"
        "ChannelId INTEGER,DeviceId INTEGER,SlaveId BLOB)",
        "create table if not exists EPLinkTv(ID INTEGER PRIMARY KEY NOT NULL,PID INTEGER NOT NULL,"
        "ChannelId INTEGER,DeviceId INTEGER,TvId BLOB,Time BLOB)",
    };
    QStringList statements;
    for (const char *statement : creates)
        statements << QLatin1String(statement);
    return statements;
}

void EventPlanManage::loadAll()
{
    m_plans.clear();
    m_channels.clear();
    m_linkChannels.clear();
    // A negative code does not stop the load, as the file is open and the other tables may be
    // readable. A select that fails just adds no rows to its list.
    if (!m_db.isOpen() && openDatabase() == 1)
        return;
    // One query object serves the five selects in turn; each exec() drops the result before it, so
    // a table has to be read to its end before the next select.
    QSqlQuery q(m_db);
    if (q.exec(QStringLiteral("select * from EventPlan"))) {
        while (q.next()) {
            EventPlanDBInfo p;
            p.ID = q.value(0).toInt();
            setStoreText(p.Name, q.value(1).toString());
            p.AlarmType = q.value(2).toInt();
            p.Level = q.value(3).toInt();
            readBlob(q.value(4), p.Time, int(sizeof p.Time));
            p.Active = q.value(5).toInt();
            setStoreText(p.Description, q.value(6).toString());
            m_plans.append(p);
        }
    }
    if (q.exec(QStringLiteral("select * from EPChannel"))) {
        while (q.next()) {
            EPChannelDBInfo c;
            c.ID = q.value(0).toInt();
            c.parentSN = q.value(1).toInt();
            c.ChannelId = q.value(2).toInt();
            c.DeviceId = q.value(3).toInt();
            c.Num = q.value(4).toInt();
            c.AlarmType = q.value(5).toInt();
            readBlob(q.value(6), c.LinkOut, int(sizeof c.LinkOut));
            readBlob(q.value(7), c.Times, int(sizeof c.Times));
            m_channels.append(c);
        }
    }
    {
        // m_mutex covers m_channels and this flag together. The functions below that change the
        // list clear the flag under the same lock, so that an index made from the old rows is not
        // taken for a current one. New code that changes m_channels has to do the same.
        QMutexLocker locker(&m_mutex);
        m_sourcesIndexed = false;
    }
    if (q.exec(QStringLiteral("select * from EPLinkChannel"))) {
        while (q.next()) {
            EPLinkChannelDBInfo l;
            l.ID = q.value(0).toInt();
            l.parentSN = q.value(1).toInt();
            l.ChannelId = q.value(2).toInt();
            l.DeviceId = q.value(3).toInt();
            l.Num = q.value(4).toInt();
            l.Link = q.value(5).toInt();
            m_linkChannels.append(l);
        }
    }
    if (q.exec(QStringLiteral("select * from EPLinkSlave"))) {
        while (q.next()) {
            EPLinkSlaveDBInfo s;
            s.ID = q.value(0).toInt();
            s.PID = q.value(1).toInt();
            s.ChannelId = q.value(2).toInt();
            s.DeviceId = q.value(3).toInt();
            readBlob(q.value(4), s.SlaveId, int(sizeof s.SlaveId));
            m_slaveLinks.append(s);
        }
    }
    if (q.exec(QStringLiteral("select * from EPLinkTv"))) {
        while (q.next()) {
            EPLinkTvDBInfo t;
            t.ID = q.value(0).toInt();
            t.PID = q.value(1).toInt();
            t.ChannelId = q.value(2).toInt();
            t.DeviceId = q.value(3).toInt();
            // TvId and Time are parallel arrays: slot i of one belongs to slot i of the other.
            readBlob(q.value(4), t.TvId, int(sizeof t.TvId));
            readBlob(q.value(5), t.Time, int(sizeof t.Time));
            m_tvLinks.append(t);
        }
    }
}

// ---------------------------------------------------------------------------
// Queries

int EventPlanManage::plans(QList<EventPlanDBInfo> &out) const
{
    // An empty store gives -1 and never 0. The plans are added to what out already holds, while
    // the result counts just the added ones.
    if (m_plans.isEmpty())
        return -1;
    out += m_plans;
    return m_plans.size();
}

int EventPlanManage::findPlan(EventPlanDBInfo &plan) const
{
    // The caller puts the wanted id in plan.ID. Without a match plan stays untouched, which
    // beginModifyPlan() relies on.
    for (const EventPlanDBInfo &p : m_plans) {
        if (p.ID == plan.ID) {
            plan = p;
            return 0;
        }
    }
    return -1;
}

// Reads the row from the file, where findPlan() reads the cache. The 0 returned says that the
// query ran: if no row has the id, plan keeps what the caller passed in.
int EventPlanManage::queryPlan(EventPlanDBInfo &plan)
{
    if (plan.ID == 0 || !m_db.isOpen())
        return -1;
    QSqlQuery q(m_db);
    q.prepare(QStringLiteral("select * from EventPlan where ID=:sn"));
    q.bindValue(QStringLiteral(":sn"), plan.ID);
    if (!q.exec())
        return -1;
    if (q.next()) {
        plan.ID = q.value(0).toInt();
        setStoreText(plan.Name, q.value(1).toString());
        plan.AlarmType = q.value(2).toInt();
        plan.Level = q.value(3).toInt();
        readBlob(q.value(4), plan.Time, int(sizeof plan.Time));
        plan.Active = q.value(5).toInt();
        setStoreText(plan.Description, q.value(6).toString());
    }
    return 0;
}

int EventPlanManage::planLinkChannels(int planId, QList<EPLinkChannelDBInfo> &out) const
{
    // -1 means that no plan has any linked channel, 0 that other plans have some but this one has
    // none. Nothing is appended in either case.
    if (m_linkChannels.isEmpty())
        return -1;
    int count = 0;
    for (const EPLinkChannelDBInfo &l : m_linkChannels) {
        if (l.parentSN == planId) {
            out.append(l);
            ++count;
        }
    }
    return count;
}

void EventPlanManage::planSourceChannels(int planId, QList<EPChannelDBInfo> &out)
{
    // Held for the whole copy, so the caller gets the channels as they were before or after a
    // change of the list, not halfway through it.
    QMutexLocker locker(&m_mutex);
    for (const EPChannelDBInfo &c : qAsConst(m_channels)) {
        if (c.parentSN == planId)
            out.append(c);
    }
}

// excludedId leaves out the plan being edited, so that it may keep its own name; 0 leaves out
// none. The comparison is exact, with upper and lower case distinct.
bool EventPlanManage::isPlanNameUsed(const QString &name, int excludedId) const
{
    for (const EventPlanDBInfo &p : m_plans) {
        if ((excludedId == 0 || p.ID != excludedId) && storeText(p.Name) == name)
            return true;
    }
    return false;
}

bool EventPlanManage::isChannelInPlan(int channelKey, int alarmType) const
{
    // Both values have to match: a channel that is in a plan with another alarm type does not
    // count.
    for (const EPChannelDBInfo &c : m_channels) {
        if (c.ChannelId == channelKey && c.AlarmType == alarmType)
            return true;
    }
    return false;
}

// ---------------------------------------------------------------------------
// Changes of stored plans

void EventPlanManage::failTransaction(const QString &what, const QString &error)
{
    // Callers pass the error text as an argument, so it is read before the rollback can replace
    // it. The rollback comes before the message, so no transaction stays open while the user reads
    // it. Some callers come here without an open transaction; then there is nothing to undo.
    m_db.rollback();
    qCWarning(lcServices).noquote() << what << error;
    ZMessageBox::showMessage(what + QLatin1Char('\n') + error, ZMessageBox::Ok);
}

// Expects an open transaction and leaves commit, rollback and the caches to the caller. The first
// row that fails ends the work with its text in error. plan is null when the plan's row already
// exists and has been updated instead.
bool EventPlanManage::insertRows(const EventPlanDBInfo *plan, const QList<EPChannelDBInfo> &channels,
                                 const QList<EPLinkChannelDBInfo> &links,
                                 const QList<EPLinkSlaveDBInfo> &slaves, const QList<EPLinkTvDBInfo> &tvs,
                                 QString *error)
{
    QSqlQuery q(m_db);
    if (plan
        && !exec(q, QStringLiteral("insert into EventPlan VALUES(?, ?, ?, ?, ?, ?, ?)"),
                 {plan->ID, storeText(plan->Name), plan->AlarmType, plan->Level, blob(plan->Time), plan->Active,
                  storeText(plan->Description)},
                 error))
        return false;
    for (const EPChannelDBInfo &c : channels) {
        if (!exec(q, QStringLiteral("insert into EPChannel VALUES(?, ?, ?, ?, ?, ?, ?, ? )"),
                  {c.ID, c.parentSN, c.ChannelId, c.DeviceId, c.Num, c.AlarmType, QByteArray(32, '\0'),
                   QByteArray(32, '\0')},
                  error))
            return false;
    }
    for (const EPLinkChannelDBInfo &l : links) {
        if (!exec(q, QStringLiteral("insert into EPLinkChannel VALUES(?, ?, ?, ?, ?, ?)"),
                  {l.ID, l.parentSN, l.ChannelId, l.DeviceId, l.Num, l.Link}, error))
            return false;
    }
    for (const EPLinkSlaveDBInfo &s : slaves) {
        if (!exec(q, QStringLiteral("insert into EPLinkSlave VALUES(?, ?, ?, ?, ?)"),
                  {s.ID, s.PID, s.ChannelId, s.DeviceId, blob(s.SlaveId)}, error))
            return false;
    }
    for (const EPLinkTvDBInfo &t : tvs) {
        if (!exec(q, QStringLiteral("insert into EPLinkTv VALUES(?, ?, ?, ?, ?, ?)"),
                  {t.ID, t.PID, t.ChannelId, t.DeviceId, blob(t.TvId), blob(t.Time)}, error))
            return false;
    }
    return true;
}

// Works in two stages: all five tables in one transaction, and the caches after the commit. A
// failure therefore leaves file and caches as they were. An id that matches no row is not an error
// and gives 0.
int EventPlanManage::deletePlan(int planId)
{
    if (!m_db.isOpen() || !m_db.transaction()) {
        failTransaction(tr("The event plan could not be deleted."), m_db.lastError().text());
        return -1;
    }
    QSqlQuery q(m_db);
    QString error;
    // The chain stops at the first statement that fails, so error holds the text of that one.
    const bool ok = exec(q, QStringLiteral("delete from EPChannel where parentSN=?"), {planId}, &error)
                    && exec(q, QStringLiteral("delete from EPLinkChannel where parentSN=?"), {planId}, &error)
                    && exec(q, QStringLiteral("delete from EPLinkSlave where PID=?"), {planId}, &error)
                    && exec(q, QStringLiteral("delete from EPLinkTv where PID=?"), {planId}, &error)
                    && exec(q, QStringLiteral("delete from EventPlan where ID=?"), {planId}, &error);
    if (!ok || !m_db.commit()) {
        // With ok true it was the commit that failed, and its text is in m_db; otherwise the
        // statement's own text is shown.
        failTransaction(tr("The event plan could not be deleted."), ok ? m_db.lastError().text() : error);
        return -1;
    }

    // ID is the primary key, so there is one plan at most to erase. The other lists can hold many
    // rows of the plan and need removeWhere().
    const auto first = std::find_if(m_plans.begin(), m_plans.end(),
                                    [planId](const EventPlanDBInfo &p) { return p.ID == planId; });
    if (first != m_plans.end())
        m_plans.erase(first);
    removeWhere(m_linkChannels, [planId](const EPLinkChannelDBInfo &l) { return l.parentSN == planId; });
    {
        QMutexLocker locker(&m_mutex);
        removeWhere(m_channels, [planId](const EPChannelDBInfo &c) { return c.parentSN == planId; });
        m_sourcesIndexed = false;
    }
    removeWhere(m_slaveLinks, [planId](const EPLinkSlaveDBInfo &s) { return s.PID == planId; });
    removeWhere(m_tvLinks, [planId](const EPLinkTvDBInfo &t) { return t.PID == planId; });
    return 0;
}

// Changes the cached plan and then writes its whole row back. An unknown id changes nothing. The
// null error pointer means that a failed update is logged but not reported to the caller.
void EventPlanManage::setPlanActive(int planId, bool active)
{
    for (EventPlanDBInfo &p : m_plans) {
        if (p.ID != planId)
            continue;
        p.Active = active ? 1 : 0;
        QSqlQuery q(m_db);
        exec(q, QStringLiteral("update EventPlan SET Name=?, AlarmType=?, Level=?,Time=?, Active=?, "
                               "Description=? where ID=?"),
             {storeText(p.Name), p.AlarmType, p.Level, blob(p.Time), p.Active, storeText(p.Description), p.ID},
             nullptr);
    }
}

// Source and linked channels are found by their DeviceId, sub-station and TV links by the keys of
// video channels 1 to channelCount. channelCount therefore has to cover every channel of the
// device that may have such links.
void EventPlanManage::removeDevice(int deviceId, int channelCount)
{
    bool hadChannels = false;
    {
        QMutexLocker locker(&m_mutex);
        // Read before the rows go, as it decides whether the table needs a delete at all. That
        // delete runs after the lock is released, so readers of m_channels do not wait for the
        // file.
        hadChannels = !m_channels.isEmpty();
        removeWhere(m_channels, [deviceId](const EPChannelDBInfo &c) { return c.DeviceId == deviceId; });
        m_sourcesIndexed = false;
    }
    QSqlQuery q(m_db);
    if (hadChannels)
        exec(q, QStringLiteral("delete from EPChannel where DeviceId=?"), {deviceId}, nullptr);
    if (!m_linkChannels.isEmpty()) {
        removeWhere(m_linkChannels, [deviceId](const EPLinkChannelDBInfo &l) { return l.DeviceId == deviceId; });
        exec(q, QStringLiteral("delete from EPLinkChannel where DeviceId=?"), {deviceId}, nullptr);
    }
    // One transaction around the loop, so the two deletes per channel are committed together: 32
    // statements for 16 channels, one commit.
    m_db.transaction();
    for (int n = 1; n <= channelCount; ++n) {
        const int key = makeChannelKey(deviceId, n, 1);
        removeWhere(m_tvLinks, [key](const EPLinkTvDBInfo &t) { return t.ChannelId == key; });
        exec(q, QStringLiteral("delete from EPLinkTv where ChannelId=?"), {key}, nullptr);
        removeWhere(m_slaveLinks, [key](const EPLinkSlaveDBInfo &s) { return s.ChannelId == key; });
        exec(q, QStringLiteral("delete from EPLinkSlave where ChannelId=?"), {key}, nullptr);
    }
    m_db.commit();
}

void EventPlanManage::removeChannelsBeyond(int deviceId, int videoCount, int alarmCount)
{
    // The counts are the highest numbers that stay, as channels are counted from 1. With
    // videoCount 8 and alarmCount 4, video channel 9 and alarm input 5 go while 8 and 4 stay. A
    // key of another device, or of a kind other than 1 and 2, is never beyond.
    auto beyond = [deviceId, videoCount, alarmCount](int key) {
        int device = 0, way = 0, kind = 0;
        splitChannelKey(key, device, way, kind);
        return device == deviceId && ((kind == 1 && way > videoCount) || (kind == 2 && way > alarmCount));
    };
    // Collected from all four lists before their rows are removed, because the deletes in the file
    // go by these keys. A set, so a channel used by several plans is deleted once.
    QSet<int> keys;
    {
        QMutexLocker locker(&m_mutex);
        for (const EPChannelDBInfo &c : qAsConst(m_channels)) {
            if (beyond(c.ChannelId))
                keys.insert(c.ChannelId);
        }
        removeWhere(m_channels, [&](const EPChannelDBInfo &c) { return beyond(c.ChannelId); });
        m_sourcesIndexed = false;
    }
    for (const EPLinkChannelDBInfo &l : qAsConst(m_linkChannels)) {
        if (beyond(l.ChannelId))
            keys.insert(l.ChannelId);
    }
    for (const EPLinkSlaveDBInfo &s : qAsConst(m_slaveLinks)) {
        if (beyond(s.ChannelId))
            keys.insert(s.ChannelId);
    }
    for (const EPLinkTvDBInfo &t : qAsConst(m_tvLinks)) {
        if (beyond(t.ChannelId))
            keys.insert(t.ChannelId);
    }
    removeWhere(m_linkChannels, [&](const EPLinkChannelDBInfo &l) { return beyond(l.ChannelId); });
    removeWhere(m_slaveLinks, [&](const EPLinkSlaveDBInfo &s) { return beyond(s.ChannelId); });
    removeWhere(m_tvLinks, [&](const EPLinkTvDBInfo &t) { return beyond(t.ChannelId); });
    // Nothing was cut off, so the file needs no transaction.
    if (keys.isEmpty())
        return;
    m_db.transaction();
    QSqlQuery q(m_db);
    for (int key : qAsConst(keys)) {
        // Each key is deleted from all four tables, whichever list it came from; where it is
        // absent the delete matches nothing. Two keys make eight statements. A table name cannot
        // be bound as a value, so it is put into the text, from this fixed list.
        for (const char *table : {"EPChannel", "EPLinkChannel", "EPLinkSlave", "EPLinkTv"})
            exec(q, QStringLiteral("delete from %1 where ChannelId=?").arg(QLatin1String(table)), {key}, nullptr);
    }
    m_db.commit();
}

// ---------------------------------------------------------------------------
// The plan the wizard edits

int EventPlanManage::ensureEditPlanId()
{
    // -1 marks an edit plan without an id. Once given, the id stays the same for all later calls
    // until the edit data is replaced. With plans 50000 and 50001 and a leftover link of plan
    // 50004, the new id is 50005.
    if (m_editPlan.ID == -1) {
        // Rows left behind by a plan keep its id taken: a new plan would
        // inherit them.
        QList<int> taken = idsOf(m_plans);
        {
            QMutexLocker locker(&m_mutex);
            for (const EPChannelDBInfo &c : qAsConst(m_channels))
                taken.append(c.parentSN);
        }
        for (const EPLinkChannelDBInfo &l : qAsConst(m_linkChannels))
            taken.append(l.parentSN);
        for (const EPLinkSlaveDBInfo &l : qAsConst(m_slaveLinks))
            taken.append(l.PID);
        for (const EPLinkTvDBInfo &l : qAsConst(m_tvLinks))
            taken.append(l.PID);
        // taken is a local list, so the id is not reserved in the store; it counts as used once
        // the plan is saved.
        m_editPlan.ID = allocateId(taken);
    }
    return m_editPlan.ID;
}

void EventPlanManage::copyEditPlan(EventPlanDBInfo &out)
{
    // Has to come before the copy, or out could carry -1 as its id.
    ensureEditPlanId();
    out = m_editPlan;
}

void EventPlanManage::editSchedule(unsigned char *out) const
{
    // No length is passed: out must have room for the whole Time field, just as setEditSchedule()
    // reads that many bytes from its argument.
    std::memcpy(out, m_editPlan.Time, sizeof m_editPlan.Time);
}

void EventPlanManage::setEditSchedule(const unsigned char *schedule)
{
    std::memcpy(m_editPlan.Time, schedule, sizeof m_editPlan.Time);
}

bool EventPlanManage::editSlaveLink(int channelKey, EPLinkSlaveDBInfo &out) const
{
    // Searches the links being edited, not the stored ones. out is left alone when the channel has
    // none.
    for (const EPLinkSlaveDBInfo &s : m_editSlaveLinks) {
        if (s.ChannelId == channelKey) {
            out = s;
            return true;
        }
    }
    return false;
}

// Keeps one link per channel: an existing row is overwritten, a missing one added. Nothing reaches
// the store until the plan is saved.
void EventPlanManage::setEditSlaveLink(int channelKey, const QList<int> &slaveIds)
{
    auto it = std::find_if(m_editSlaveLinks.begin(), m_editSlaveLinks.end(),
                           [channelKey](const EPLinkSlaveDBInfo &s) { return s.ChannelId == channelKey; });
    if (it == m_editSlaveLinks.end()) {
        EPLinkSlaveDBInfo fresh;
        fresh.ChannelId = channelKey;
        // The iterator has to be taken from insert(), since the insertion invalidates the earlier
        // one. The row gets just its channel here; the save functions fill in its id, plan and
        // device.
        it = m_editSlaveLinks.insert(m_editSlaveLinks.end(), fresh);
    }
    // Cleared first, so a shorter list leaves no ids of the longer one behind: {7, 9} gives 7, 9
    // and then zeros. Ids beyond kSlots are dropped.
    std::memset(it->SlaveId, 0, sizeof it->SlaveId);
    for (int i = 0; i < slaveIds.size() && i < EPLinkSlaveDBInfo::kSlots; ++i)
        it->SlaveId[i] = slaveIds.at(i);
}

void EventPlanManage::removeEditSlaveLink(int channelKey)
{
    auto it = std::find_if(m_editSlaveLinks.begin(), m_editSlaveLinks.end(),
                           [channelKey](const EPLinkSlaveDBInfo &s) { return s.ChannelId == channelKey; });
    if (it != m_editSlaveLinks.end())
        m_editSlaveLinks.erase(it);
}

bool EventPlanManage::editTvLink(int channelKey, EPLinkTvDBInfo &out) const
{
    for (const EPLinkTvDBInfo &t : m_editTvLinks) {
        if (t.ChannelId == channelKey) {
            out = t;
            return true;
        }
    }
    return false;
}

void EventPlanManage::setEditTvLink(int channelKey, const QList<int> &decoderIds, const QList<int> &seconds)
{
    auto it = std::find_if(m_editTvLinks.begin(), m_editTvLinks.end(),
                           [channelKey](const EPLinkTvDBInfo &t) { return t.ChannelId == channelKey; });
    if (it == m_editTvLinks.end()) {
        EPLinkTvDBInfo fresh;
        fresh.ChannelId = channelKey;
        it = m_editTvLinks.insert(m_editTvLinks.end(), fresh);
    }
    std::memset(it->TvId, 0, sizeof it->TvId);
    std::memset(it->Time, 0, sizeof it->Time);
    // An entry needs both a decoder and its seconds, so the shorter list decides, with kSlots as
    // the limit. Three decoders and two times make two pairs; the third decoder is left out.
    const int pairs = std::min({int(decoderIds.size()), int(seconds.size()), int(EPLinkTvDBInfo::kSlots)});
    for (int i = 0; i < pairs; ++i) {
        it->TvId[i] = decoderIds.at(i);
        it->Time[i] = seconds.at(i);
    }
}

void EventPlanManage::removeEditTvLink(int channelKey)
{
    auto it = std::find_if(m_editTvLinks.begin(), m_editTvLinks.end(),
                           [channelKey](const EPLinkTvDBInfo &t) { return t.ChannelId == channelKey; });
    if (it != m_editTvLinks.end())
        m_editTvLinks.erase(it);
}

// Fills the edit data with copies from the caches. The stored plan stays as it is until
// saveModifiedPlan() succeeds.
void EventPlanManage::beginModifyPlan(int planId)
{
    m_editMode = 2;
    // Has to come first: it would wipe the id set below, and the two channel queries append to
    // lists they expect to be empty.
    clearEditData();
    m_editPlan.ID = planId;
    // If the plan is not found, the edit plan keeps the id alone, and saveModifiedPlan() then
    // refuses to save it.
    findPlan(m_editPlan);
    planLinkChannels(planId, m_editLinkChannels);
    planSourceChannels(planId, m_editChannels);
    for (const EPLinkSlaveDBInfo &s : qAsConst(m_slaveLinks)) {
        if (s.PID == planId)
            m_editSlaveLinks.append(s);
    }
    for (const EPLinkTvDBInfo &t : qAsConst(m_tvLinks)) {
        if (t.PID == planId)
            m_editTvLinks.append(t);
    }
}

// m_editMode is not reset here; beginModifyPlan() and saveModifiedPlan() set it themselves.
void EventPlanManage::clearEditData()
{
    m_editPlan = EventPlanDBInfo();
    m_editChannels.clear();
    m_editLinkChannels.clear();
    m_editSlaveLinks.clear();
    m_editTvLinks.clear();
}

// Numbers copies of the edit rows, writes them in one transaction and adds them to the caches
// after the commit. The edit data is cleared on success alone, so after a failure the user's input
// is still there and the save can be tried again under the same plan id.
int EventPlanManage::saveNewPlan()
{
    ensureEditPlanId();
    const EventPlanDBInfo plan = m_editPlan;
    // The ids of all plans' rows count, as the table has one primary key for them all. With 50010
    // as the highest, three new channels get 50011 to 50013.
    QList<int> channelIds = idsOf(m_channels);
    QList<EPChannelDBInfo> channels = m_editChannels;
    for (EPChannelDBInfo &c : channels) {
        c.ID = allocateId(channelIds);
        c.parentSN = plan.ID;
    }
    QList<int> linkIds = idsOf(m_linkChannels);
    QList<EPLinkChannelDBInfo> links = m_editLinkChannels;
    for (EPLinkChannelDBInfo &l : links) {
        l.ID = allocateId(linkIds);
        l.parentSN = plan.ID;
    }
    QList<EPLinkSlaveDBInfo> slaves = m_editSlaveLinks;
    const QList<int> slaveIds = newLinkIds(m_slaveLinks, slaves.size());
    for (int i = 0; i < slaves.size(); ++i) {
        EPLinkSlaveDBInfo &s = slaves[i];
        // value() gives 0 where the id list is too short. Such a row is never stored, because the
        // size check below ends the save.
        s.ID = slaveIds.value(i);
        s.PID = plan.ID;
        // The device id is the channel key without its last four digits: 120345 / 10000 gives 12.
        // The links come from setEditSlaveLink(), which sets no device.
        s.DeviceId = s.ChannelId / 10000;
    }
    QList<EPLinkTvDBInfo> tvs = m_editTvLinks;
    const QList<int> tvIds = newLinkIds(m_tvLinks, tvs.size());
    for (int i = 0; i < tvs.size(); ++i) {
        EPLinkTvDBInfo &t = tvs[i];
        t.ID = tvIds.value(i);
        t.PID = plan.ID;
        t.DeviceId = t.ChannelId / 10000;
    }

    const QString failed = tr("The event plan could not be saved.");
    // Checked before the transaction starts, so a lack of ids leaves the file untouched.
    if (slaveIds.size() != slaves.size() || tvIds.size() != tvs.size()) {
        failTransaction(failed, tr("No free id is left for a new row."));
        return -1;
    }
    if (!m_db.isOpen() || !m_db.transaction()) {
        failTransaction(failed, m_db.lastError().text());
        return -1;
    }
    QString error;
    const bool ok = insertRows(&plan, channels, links, slaves, tvs, &error);
    if (!ok || !m_db.commit()) {
        failTransaction(failed, ok ? m_db.lastError().text() : error);
        return -1;
    }

    // The caches follow the commit, so they never show a plan the file does not have. The rows
    // carry their new ids, which the next save has to count as taken.
    m_plans.append(plan);
    {
        QMutexLocker locker(&m_mutex);
        m_channels += channels;
        m_sourcesIndexed = false;
    }
    m_linkChannels += links;
    m_slaveLinks += slaves;
    m_tvLinks += tvs;
    clearEditData();
    return 0;
}

// Updates the plan's own row and replaces all its channels and links: the old rows are deleted and
// the edited ones inserted with new ids. The ids of these rows are therefore not stable across a
// save.
int EventPlanManage::saveModifiedPlan()
{
    const EventPlanDBInfo plan = m_editPlan;
    const int id = plan.ID;
    // A plan deleted while it was being modified would only leave orphan rows.
    if (std::none_of(m_plans.cbegin(), m_plans.cend(), [id](const EventPlanDBInfo &p) { return p.ID == id; })) {
        ZMessageBox::showMessage(tr("The event plan could not be saved.") + QLatin1Char('\n')
                                     + tr("The event plan no longer exists."),
                                 ZMessageBox::Ok);
        return -1;
    }
    // The plan's own rows are left out, as they are deleted before the new ones go in and their
    // ids become free. If other plans end at 50002 and this one holds 50003 to 50005, numbering
    // starts at 50003 again.
    QList<int> channelIds;
    for (const EPChannelDBInfo &c : qAsConst(m_channels)) {
        if (c.parentSN != id)
            channelIds.append(c.ID);
    }
    QList<EPChannelDBInfo> channels = m_editChannels;
    for (EPChannelDBInfo &c : channels) {
        c.ID = allocateId(channelIds);
        c.parentSN = id;
    }
    QList<int> linkIds;
    for (const EPLinkChannelDBInfo &l : qAsConst(m_linkChannels)) {
        if (l.parentSN != id)
            linkIds.append(l.ID);
    }
    QList<EPLinkChannelDBInfo> links = m_editLinkChannels;
    for (EPLinkChannelDBInfo &l : links) {
        l.ID = allocateId(linkIds);
        l.parentSN = id;
    }
    // A copy without this plan's rows. It serves twice: for finding free ids now, and as the base
    // of the new cache after the commit. Until then m_slaveLinks is unchanged.
    QList<EPLinkSlaveDBInfo> otherSlaves = m_slaveLinks;
    removeWhere(otherSlaves, [id](const EPLinkSlaveDBInfo &s) { return s.PID == id; });
    QList<EPLinkSlaveDBInfo> slaves = m_editSlaveLinks;
    const QList<int> slaveIds = newLinkIds(otherSlaves, slaves.size());
    for (int i = 0; i < slaves.size(); ++i) {
        EPLinkSlaveDBInfo &s = slaves[i];
        s.ID = slaveIds.value(i);
        s.PID = id;
        // Links copied from the stored plan keep their device. One that has none yet, shown by a
        // negative value, gets it from its channel key.
        if (s.DeviceId < 0)
            s.DeviceId = s.ChannelId / 10000;
    }
    QList<EPLinkTvDBInfo> otherTvs = m_tvLinks;
    removeWhere(otherTvs, [id](const EPLinkTvDBInfo &t) { return t.PID == id; });
    QList<EPLinkTvDBInfo> tvs = m_editTvLinks;
    const QList<int> tvIds = newLinkIds(otherTvs, tvs.size());
    for (int i = 0; i < tvs.size(); ++i) {
        EPLinkTvDBInfo &t = tvs[i];
        t.ID = tvIds.value(i);
        t.PID = id;
        if (t.DeviceId < 0)
            t.DeviceId = t.ChannelId / 10000;
    }

    const QString failed = tr("The event plan could not be saved.");
    if (slaveIds.size() != slaves.size() || tvIds.size() != tvs.size()) {
        failTransaction(failed, tr("No free id is left for a new row."));
        return -1;
    }
    if (!m_db.isOpen() || !m_db.transaction()) {
        failTransaction(failed, m_db.lastError().text());
        return -1;
    }
    QSqlQuery q(m_db);
    QString error;
    // The deletes must come before insertRows(), because the new rows may reuse ids of the old
    // ones and would collide with them on the primary key. The null plan tells insertRows() that
    // the plan's row is already there.
    const bool ok =
        exec(q, QStringLiteral("update EventPlan SET Name=?, AlarmType=?, Level=?,Time=?, Active=?, Description=? "
                               "where ID=?"),
             {storeText(plan.Name), plan.AlarmType, plan.Level, blob(plan.Time), plan.Active,
              storeText(plan.Description), id},
             &error)
        && exec(q, QStringLiteral("delete from EPChannel where parentSN=?"), {id}, &error)
        && exec(q, QStringLiteral("delete from EPLinkChannel where parentSN=?"), {id}, &error)
        && exec(q, QStringLiteral("delete from EPLinkSlave where PID=?"), {id}, &error)
        && exec(q, QStringLiteral("delete from EPLinkTv where PID=?"), {id}, &error)
        && insertRows(nullptr, channels, links, slaves, tvs, &error);
    if (!ok || !m_db.commit()) {
        failTransaction(failed, ok ? m_db.lastError().text() : error);
        return -1;
    }

    const auto cached = std::find_if(m_plans.begin(), m_plans.end(),
                                     [id](const EventPlanDBInfo &p) { return p.ID == id; });
    if (cached != m_plans.end())
        *cached = plan;
    removeWhere(m_linkChannels, [id](const EPLinkChannelDBInfo &l) { return l.parentSN == id; });
    m_linkChannels += links;
    {
        // Old rows out and new rows in under one lock; with two locks a reader in between would
        // find the plan without source channels.
        QMutexLocker locker(&m_mutex);
        removeWhere(m_channels, [id](const EPChannelDBInfo &c) { return c.parentSN == id; });
        m_channels += channels;
        m_sourcesIndexed = false;
    }
    // Built from the lists that the ids were computed from, so the cache matches what was
    // committed.
    m_slaveLinks = otherSlaves + slaves;
    m_tvLinks = otherTvs + tvs;
    clearEditData();
    // Reached on success alone: after a failure the mode stays, along with the edit data, and the
    // save can be repeated.
    m_editMode = 1;
    return 0;
}

void EventPlanManage::removeDeviceReferences(int deviceId, int videoCount)
{
    // The video count is enough: source channels, alarm inputs among them, go by device id, and
    // the keys built from the count are those of video channels.
    removeDevice(deviceId, videoCount);
}

void EventPlanManage::trimDeviceReferences(int deviceId, int videoCount, int alarmCount)
{
    // The counts are those the device still has; channels up to and including them keep their
    // plans.
    removeChannelsBeyond(deviceId, videoCount, alarmCount);
}
