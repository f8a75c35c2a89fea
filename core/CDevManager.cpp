/*
 * Keeps the device and group tables in memory in step with the device database and logs devices in
 * automatically. The constructor loads both tables; when CCommon reports that it is ready, a timer
 * on a separate login thread sends logins for the devices that are due. The answers return as
 * notices through SlotDeviceNotify, which updates login state and channel counts and, through
 * UpdateGroupChannels, the groups' channel lists. Changes reach both table and store and are then
 * announced by signals. deviceLock guards the devices and groupLock the groups; the two are never
 * held together, and signals go out after the lock is released.
 */
#include "CDevManager.h"
#include "ChannelKey.h"
#include "CoreLog.h"

#include "CCommon.h"
#include "CoreClock.h"
#include "DEVICENOTICE.h"
#include "DeviceDatabase.h"
#include "GateTerminals.h"
#include "IAlarmSubscription.h"
#include "IDeviceReferenceOwner.h"
#include "LogText.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "ServiceLifetime.h"

#include <QDebug>
#include <QMetaObject>
#include <QThread>
#include <QTimer>

#include <atomic>
#include <utility>

namespace {

// A channel count from a login answer, cut to what a device can have (every
// channel needs a key of its own).
int channelCountOf(int deviceId, int answered)
{
    if (answered <= kMaxChannelsPerDevice)
        return qMax(answered, 0);
    qCWarning(lcCore).noquote() << QStringLiteral("device %1 answered %2 channels; %3 are used")
                                .arg(deviceId).arg(answered).arg(kMaxChannelsPerDevice);
    return kMaxChannelsPerDevice;
}

CDevManager *s_instance = nullptr;
// Time in milliseconds the destructor waits after sending the logouts; 0 or less means no wait.
std::atomic<int> s_logoutGraceMs{3000};

// Makes name unique in table as the add operations require: a clash appends
// "(n)" with n counting on from the last try, and the scan starts over. An
// entry with the same id ends it: false, and nothing may be stored.
template <class Table>
bool makeUniqueName(const Table &table, int id, QString &name)
{
    // With "Cam" and "Cam(1)" in the table, a new "Cam" first becomes "Cam(1)", the scan starts
    // over, meets the second entry and yields "Cam(2)". Starting over is needed because a new name
    // may match an entry already passed. When false is returned, name may already have been
    // changed.
    const QString requested = name;
    int n = 1;
    bool restart = true;
    while (restart) {
        restart = false;
        for (auto it = table.cbegin(); it != table.cend(); ++it) {
            if (it.key() == id)
                return false;
            if (it.value().name == name) {
                while (it.value().name == name)
                    name = requested + QLatin1Char('(') + QString::number(n++) + QLatin1Char(')');
                restart = true;
                break;
            }
        }
    }
    return true;
}

// The pointer leads into list, so it is valid only while the list is unchanged; callers keep
// groupLock until they have copied the channel.
const ChannelDBInfo *findChannel(const QList<ChannelDBInfo> &list, int wayNum, int style)
{
    for (const ChannelDBInfo &ch : list) {
        if (ch.style == style && ch.waynum == wayNum)
            return &ch;
    }
    return nullptr;
}

// Puts every loaded entry into table in place of the entry with its key;
// entries that were not loaded stay. The replaced entries end up in loaded,
// to be freed once the caller has let go of the table's lock.
template <class Table>
void takeLoaded(Table &table, Table &loaded)
{
    if (table.isEmpty()) {
        table.swap(loaded);
        return;
    }
    // table[...] creates a default entry for a key that is new, so the swap serves both cases: the
    // loaded row moves in, and the old or default one moves out into loaded.
    for (auto it = loaded.begin(); it != loaded.end(); ++it)
        std::swap(table[it.key()], it.value());
}

} // namespace

// Creates the manager on first use. Once ServiceLifetime is closed, no new one is made and the
// result is null, so code that can run during shutdown must check it.
CDevManager *CDevManager::instance()
{
    if (!s_instance) {
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new CDevManager;
    }
    return s_instance;
}

