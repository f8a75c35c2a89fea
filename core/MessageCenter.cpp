#include "MessageCenter.h"

#include "AlarmPictureFolder.h"
#include "AlarmSoundPlayer.h"
#include "CCommon.h"
#include "CDevManager.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "MessageDispatcher.h"
#include "ServiceLifetime.h"

#include <QVector>

#include <algorithm>
#include <atomic>

namespace {
MessageCenter *s_instance = nullptr;
}

// A take of alarms whose pictures the keeper renames. The notices are the
// window's thread's alone (one dropped meanwhile is null); the pictures are
// the keeper's until done is set.
struct MessageCenter::PictureTake
{
    struct Picture
    {
        int notice;      // index in notices
        int deviceId;
        QString path;    // the module's name, then the kept one
    };
    QList<DEVICENOTICE *> notices;
    QVector<Picture> pictures;
    std::atomic<bool> done{false};
};

MessageCenter *MessageCenter::instance()
{
    if (!s_instance) {
        if (ServiceLifetime::isClosed())
            return nullptr;
        s_instance = new MessageCenter;
    }
    return s_instance;
}

MessageCenter *MessageCenter::existing()
{
    return s_instance;
}

void MessageCenter::release()
{
    delete s_instance;
    s_instance = nullptr;
}

MessageCenter::MessageCenter()
{
    connect(&m_timer, &QTimer::timeout, this, &MessageCenter::onSlotDispatchAlarmMessage);
    m_keeper.setMaxThreadCount(1);
}

MessageCenter::~MessageCenter()
{
    // A keeper still running would post its word to a hub that is gone.
    m_keeper.waitForDone();
    m_timer.stop();
    for (const auto &take : m_keeping) {
        for (DEVICENOTICE *notice : qAsConst(take->notices)) {
            if (notice)
                notice->Release();
        }
    }
    m_keeping.clear();
    for (DEVICENOTICE *notice : qAsConst(m_pending))
        notice->Release();
    m_pending.clear();
    QMutexLocker locker(&m_mutex);
    m_dispatchers.clear();
}

int MessageCenter::pendingCount() const
{
    int count = m_pending.size();
    for (const auto &take : m_keeping)
        count += int(take->notices.size() - take->notices.count(nullptr));
    return count;
}

void MessageCenter::start()
{
    if (!m_timer.isActive())
        m_timer.start(kDispatchIntervalMs);
}

void MessageCenter::addDispatcher(MessageDispatcher *receiver)
{
    if (!receiver)
        return;
    QMutexLocker locker(&m_mutex);
    m_dispatchers.append(receiver);
}

void MessageCenter::removeDispatcher(MessageDispatcher *receiver)
{
    if (!receiver)
        return;
    QMutexLocker locker(&m_mutex);
    m_dispatchers.removeAll(receiver);
}

void MessageCenter::setPopupStatus(bool on)
{
    m_bPopup = on;
}

void MessageCenter::setSoundStatus(bool on)
{
    m_bSound = on;
}

void MessageCenter::setStoreNotice(const QString &text)
{
    if (text == m_storeNotice)
        return;
    m_storeNotice = text;
    emit storeNoticeChanged(text);
}

void MessageCenter::ignoreDevice(int deviceId)
{
    QMutexLocker locker(&m_mutex);
    m_ignoredDevices.insert(deviceId);
}

// A box logged in under a test id (an add dialog's connection test) is no
// device of the installation: its alarms are never stored nor shown.
bool MessageCenter::isIgnoredDevice(int deviceId)
{
    if (deviceId == 0 || deviceId >= CDevManager::kFirstTestId)
        return true;
    QMutexLocker locker(&m_mutex);
    return m_ignoredDevices.contains(deviceId);
}

void MessageCenter::clearIgnoredDevice(int deviceId)
{
    QMutexLocker locker(&m_mutex);
    m_ignoredDevices.remove(deviceId);
}

