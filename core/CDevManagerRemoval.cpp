#include "CDevManager.h"

#include "CCommon.h"
#include "CoreLog.h"
#include "DeviceDatabase.h"
#include "EventDBInfo.h"
#include "IAlarmSubscription.h"
#include "IDeviceReferenceOwner.h"
#include "MessageCenter.h"
#include "OwnedFolders.h"
#include "PlanViewDatabase.h"
#include "PresetPointDatabase.h"
#include "SqlEventDatabase.h"
#include "SqlLogDatabase.h"

#include <QDebug>

namespace {

constexpr int kDecoderClass = 2;

// The device's alarm history and its snapshot, recording and download files.
// True when its alarm rows are gone. Its alarm media are deleted only inside
// the device's own alarm folders (by the store), the files written at our
// request only inside the snapshot, recording and download folders.
bool deleteDeviceData(int deviceId)
{
    MessageCenter *hub = MessageCenter::instance();
    hub->ignoreDevice(deviceId);
    hub->dropDeviceAlarms(deviceId);

    EventDBInfo filter;
    filter.dev = deviceId;
    filter.chan = -1;
    SqlEventDatabase *alarms = SqlEventDatabase::instance();
    const bool alarmsDeleted = alarms->deleteAlarms(filter);
    alarms->deleteAlarmMedia(filter);

    // Only what the module reported writing for this device at our request:
    // other installations may share the folders and name their files alike.
    SqlLogDatabase *log = SqlLogDatabase::instance();
    const QStringList files = log ? log->deviceFiles(deviceId) : QStringList();

    const OwnedFolders owned = OwnedFolders::fileFolders();
    int deleted = 0;
    for (const QString &file : qAsConst(files)) {
        if (owned.removeFile(file))
            ++deleted;
    }
    if (log)
        log->deleteDeviceFiles(deviceId);
    qCDebug(lcCore).noquote() << QStringLiteral("device %1: deleted %2 of %3 files").arg(deviceId).arg(deleted).arg(files.size());
    return alarmsDeleted;
}

// A role whose subsystem has not registered keeps nothing to remove.
void removeReferences(IDeviceReferenceOwner::Role role, int deviceId, int videoCount)
{
    if (IDeviceReferenceOwner *owner = IDeviceReferenceOwner::owner(role))
        owner->removeDeviceReferences(deviceId, videoCount);
}

} // namespace

void CDevManager::DeleteDevice(int deviceId, bool deleteData)
{
    DeviceDBInfo dev;
    {
        QWriteLocker locker(&deviceLock);
        const auto it = deviceTable.find(deviceId);
        if (it == deviceTable.end())
            return;
        dev = it.value();
        deviceTable.erase(it);
    }

    if (dev.myGroup > 0)
        DeleteGroup(dev.myGroup);
    UpdateGroupChannels(dev, true, QString());
    emit signalDeviceChange(deviceId, 2);
    emit signalDeviceRefresh();

    DeviceDatabase::instance()->deleteDevice(deviceId);
    CCommon::instance()->LogoutDevice(deviceId, dev.devclass);
    removeReferences(IDeviceReferenceOwner::SubStations, deviceId, dev.videoInNum);

    if (dev.devclass == kDecoderClass) {
        NvdNodeDBInfo nodes;
        nodes.master = deviceId;
        DeviceDatabase::instance()->deleteNvdNodes(nodes);
        return;
    }

    removeReferences(IDeviceReferenceOwner::TvWalls, deviceId, dev.videoInNum);
    removeReferences(IDeviceReferenceOwner::EventPlans, deviceId, dev.videoInNum);
    if (IAlarmSubscription *subscriptions = IAlarmSubscription::registered())
        subscriptions->removeDevice(deviceId);
    {
        PlanViewDatabase planViews;
        planViews.openDatabase();
        planViews.deleteChannelBindsByDevice(deviceId);
        planViews.close();
    }
    {
        PresetPointDatabase presets;
        presets.openDatabase();
        presets.deletePresetPointsByDevice(deviceId);
        presets.deletePresetPointBindsByDevice(deviceId);
        presets.deleteCruisePathsByDevice(deviceId);
        presets.closeDatabase();
    }
    // The device leaves the polling lists of the live pages.
    if (CCommon *common = CCommon::existing())
        common->RemoveDeviceBinds(deviceId);

    if (deleteData)
        emit signalDeleteAlarm(deviceId, deleteDeviceData(deviceId));
    else
        emit signalDeleteAlarm(deviceId, false);
}