// Never creates the manager; null means there is none.
CDevManager *CDevManager::existing()
{
    return s_instance;
}

void CDevManager::release()
{
    delete s_instance;
    // Cleared only after the destructor has run, so existing() still returns the object while it
    // is being destroyed.
    s_instance = nullptr;
}

void CDevManager::setLogoutGraceMs(int ms)
{
    s_logoutGraceMs = ms;
}

CDevManager::CDevManager()
{
    connect(CCommon::instance(), &CCommon::signalAppInitFinished, this, &CDevManager::SlotInitOK);
    connect(GateTerminals::instance(), &GateTerminals::signalDeviceOffline, this,
            &CDevManager::SlotGateGuardOffline);
    DeviceDatabase::instance();
    LoadFromDatabase();
    // Has no parent, because an object with a parent cannot be moved to another thread, as
    // SlotInitOK does with it.
    loginTimer = new QTimer;
    // The direct connection makes SlotLoginTimer run on the timer's thread. A default connection
    // would queue it to the thread the manager belongs to. The tables are thus used from two
    // threads, which is why the locks are needed.
    connect(loginTimer, &QTimer::timeout, this, &CDevManager::SlotLoginTimer, Qt::DirectConnection);
    loginThread = new QThread(this);
}

CDevManager::~CDevManager()
{
    // The blocking call needs the login thread's event loop to answer it. If SlotInitOK never ran,
    // the thread is not running and the timer still belongs to the creating thread, where such a
    // call would wait for itself.
    if (loginThread->isRunning()) {
        // The timer lives on the login thread and must be stopped there.
        QMetaObject::invokeMethod(loginTimer, &QTimer::stop, Qt::BlockingQueuedConnection);
        loginThread->quit();
        loginThread->wait();
    }
    // Deleted after the thread has ended, so no timeout can still be using the timer or the
    // tables.
    delete loginTimer;
    loginTimer = nullptr;
    delete loginThread;
    loginThread = nullptr;

    DeviceDatabase::release();

    QMap<int, DeviceDBInfo> devices;
    {
        // Works on a copy so that deviceLock is not held during the logout calls.
        QReadLocker locker(&deviceLock);
        devices = deviceTable;
    }
    // existing() avoids creating CCommon again during shutdown just to log out.
    if (CCommon *common = CCommon::existing()) {
        for (const DeviceDBInfo &dev : qAsConst(devices))
            common->LogoutDevice(dev.deviceId, dev.devclass);
    }
    // Follows the logout commands; without devices nothing was sent and there is nothing to wait
    // for.
    if (!devices.isEmpty() && s_logoutGraceMs > 0)
        QThread::msleep(static_cast<unsigned long>(s_logoutGraceMs.load()));
}

// --- lookups -----------------------------------------------------------------

QMap<int, DeviceDBInfo> CDevManager::GetDeviceMap()
{
    // Returns a snapshot the caller can walk without a lock. Later changes to the table do not
    // show in it, and edits to it do not reach the table.
    QReadLocker locker(&deviceLock);
    return deviceTable;
}

void CDevManager::GetDeviceMap(QMap<int, DeviceDBInfo> &out)
{
    out = GetDeviceMap();
}

QMap<int, GroupDBInfo> CDevManager::GetGroupMap()
{
    QReadLocker locker(&groupLock);
    return groupTable;
}

void CDevManager::GetGroupMap(QMap<int, GroupDBInfo> &out)
{
    out = GetGroupMap();
}

// A null out only tests for the device. *out is written only when the result is true.
bool CDevManager::GetDevice(int deviceId, DeviceDBInfo *out)
{
    QReadLocker locker(&deviceLock);
    const auto it = deviceTable.constFind(deviceId);
    if (it == deviceTable.cend())
        return false;
    if (out)
        *out = it.value();
    return true;
}

// The address is compared as text, so two spellings of one address do not match. If several
// devices share address and port, the one with the lowest id is returned, as the map is sorted by
// id.
bool CDevManager::GetDeviceByAddress(const QString &ip, int port, DeviceDBInfo *out)
{
    QReadLocker locker(&deviceLock);
    for (const DeviceDBInfo &dev : qAsConst(deviceTable)) {
        if (dev.ip == ip && dev.port == port) {
            if (out)
                *out = dev;
            return true;
        }
    }
    return false;
}

