/*
 * Carries sub-station edits from the store to the sub-stations, and removes links when a device
 * goes or shrinks. saveSlave writes the store first and sends only after that succeeded, reading
 * users and links back from the store's lists. Without a CCommon nothing is sent, and the store
 * change still stands.
 */
#include "SlaveManage.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "DeviceDBInfo.h"
#include "KavoOwnership.h"
#include "ServicesLog.h"
#include "SlaveChannelEntry.h"
#include "SlaveLoginRound.h"
#include "StoreText.h"

#include <QDebug>

#include <memory>

namespace {

SlaveManage *s_instance = nullptr;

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

void SlaveManage::release()
{
    delete s_instance;
    s_instance = nullptr;
}

SlaveManage::SlaveManage()
    : m_loginRound(new SlaveLoginRound(m_store, this))
{
    registerOwner(SubStations, this);
}

SlaveManage::~SlaveManage()
{
    // Device removals must no longer reach this object once its parts start to go.
    unregisterOwner(SubStations, this);
    // The round reads the store: it goes first.
    delete m_loginRound;
}

QString SlaveManage::getSlaveName(int id) const
{
    SlaveDBInfo slave;
    return m_store.slave(id, slave) ? storeText(slave.Name) : QString();
}

bool SlaveManage::saveSlave(bool modify, const SlaveDBInfo &slave, const QList<SlaveLinkChannelDBInfo> &links,
                            const QList<SlaveUserDBInfo> &users)
{
    if (!m_store.save(modify, slave, links, users))
        return false;
    sendUsers(slave.ID, modify);
    sendChannels(slave.ID);
    return true;
}

void SlaveManage::sendUsers(int id, bool modify) const
{
    CCommon *common = CCommon::existing();
    if (!common)
        return;
    // The user block can only add or change an account: a modify sends both,
    // and whichever fits the account on the sub-station takes effect.
    for (int pass = modify ? 0 : 1; pass < 2; ++pass) {
        // With two accounts a modify makes four calls, Modify for both and then Add for both; a
        // new sub-station gets the two Add calls only.
        for (const SlaveUserDBInfo &user : m_store.users()) {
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
    for (const SlaveLinkChannelDBInfo &link : m_store.links()) {
        if (link.PID != id)
            continue;
        // Links past the 32nd stay in the store but are not sent.
        if (entry == SlaveChannelBlock::kEntries)
            break;
        int deviceId = 0;
        int wayNum = 0;
        int kind = 0;
        splitChannelKey(link.ChannelId, deviceId, wayNum, kind);
        DeviceDBInfo device;
        const bool found = devices && devices->GetDevice(deviceId, &device);
        // A link whose device is not found still takes an entry: fill leaves address, port and
        // account empty and sets channel and flags.
        block->entries[entry++].fill(found ? &device : nullptr, wayNum);
    }
    common->SlaveServerControl(id, block.get());
    // It carries the devices' passwords.
    WipeKavoBlock(block.get(), sizeof(SlaveChannelBlock));
}

bool SlaveManage::deleteSlave(int id)
{
    if (!m_store.remove(id))
        return false;
    if (CCommon *common = CCommon::existing())
        common->LogoutDevice(id, SlaveLoginRound::kDeviceClass);
    return true;
}

// --- device removal ----------------------------------------------------------------------

void SlaveManage::deleteDeviceLinks(int deviceId, int channelCount)
{
    // The keys are built from the count, not looked up: 2 channels give ways 1 and 2, a count of 0
    // gives an empty list.
    QList<int> keys;
    for (int way = 1; way <= channelCount; ++way)
        keys.append(makeChannelKey(deviceId, way, 1));
    if (!m_store.removeLinks(keys))
        qCWarning(lcServices) << "SlaveManage: the links of device" << deviceId << "could not be deleted";
}

void SlaveManage::deleteLinksBeyond(int deviceId, int channelCount)
{
    QList<int> keys;
    // The old count is not known here, so the stored links tell which ways lie beyond: with
    // channelCount 4, way 4 stays and way 5 goes.
    for (const SlaveLinkChannelDBInfo &link : m_store.links()) {
        int device = 0;
        int way = 0;
        int kind = 0;
        splitChannelKey(link.ChannelId, device, way, kind);
        // Several sub-stations can link the same channel; its key is listed once.
        if (device == deviceId && kind == 1 && way > channelCount && !keys.contains(link.ChannelId))
            keys.append(link.ChannelId);
    }
    if (!m_store.removeLinks(keys))
        qCWarning(lcServices) << "SlaveManage: the links of device" << deviceId << "could not be trimmed";
}

void SlaveManage::removeDeviceReferences(int deviceId, int videoCount)
{
    deleteDeviceLinks(deviceId, videoCount);
}

void SlaveManage::trimDeviceReferences(int deviceId, int videoCount, int alarmCount)
{
    Q_UNUSED(alarmCount)
    deleteLinksBeyond(deviceId, videoCount);
}
