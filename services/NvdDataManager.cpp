/*
 * Caches the latest node, monitor and virtual answers of decoders, one item per decoder in each of
 * three stores with their own mutex. A login, a matrix or node change, or a device change clears a
 * decoder's items and, for a TV-wall master, sends new queries. The answers return as notices
 * carrying this object's tag; they are copied into a store, and then a refresh signal is emitted.
 * Readers get deep copies through the get methods, so a store can be replaced while they work.
 */
#include "NvdDataManager.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "DecoderMonitorInfo.h"
#include "DecoderVirtualInfo.h"
#include "DeviceDBInfo.h"
#include "DeviceModels.h"
#include "IAddRefAble.h"
#include "Kavo_Proto_t.h"
#include "KavoOwnership.h"
#include "LogicMdlCode.h"
#include "RequesterTags.h"
#include "ServiceLifetime.h"

#include <QMap>
#include <QMutexLocker>

namespace {
NvdDataManager *s_instance = nullptr;
}

NvdDataManager *NvdDataManager::instance()
{
    if (!s_instance) {
        // After the services have closed a late caller gets null instead of reviving the object,
        // so callers must test the result.
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new NvdDataManager;
    }
    return s_instance;
}

NvdDataManager *NvdDataManager::existing()
{
    // Creates nothing, unlike instance(), and is null before first use and after release().
    return s_instance;
}

void NvdDataManager::release()
{
    delete s_instance;
    s_instance = nullptr;
}

NvdDataManager::NvdDataManager()
{
    clearDecoderInfo(0);
    if (CDevManager *devices = CDevManager::instance())
        connect(devices, &CDevManager::signalDeviceChange, this, &NvdDataManager::onSlotDeviceChanged);
    if (CCommon *common = CCommon::instance())
        connect(common, &CCommon::signalDeviceNotice, this, &NvdDataManager::onSlotReceiveNoticeFunc);
}

NvdDataManager::~NvdDataManager()
{
    clearDecoderInfo(0);
}

void NvdDataManager::queryDecoder(int decoderId)
{
    CCommon *common = CCommon::instance();
    if (!common)
        return;
    const QString id = QString::number(decoderId);
    // The tag comes back in the answers and lets the notice handler tell its own queries from
    // those of other requesters.
    const int tag = RequesterTags::tagFor(this);
    // The buffers travel with the commands and come back with the answers,
    // whose handler frees them.
    common->DecoderGetNodeInfo(AllocKavoBlock(kNodeInfoSize), id, tag, 0);
    common->DecoderGetMonitorInfo(AllocKavoBlock(DecoderMonitorInfo::kSize), id, tag, 0);
    // Marks the query as open until its answer arrives, good or bad, or the decoder's data is
    // cleared.
    m_monitorsAsked.insert(decoderId);
    common->DecoderGetVirtualInfo(0, AllocKavoBlock(DecoderVirtualInfo::kSize), id, tag, 0);
}

void NvdDataManager::requestDecoderInfo(int decoderId)
{
    // Old answers go before the new queries leave, so readers find nothing for this decoder until
    // fresh data is in. Clearing also drops the open-query mark, which queryDecoder then sets
    // again; the reverse order would lose it.
    if (decoderId >= 1) {
        clearDecoderInfo(decoderId);
        queryDecoder(decoderId);
        return;
    }
    // An ID below 1 means all decoders: everything is cleared once, then each device of class 2 is
    // queried.
    clearDecoderInfo(0);
    CDevManager *devices = CDevManager::instance();
    if (!devices)
        return;
    QMap<int, DeviceDBInfo> map;
    devices->GetDeviceMap(map);
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (it->devclass == 2)
            queryDecoder(it.key());
    }
}

void NvdDataManager::clearStore(Store &store, int decoderId)
{
    QMutexLocker lock(&store.mutex);
    // Runs backwards because takeAt moves the later items down; going forwards would skip the item
    // after each one removed.
    for (int i = store.items.size() - 1; i >= 0; --i) {
        if (decoderId <= 0 || store.items.at(i)->decoderId == decoderId)
            delete store.items.takeAt(i);
    }
}

void NvdDataManager::clearDecoderInfo(int decoderId)
{
    clearStore(m_nodes, decoderId);
    clearStore(m_monitors, decoderId);
    clearStore(m_virtuals, decoderId);
    if (decoderId <= 0)
        m_monitorsAsked.clear();
    else
        m_monitorsAsked.remove(decoderId);
}

void NvdDataManager::copyStore(Store &store, QList<NvdDataItem *> &out, int decoderId)
{
    QMutexLocker lock(&store.mutex);
    for (const NvdDataItem *item : qAsConst(store.items)) {
        // Cloned under the lock, so the copies stay valid when a new answer replaces the stored
        // items. The caller owns the clones and must delete them.
        if (decoderId <= 0 || item->decoderId == decoderId)
            out.append(item->clone());
    }
}

void NvdDataManager::getMonitorInfo(QList<NvdDataItem *> &out, int decoderId)
{
    copyStore(m_monitors, out, decoderId);
}