bool CDevManager::GetGroup(int groupId, GroupDBInfo *out)
{
    QReadLocker locker(&groupLock);
    const auto it = groupTable.constFind(groupId);
    if (it == groupTable.cend())
        return false;
    if (out)
        *out = it.value();
    return true;
}

bool CDevManager::GetChannel(int deviceId, int wayNum, int style, ChannelDBInfo *out)
{
    DeviceDBInfo dev;
    // GetDevice has released deviceLock again before groupLock is taken, which keeps the two from
    // being nested.
    if (!GetDevice(deviceId, &dev))
        return false;
    QReadLocker locker(&groupLock);
    const ChannelDBInfo *found = nullptr;
    const auto own = groupTable.constFind(dev.myGroup);
    // A device whose own group exists is looked up in that group alone, with no fallback to
    // others. Without an own group, or with one missing from the table, all groups are searched up
    // to the first hit.
    if (dev.myGroup > 0 && own != groupTable.cend()) {
        const auto list = own->channelMap.constFind(deviceId);
        if (list != own->channelMap.cend())
            found = findChannel(list.value(), wayNum, style);
    } else {
        for (const GroupDBInfo &group : qAsConst(groupTable)) {
            const auto list = group.channelMap.constFind(deviceId);
            if (list != group.channelMap.cend())
                found = findChannel(list.value(), wayNum, style);
            if (found)
                break;
        }
    }
    if (!found)
        return false;
    if (out)
        *out = *found;
    return true;
}

bool CDevManager::GetChannelByKey(int key, ChannelDBInfo *out)
{
    // The last digit is the style, the three before it the way number, and the rest the device id:
    // 120031 is device 12, way 3, style 1. Ways above 999 would spill into the device part.
    return GetChannel(key / 10000, key % 10000 / 10, key % 10, out);
}

// Only loginState 1 counts as online; an unknown device counts as offline.
bool CDevManager::IsDeviceOnline(int deviceId)
{
    QReadLocker locker(&deviceLock);
    const auto it = deviceTable.constFind(deviceId);
    return it != deviceTable.cend() && it->loginState == 1;
}

// The search starts once at the table size plus one and then skips used ids: with 1, 2 and 4 taken
// it starts at 4 and gives 5. The counter does not move past the id returned, so calls repeat it
// until a device with that id is in the table. The write lock is needed because the counter
// changes.
int CDevManager::NewDeviceId()
{
    QWriteLocker locker(&deviceLock);
    if (nextDeviceId == 0)
        nextDeviceId = deviceTable.size() + 1;
    while (deviceTable.contains(nextDeviceId))
        ++nextDeviceId;
    return nextDeviceId;
}

// Works like NewDeviceId: with groups 1 and 3 it starts at 3, finds it taken and gives 4.
int CDevManager::NewGroupId()
{
    QWriteLocker locker(&groupLock);
    if (nextGroupId == 0)
        nextGroupId = groupTable.size() + 1;
    while (groupTable.contains(nextGroupId))
        ++nextGroupId;
    return nextGroupId;
}

// Video channels get style 1 and alarm inputs style 2, each numbered from 1, so a channel is
// identified by way number and style together. A device "Gate" with two video and one alarm input
// yields "Gate-1", "Gate-2" and "Gate-alarm1". Counts of 0 give an empty list.
QList<ChannelDBInfo> CDevManager::BuildChannelList(const DeviceDBInfo &dev, int groupId)
{
    QList<ChannelDBInfo> list;
    for (int i = 1; i <= dev.videoInNum; ++i) {
        ChannelDBInfo ch;
        ch.myGroup = groupId;
        ch.name = dev.name + QLatin1Char('-') + QString::number(i);
        ch.myDevice = dev.deviceId;
        ch.waynum = i;
        ch.style = 1;
        list.append(ch);
    }
    for (int i = 1; i <= dev.alarmInNum; ++i) {
        ChannelDBInfo ch;
        ch.myGroup = groupId;
        ch.name = dev.name + QLatin1String("-alarm") + QString::number(i);
        ch.myDevice = dev.deviceId;
        ch.waynum = i;
        ch.style = 2;
        list.append(ch);
    }
    return list;
}