QString MessageCenter::alarmSoundPath(int alarmType)
{
    QString path;
    GlobalDataCenter *settings = GlobalDataCenter::instance();
    switch (alarmType) {
    case 2:
        settings->getVideoLostSound(path);
        break;
    case 3:
        settings->getMotionDetectSound(path);
        break;
    case 4:
        settings->getVideoBlockSound(path);
        break;
    case 5:
        settings->getOutAlarmSound(path);
        break;
    case 52:
    case 53:
    case 151:
    case 152:
        settings->getFaceDetectSound(path);
        break;
    case 181:
    case 182:
        settings->getLineBreakSound(path);
        break;
    case 183:
        settings->getZoneBreakSound(path);
        break;
    default:
        break;
    }
    return path;
}

void MessageCenter::onSlotDispatchAlarmMessage()
{
    CCommon *common = CCommon::existing();
    if (!common)
        return;
    // Takes kept meanwhile go first, whether or not their word came yet.
    joinKeptTakes();
    takeAlarms(common);
    // A burst still going on takes the new alarms in its own turns.
    if (!m_sliceQueued)
        dispatchSlice();
}

void MessageCenter::takeAlarms(CCommon *common)
{
    QList<DEVICENOTICE *> taken;
    common->TakeAlarmNotices(taken);
    if (taken.isEmpty())
        return;
    const auto hasPicture = [](const DEVICENOTICE *notice) { return !notice->strPicPath.isEmpty(); };
    if (m_keeping.empty() && std::none_of(taken.cbegin(), taken.cend(), hasPicture)) {
        m_pending.append(taken);
        return;
    }
    auto take = std::make_shared<PictureTake>();
    for (int i = 0; i < taken.size(); ++i) {
        const DEVICENOTICE *notice = taken.at(i);
        if (hasPicture(notice))
            take->pictures.append({i, notice->strDevId.toInt(), notice->strPicPath});
    }
    take->notices.swap(taken);
    m_keeping.push_back(take);
    // The rename costs the disk's time, and a flood's thousands of them
    // would hold the window.
    m_keeper.start([this, take] {
        QVector<QPair<int, QString>> paths;
        paths.reserve(take->pictures.size());
        for (const PictureTake::Picture &picture : qAsConst(take->pictures))
            paths.append({picture.deviceId, picture.path});
        AlarmPictureFolder::keepAll(paths);
        for (int i = 0; i < paths.size(); ++i)
            take->pictures[i].path = paths.at(i).second;
        take->done.store(true, std::memory_order_release);
        QMetaObject::invokeMethod(this, &MessageCenter::onPicturesKept, Qt::QueuedConnection);
    });
}

bool MessageCenter::joinKeptTakes()
{
    bool joined = false;
    while (!m_keeping.empty() && m_keeping.front()->done.load(std::memory_order_acquire)) {
        const std::shared_ptr<PictureTake> take = m_keeping.front();
        m_keeping.pop_front();
        for (const PictureTake::Picture &picture : qAsConst(take->pictures)) {
            DEVICENOTICE *notice = take->notices.at(picture.notice);
            if (notice)
                notice->strPicPath = picture.path;
            else
                // Dropped while its picture was being kept.
                AlarmPictureFolder::removeDropped(picture.deviceId, picture.path);
        }
        for (DEVICENOTICE *notice : qAsConst(take->notices)) {
            if (notice)
                m_pending.append(notice);
        }
        joined = true;
    }
    return joined;
}

void MessageCenter::onPicturesKept()
{
    if (joinKeptTakes() && !m_sliceQueued)
        dispatchSlice();
}