bool NvdDataManager::isAskingMonitorInfo(int decoderId) const
{
    return m_monitorsAsked.contains(decoderId);
}

void NvdDataManager::getVirtualInfo(QList<NvdDataItem *> &out, int decoderId)
{
    copyStore(m_virtuals, out, decoderId);
}

void NvdDataManager::getNodeInfo(QList<NvdDataItem *> &out, int decoderId)
{
    copyStore(m_nodes, out, decoderId);
}

// Returns the stored item itself, not a copy. It remains owned by the store and lives only until
// the decoder's virtual data is cleared or answered again, so it must be neither deleted nor kept.
NvdDataItem *NvdDataManager::findVirtualInfo(const QString &decoderId)
{
    const int id = decoderId.toInt();
    QMutexLocker lock(&m_virtuals.mutex);
    for (NvdDataItem *item : qAsConst(m_virtuals.items)) {
        if (item->decoderId == id)
            return item;
    }
    return nullptr;
}

void NvdDataManager::refreshByModel(int decoderId)
{
    CDevManager *devices = CDevManager::instance();
    DeviceDBInfo device;
    device.reset();
    if (!devices || !devices->GetDevice(decoderId, &device))
        return;
    // Devices of other models are left alone. A master that is not logged in loses its cached
    // data, since it cannot be queried.
    if (DeviceModels::isTvWallMaster(device.devstyle)) {
        if (device.loginState == 1)
            requestDecoderInfo(decoderId);
        else
            clearDecoderInfo(decoderId);
    }
}

void NvdDataManager::onSlotDeviceChanged(int id, int state)
{
    Q_UNUSED(state)
    refreshByModel(id);
}

void NvdDataManager::storeAnswer(Store &store, int decoderId, const char *block, int size)
{
    // Removing the old item first keeps one item per decoder. clearStore locks the mutex itself,
    // so the lock below is taken only after it has returned.
    clearStore(store, decoderId);
    auto *item = new NvdDataItem(decoderId, size);
    if (item->data)
        std::memcpy(item->data, block, size_t(size));
    QMutexLocker lock(&store.mutex);
    store.items.append(item);
}

void NvdDataManager::onSlotReceiveNoticeFunc(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    if (!notice)
        return;
    AddRefHolder<DEVICENOTICE> hold(notice);
    const int decoderId = notice->strDevId.toInt();
    switch (notice->nKind) {
    // These notices are handled whoever caused them, so the tag is not checked here: a change made
    // by another requester makes the cache stale as well.
    case LM_DEVICE_LOGIN:
    case LM_DECODER_SET_VIRTUAL_MATRIX:
    case LM_DECODER_MODIFY_NODE: {
        if (notice->nResult != 1)
            return;
        CDevManager *devices = CDevManager::instance();
        DeviceDBInfo device;
        device.reset();
        if (!devices || !devices->GetDevice(decoderId, &device))
            return;
        if (DeviceModels::isTvWallMaster(device.devstyle))
            requestDecoderInfo(decoderId);
        else
            clearDecoderInfo(decoderId);
        return;
    }
    case LM_DECODER_GET_NODE_INFO:
    case LM_DECODER_GET_MONITOR_INFO:
    case LM_DECODER_GET_VIRTUAL_INFO:
        break;
    default:
        return;
    }
    if (notice->nParam0 != RequesterTags::tagFor(this))
        return;
    // Answered, whatever the answer: a failed one leaves the outputs unknown.
    if (notice->nKind == LM_DECODER_GET_MONITOR_INFO)
        m_monitorsAsked.remove(decoderId);
    if (!notice->pData)
        return;
    // From here the block belongs to this function, and each path below has to free it exactly
    // once.
    void *block = notice->TakeData();
    // A failed answer hands back the zeroed request block: the cached answer stays.
    if (notice->nResult != 1) {
        FreeKavoNoticeData(notice->nKind, block);
        return;
    }
    switch (notice->nKind) {
    case LM_DECODER_GET_NODE_INFO:
        // The order matters: storeAnswer copies the block, then it is freed, and the signal comes
        // last so that its receivers already read the new data.
        storeAnswer(m_nodes, decoderId, static_cast<const char *>(block), kNodeInfoSize);
        FreeKavoNoticeData(notice->nKind, block);
        emit signalRefreshNodeInfo();
        break;
    case LM_DECODER_GET_MONITOR_INFO:
        storeAnswer(m_monitors, decoderId, static_cast<const char *>(block), DecoderMonitorInfo::kSize);
        FreeKavoNoticeData(notice->nKind, block);
        emit signalRefreshMonitorInfo();
        break;
    // Only virtual info can arrive here, because the first switch let just three kinds through.
    default:
        storeAnswer(m_virtuals, decoderId, static_cast<const char *>(block), DecoderVirtualInfo::kSize);
        FreeKavoNoticeData(notice->nKind, block);
        emit signalRefreshVirtualInfo();
        break;
    }
}