// --- changes -----------------------------------------------------------------

bool CDevManager::AddDevice(DeviceDBInfo &dev, bool save)
{
    // Without save only a login is sent; the device enters neither store nor table. With save the
    // name in the caller's dev may come back changed to a unique one, and an id already in the
    // table gives false.
    if (!save) {
        CCommon::instance()->LoginDevice(dev, true);
        return true;
    }
    {
        QReadLocker locker(&deviceLock);
        if (!makeUniqueName(deviceTable, dev.deviceId, dev.name))
            return false;
    }
    GroupDBInfo group;
    bool ownGroup = false;
    if (dev.myGroup > 0) {
        group.groupId = dev.myGroup;
        group.name = dev.name;
        group.myGroup = 0;
        group.channelMap.insert(dev.deviceId, BuildChannelList(dev, 0));
        // A group of that id that exists already stays as it is.
        QReadLocker locker(&groupLock);
        // When this gives false, ownGroup stays off: the device is stored with a null group, and
        // the group table is not touched.
        ownGroup = makeUniqueName(groupTable, group.groupId, group.name);
    }
    // One transaction: a device never stays stored without its group and
    // channels, and one the store refused is not shown at all.
    if (!DeviceDatabase::instance()->insertDeviceWithGroup(dev, ownGroup ? &group : nullptr)) {
        qCWarning(lcCore).noquote()
            << QStringLiteral("device %1 (%2) could not be stored").arg(dev.deviceId).arg(logQuoted(dev.name));
        return false;
    }
    {
        QWriteLocker locker(&deviceLock);
        deviceTable.insert(dev.deviceId, dev);
    }
    MessageCenter::instance()->clearIgnoredDevice(dev.deviceId);
    if (ownGroup) {
        {
            QWriteLocker locker(&groupLock);
            groupTable.insert(group.groupId, group);
        }
        // The second argument of the change signals tells what happened: 0 for added, 1 for
        // changed, 2 for deleted. The group goes out before the device that belongs to it.
        emit signalGroupChange(group.groupId, 0);
        emit signalGroupRefresh();
    }
    emit signalDeviceChange(dev.deviceId, 0);
    emit signalDeviceRefresh();
    return true;
}

bool CDevManager::AddGroup(GroupDBInfo &group)
{
    {
        // Name check and insert share one write lock, so no other thread can take the id or name
        // in between. The group is therefore in the table before it is stored, and is taken out
        // again if the store refuses it.
        QWriteLocker locker(&groupLock);
        if (!makeUniqueName(groupTable, group.groupId, group.name))
            return false;
        groupTable.insert(group.groupId, group);
    }
    if (!DeviceDatabase::instance()->insertGroup(group, true)) {
        QWriteLocker locker(&groupLock);
        groupTable.remove(group.groupId);
        return false;
    }
    emit signalGroupChange(group.groupId, 0);
    emit signalGroupRefresh();
    return true;
}