void MessageCenter::dispatchSlice()
{
    m_sliceQueued = false;
    // A receiver running an event loop of its own (a message box) must not
    // let later alarms overtake the rest of the slice it is in.
    if (m_dispatching)
        return;
    m_dispatching = true;
    // The slice is copied out first: a receiver's event loop may run the
    // next take, which appends to the list. Its storage is kept from slice
    // to slice.
    const int count = qMin(kDispatchSlice, m_pending.size());
    m_slice.assign(m_pending.cbegin(), m_pending.cbegin() + count);
    m_pending.erase(m_pending.begin(), m_pending.begin() + count);
    for (m_sliceNext = 0; m_sliceNext < m_slice.size();) {
        DEVICENOTICE *notice = m_slice[m_sliceNext++];
        if (!notice)
            continue;
        // A client ending for a restart still stores every alarm it was
        // handed; only the reactions to them (pop-ups, linkage, sound) stop.
        CCommon *common = CCommon::existing();
        dispatchNotice(notice, !common || common->IsAppRebooting());
        notice->Release();
    }
    m_slice.clear();
    m_dispatching = false;
    if (!m_pending.isEmpty()) {
        m_sliceQueued = true;
        QMetaObject::invokeMethod(this, &MessageCenter::dispatchSlice, Qt::QueuedConnection);
    }
}

void MessageCenter::dropDeviceAlarms(int deviceId)
{
    // What the callback queued is taken first, so that the pictures of the
    // device's alarms go with them (the take drops the unsubscribed ones of a
    // device ignored already, pictures included).
    if (CCommon *common = CCommon::existing()) {
        takeAlarms(common);
        common->DropDeviceAlarms(deviceId);
    }
    // Those whose pictures are being kept lose them once the rename is done.
    for (const auto &take : m_keeping) {
        for (DEVICENOTICE *&notice : take->notices) {
            if (notice && notice->strDevId.toInt() == deviceId) {
                notice->Release();
                notice = nullptr;
            }
        }
    }
    const auto dropped = [deviceId](DEVICENOTICE *notice) {
        if (!notice || notice->strDevId.toInt() != deviceId)
            return false;
        AlarmPictureFolder::removeDropped(deviceId, notice->strPicPath);
        notice->Release();
        return true;
    };
    m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(), dropped), m_pending.end());
    // A receiver's own event loop (a message box) may delete the device
    // while the slice it is in goes on.
    if (m_dispatching) {
        for (size_t i = m_sliceNext; i < m_slice.size(); ++i) {
            if (dropped(m_slice[i]))
                m_slice[i] = nullptr;
        }
    }
}

void MessageCenter::handOverForStoring()
{
    m_timer.stop();
    if (CCommon *common = CCommon::existing())
        takeAlarms(common);
    m_keeper.waitForDone();
    joinKeptTakes();
    QList<DEVICENOTICE *> pending;
    pending.swap(m_pending);
    for (DEVICENOTICE *notice : qAsConst(pending)) {
        dispatchNotice(notice, true);
        notice->Release();
    }
}

void MessageCenter::dispatchNotice(DEVICENOTICE *notice, bool keepersOnly)
{
    const int deviceId = notice->strDevId.toInt();
    if (isIgnoredDevice(deviceId)) {
        // The module wrote its picture all the same; it goes with the alarm.
        AlarmPictureFolder::removeDropped(deviceId, notice->strPicPath);
        return;
    }
    QList<MessageDispatcher *> receivers;
    {
        QMutexLocker locker(&m_mutex);
        receivers = m_dispatchers;
    }
    // The receivers run without the lock, so that one of them may open a window
    // whose status bar registers itself; a receiver unregistered meanwhile
    // (perhaps deleted) is skipped.
    for (MessageDispatcher *receiver : qAsConst(receivers)) {
        {
            QMutexLocker locker(&m_mutex);
            if (!m_dispatchers.contains(receiver))
                continue;
        }
        const bool wanted = keepersOnly ? receiver->receiveLevel() == 2 : receiver->receiveLevel() != 0 || m_bPopup;
        if (wanted)
            receiver->dispatch(notice);
    }
    if (keepersOnly)
        return;

    // The player drops any start within its interval; asking it first spares
    // reading the settings for every alarm of a burst.
    if (m_bSound && AlarmSoundPlayer::isReady())
        GlobalDataCenter::instance()->playSound(alarmSoundPath(notice->nSubKind));
}