// The result tells whether a new login was started, not whether the change succeeded: false also
// comes back for an unknown device. The stored entry is compared with dev and replaced under one
// lock; store, groups and signals follow after it is released.
bool CDevManager::ModifyDevice(DeviceDBInfo &dev)
{
    bool needLogin = false;
    bool countChanged = false;
    QString oldName;
    int oldVideoIn = 0;
    int oldAlarmIn = 0;
    {
        QWriteLocker locker(&deviceLock);
        auto it = deviceTable.find(dev.deviceId);
        if (it == deviceTable.end())
            return false;
        DeviceDBInfo &stored = it.value();
        // A new login is needed if address, port, user or password differ, or if the device is not
        // online at the moment.
        needLogin = !(dev.ip == stored.ip && dev.port == stored.port && dev.user == stored.user
                      && dev.passwd == stored.passwd && stored.loginState == 1);
        if (needLogin) {
            if (dev.passwd != stored.passwd)
                stored.loginState = kStatePasswordChanged;
            // 2 marks a login caused by a modification. SlotLoginTimer leaves the device alone
            // meanwhile, and onLoginReply ignores the answer to an automatic login that was
            // already under way.
            stored.loginPending = 2;
        }
        countChanged = dev.videoInNum != stored.videoInNum || dev.alarmInNum != stored.alarmInNum;
        // Stays empty when the name is unchanged, which UpdateGroupChannels takes as "no rename".
        if (dev.name != stored.name)
            oldName = stored.name;
        oldVideoIn = stored.videoInNum;
        oldAlarmIn = stored.alarmInNum;

        // dev comes from the caller and may hold outdated login fields, so the live ones are saved
        // before the assignment and put back after it.
        const int state = stored.loginState;
        const int pending = stored.loginPending;
        stored = dev;
        stored.loginState = state;
        stored.loginPending = pending;
    }
    DeviceDatabase::instance()->updateDevice(dev);

    if (countChanged || !oldName.isEmpty())
        UpdateGroupChannels(dev, false, oldName);
    // References to channels the device still has stay: a rename or a flag
    // change must not lose the plans, links and walls built on it.
    if (dev.videoInNum < oldVideoIn || dev.alarmInNum < oldAlarmIn) {
        for (auto role : {IDeviceReferenceOwner::EventPlans, IDeviceReferenceOwner::SubStations,
                          IDeviceReferenceOwner::TvWalls}) {
            if (IDeviceReferenceOwner *owner = IDeviceReferenceOwner::owner(role))
                owner->trimDeviceReferences(dev.deviceId, dev.videoInNum, dev.alarmInNum);
        }
    }

    emit signalDeviceChange(dev.deviceId, 1);
    emit signalDeviceRefresh();

    CCommon *common = CCommon::instance();
    if (needLogin) {
        // Channel -1 goes with states that concern the whole device, as in onLoginReply and
        // onDeviceOffline.
        emit signalChannelStateChange(dev.deviceId, -1, CHANNEL_STATE_OFFLINE);
        common->ModifyDevice(dev);
    }
    common->SetAlarmVideoLocalAbility(QString::number(dev.deviceId), dev.saveAlarmVideo > 0);
    return needLogin;
}

// Brings the channel lists of all groups in line with dev. With remove set, the device's list is
// taken out of each group. Otherwise its own group gets a newly built list, while other groups
// holding the device only lose channels it no longer has. Groups without the device are left
// alone.
void CDevManager::UpdateGroupChannels(DeviceDBInfo &dev, bool remove, QString oldName)
{
    QList<int> changed;
    {
        // Held during the store writes too, so each group is stored exactly as it stands in the
        // table.
        QWriteLocker locker(&groupLock);
        DeviceDatabase *store = DeviceDatabase::instance();
        for (auto it = groupTable.begin(); it != groupTable.end(); ++it) {
            GroupDBInfo &group = it.value();
            const auto list = group.channelMap.find(dev.deviceId);
            const bool hasList = list != group.channelMap.end();
            if (remove) {
                if (!hasList)
                    continue;
                group.channelMap.erase(list);
            } else if (dev.myGroup > 0 && group.groupId == dev.myGroup) {
                // insert replaces the former list under this key. New channels appear this way,
                // but channel names return to the generated form, such as "Gate-1".
                group.channelMap.insert(dev.deviceId, BuildChannelList(dev, group.groupId));
                // Replaces the old name wherever it occurs: after a rename from "Gate" to "Door",
                // a group called "Gate hall" becomes "Door hall".
                if (!oldName.isEmpty())
                    group.name.replace(oldName, dev.name);
            } else if (hasList) {
                QList<ChannelDBInfo> &channels = list.value();
                // erase returns the next entry, so the iterator advances in the body and not in
                // the loop head. If a device drops from 8 to 4 video channels, ways 5 to 8 are
                // erased here; a rise adds nothing to these groups.
                for (auto ch = channels.begin(); ch != channels.end();) {
                    if ((ch->style == 1 && ch->waynum > dev.videoInNum)
                        || (ch->style == 2 && ch->waynum > dev.alarmInNum)) {
                        ch = channels.erase(ch);
                        continue;
                    }
                    if (!oldName.isEmpty())
                        ch->name.replace(oldName, dev.name);
                    ++ch;
                }
            } else {
                continue;
            }
            changed.append(group.groupId);
            store->replaceGroup(group);
        }
    }
    if (changed.isEmpty())
        return;
    // Sent after groupLock is released: a directly connected slot that calls GetGroupMap would
    // otherwise wait for a lock held by its own thread.
    for (int id : qAsConst(changed))
        emit signalGroupChange(id, 1);
    emit signalGroupRefresh();
}

// The table is changed first, and the former entry is put back if the store refuses the new one.
// The group is looked up again for that, since it may have been deleted while the lock was free.
bool CDevManager::ModifyGroup(GroupDBInfo &group)
{
    GroupDBInfo before;
    {
        QWriteLocker locker(&groupLock);
        auto it = groupTable.find(group.groupId);
        if (it == groupTable.end())
            return false;
        before = it.value();
        it.value() = group;
    }
    if (!DeviceDatabase::instance()->replaceGroup(group)) {
        QWriteLocker locker(&groupLock);
        auto it = groupTable.find(group.groupId);
        if (it != groupTable.end())
            it.value() = before;
        return false;
    }
    emit signalGroupChange(group.groupId, 1);
    emit signalGroupRefresh();
    return true;
}

// Removal from the table decides: an unknown id ends the call before store, signals or
// subscriptions are touched.
void CDevManager::DeleteGroup(int groupId)
{
    {
        QWriteLocker locker(&groupLock);
        if (groupTable.remove(groupId) == 0)
            return;
    }
    DeviceDatabase::instance()->deleteGroup(groupId, true);
    emit signalGroupChange(groupId, 2);
    emit signalGroupRefresh();
    {
        QWriteLocker locker(&deviceLock);
        // The device whose own group this was goes back to myGroup 0 and is stored. The loop ends
        // at the first one found, so a group is taken to be the own group of one device at most.
        for (DeviceDBInfo &dev : deviceTable) {
            if (dev.myGroup == groupId) {
                dev.myGroup = 0;
                DeviceDatabase::instance()->updateDevice(dev);
                break;
            }
        }
    }
    if (IAlarmSubscription *subscriptions = IAlarmSubscription::registered())
        subscriptions->removeSubscribe(groupId, 0, 0, 0);
}

void CDevManager::LoadFromDatabase()
{
    // The store is read outside the locks: the login thread waits only while
    // the rows are put in.
    DeviceDatabase *store = DeviceDatabase::instance();
    QMap<int, DeviceDBInfo> devices;
    store->loadDevices(devices);
    {
        QWriteLocker locker(&deviceLock);
        takeLoaded(deviceTable, devices);
    }
    QMap<int, GroupDBInfo> groups;
    store->loadGroups(groups);
    // Declared after groups and so destroyed before it: the replaced rows are freed when the lock
    // is already released.
    QWriteLocker locker(&groupLock);
    takeLoaded(groupTable, groups);
}

void CDevManager::SetDatabaseOpen(bool open)
{
    if (open)
        DeviceDatabase::instance()->ensureOpen();
    else
        DeviceDatabase::instance()->closeDatabase();
}

void CDevManager::ResetGroups()
{
    DeviceDatabase::instance()->resetGroups();
}

// --- automatic login -----------------------------------------------------------

void CDevManager::SlotInitOK()
{
    // Further init signals must not connect the notice slot again, which would handle each notice
    // twice, or start the timer a second time.
    if (m_bInitDone)
        return;
    m_bInitDone = true;
    connect(CCommon::instance(), &CCommon::signalDeviceNotice, this, &CDevManager::SlotDeviceNotify);
    loginThread->start(QThread::InheritPriority);
    // A timer can be started only from its own thread, so it is started before the move.
    // moveToThread then carries the active timer over, and its timeouts arrive on the login
    // thread.
    loginTimer->start(kLoginIntervalMs);
    loginTimer->moveToThread(loginThread);
}

// Runs on the login thread. Due devices are marked and copied under the lock, and the logins are
// sent after it is released.
void CDevManager::SlotLoginTimer()
{
    const qint64 now = CoreClock::nowSecs();
    QList<DeviceDBInfo> due;
    {
        QWriteLocker locker(&deviceLock);
        for (DeviceDBInfo &dev : deviceTable) {
            if (dev.deviceId >= kFirstTestId)
                continue;
            // Online devices need no login. A wrong password or a lock is not retried by the
            // timer; the re-login that ModifyDevice starts is the way out of these states.
            if (dev.loginState == 1 || dev.loginState == kStateWrongPassword || dev.loginState == kStateLocked)
                continue;
            // Strictly more than the interval must have passed: if kRetryAfterSecs were 30, a
            // device tried at 1000 would be due at 1031, not at 1030.
            if (!(now - dev.lastLoginTime > kRetryAfterSecs))
                continue;
            if (dev.loginPending != 0)
                continue;
            // Set before the login is sent, so later timeouts skip the device until onLoginReply
            // clears the mark.
            dev.loginPending = 1;
            dev.lastLoginTime = now;
            due.append(dev);
        }
    }
    // Does not create CCommon from the login thread; null ends the step.
    CCommon *common = CCommon::existing();
    if (!common)
        return;
    for (const DeviceDBInfo &dev : qAsConst(due))
        common->LoginDevice(dev, true);
}

void CDevManager::SlotDeviceNotify(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    int deviceId = 0;
    bool changed = false;
    {
        // The notice is used only while hold exists. deviceId and changed are declared outside the
        // block because the signals after it still need them.
        AddRefHolder<DEVICENOTICE> hold(notice);
        deviceId = notice->strDevId.toInt();
        switch (notice->nKind) {
        // Both the automatic login and the re-login after a modification are answered here;
        // onLoginReply tells them apart by nKind.
        case LM_DEVICE_LOGIN:
        case LM_DEVICE_MODIFY:
            changed = onLoginReply(notice, deviceId);
            break;
        case LM_ALARM_STATUS:
            if (notice->nSubKind == 22 && notice->nResult == 1)
                changed = onDeviceOffline(deviceId);
            break;
        case LM_REALPLAY_START:
            if (notice->nResult == 1)
                emit signalChannelStateChange(deviceId, notice->nChannel, CHANNEL_STATE_PLAYING);
            break;
        case LM_REALPLAY_STOP:
        case LM_LOCALREC_STOP:
        case LM_TALK_STOP:
            // Asking for the online state keeps a late stop notice from overwriting the offline
            // state of a device that has dropped out.
            if (IsDeviceOnline(deviceId))
                emit signalChannelStateChange(deviceId, notice->nChannel, CHANNEL_STATE_PLAYING);
            break;
        case LM_LOCALREC_START:
            if (notice->nResult == 1)
                emit signalChannelStateChange(deviceId, notice->nChannel, CHANNEL_STATE_RECORDING);
            break;
        // This notice counts channels from 0, matching the wayNum - 1 sent by StopPlayback, so 1
        // is added. The other notices here pass their channel on unchanged.
        case LM_PLAYBACK_STOP:
            if (IsDeviceOnline(deviceId))
                emit signalChannelStateChange(deviceId, notice->nChannel + 1, CHANNEL_STATE_PLAYING);
            break;
        case LM_TALK_START:
            if (notice->nResult == 1)
                emit signalChannelStateChange(deviceId, notice->nChannel, CHANNEL_STATE_TALKBACK);
            break;
        default:
            break;
        }
    }
    if (changed) {
        emit signalDeviceChange(deviceId, 1);
        emit signalDeviceRefresh();
    }
}

// Takes a login answer into the table and returns whether the device entry should be announced as
// changed. Test ids, unknown devices and outdated answers return false without any change.
bool CDevManager::onLoginReply(DEVICENOTICE *notice, int deviceId)
{
    if (deviceId >= kFirstTestId)
        return false;
    bool changed = false;
    bool online = false;
    bool rebuild = false;
    DeviceDBInfo copy;
    {
        QWriteLocker locker(&deviceLock);
        auto it = deviceTable.find(deviceId);
        if (it == deviceTable.end())
            return false;
        DeviceDBInfo &dev = it.value();
        // An automatic login overtaken by a modification: only the re-login's
        // answer counts.
        if (notice->nKind == LM_DEVICE_LOGIN && dev.loginPending == 2)
            return false;
        // Cleared for failures too, so the timer can try again after the retry interval.
        dev.loginPending = 0;
        if (notice->nResult == 1) {
            dev.loginState = 1;
            changed = true;
            online = true;
            dev.webFlag = notice->nPicLen;
            const int videoIn = channelCountOf(deviceId, notice->nChannel);
            const int alarmIn = channelCountOf(deviceId, notice->nExtra60);
            // An answer without video channels leaves the stored counts and lists alone, so it
            // cannot empty the groups. Otherwise a change in either count or in the serial text
            // updates the store and has the channel lists rebuilt.
            if (videoIn > 0
                && (videoIn != dev.videoInNum || alarmIn != dev.alarmInNum
                    || notice->strText24 != dev.seqNum)) {
                dev.videoInNum = videoIn;
                dev.alarmInNum = alarmIn;
                dev.seqNum = notice->strText24;
                DeviceDatabase::instance()->updateDevice(dev);
                rebuild = true;
            }
            // The copy is used after the lock is released, as UpdateGroupChannels takes groupLock
            // and emits signals.
            copy = dev;
        } else if (notice->nResult != dev.loginState) {
            // Reached only when the failure code differs from the stored state, so a device that
            // keeps failing in the same way does not trigger a refresh on each try.
            dev.loginState = notice->nResult;
            changed = true;
        }
    }
    if (online) {
        qCDebug(lcCore) << "Login Device OK" << deviceId << copy.ip << copy.port;
        // A rebuild is announced through the group signals of UpdateGroupChannels; without one,
        // the channels are reported as online.
        if (rebuild)
            UpdateGroupChannels(copy, false, QString());
        else
            emit signalChannelStateChange(deviceId, -1, CHANNEL_STATE_ONLINE);
        if (copy.saveAlarmVideo > 0)
            CCommon::instance()->SetAlarmVideoLocalAbility(notice->strDevId, true);
    }
    return changed;
}

// State 0 lets SlotLoginTimer pick the device up again once the retry interval since its last
// login has passed. The true result makes SlotDeviceNotify send the device signals.
bool CDevManager::onDeviceOffline(int deviceId)
{
    int devclass = 0;
    {
        QWriteLocker locker(&deviceLock);
        auto it = deviceTable.find(deviceId);
        if (it == deviceTable.end())
            return false;
        it->loginState = 0;
        // Copied out because LogoutDevice is called after the lock is released, when the entry may
        // no longer exist.
        devclass = it->devclass;
        qCDebug(lcCore) << "Step 1.Device Offline " << deviceId << it->ip << it->port;
    }
    CCommon::instance()->LogoutDevice(deviceId, devclass);
    emit signalChannelStateChange(deviceId, -1, CHANNEL_STATE_OFFLINE);
    return true;
}

// Takes the same steps as onDeviceOffline for devices reported by GateTerminals, but sends the
// device signals itself because no caller does it afterwards.
void CDevManager::SlotGateGuardOffline(int nDev)
{
    int devclass = 0;
    {
        QWriteLocker locker(&deviceLock);
        auto it = deviceTable.find(nDev);
        if (it == deviceTable.end())
            return;
        it->loginState = 0;
        devclass = it->devclass;
        qCDebug(lcCore) << "Step 1.Gate Device Offline " << nDev << it->ip << it->port;
    }
    CCommon::instance()->LogoutDevice(nDev, devclass);
    emit signalChannelStateChange(nDev, -1, CHANNEL_STATE_OFFLINE);
    emit signalDeviceChange(nDev, 1);
    emit signalDeviceRefresh();
}
