#include "CCommon.h"

#include "AlarmPictureFolder.h"
#include "CheckedMath.h"
#include "CoreLog.h"

#include "CoreClock.h"
#include "CoreText.h"
#include "CustomTimer.h"
#include "DeviceFileLedger.h"
#include "DEVICENOTICE.h"
#include "GlobalDataCenter.h"
#include "IAlarmSubscription.h"
#include "ILogicMdl.h"
#include "KORNET_FACE_RESULT.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "LogText.h"
#include "LogicMdlCode.h"
#include "MessageCenter.h"
#include "NoticeConverter.h"
#include "NoticeSlab.h"
#include "QueuedAlarm.h"
#include "RawMessageQueue.h"
#include "RecentTexts.h"
#include "RecordAttribute.h"
#include "RequesterTags.h"
#include "ServiceLifetime.h"

#include <QAtomicPointer>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QThread>

#include <cstring>
#include <memory>
#include <new>

namespace {

QAtomicPointer<CCommon> s_instance;

// Items an alarm notice of the alarm list keeps beside it rather than in an
// allocation of their own: a detection alarm names a few rectangles.
constexpr int kItemsBesideNotice = 8;

// Alarms of a burst asked about and made into notices together.
constexpr int kAlarmTakeChunk = 256;

DEVICENOTICE *newNotice(NoticeSlab *slab = nullptr)
{
    try {
        return new (slab) DEVICENOTICE;
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// The module owns every block it does not hand over only for the duration of
// the callback, while the pump converts the record later. What the
// conversion reads of such a block is copied here; everything else of it,
// the alarm detail block too, is dropped.
void snapshotModuleBlock(Kavo_Proto_t &rec)
{
    rec.pAlarmInfo = nullptr;
    if (!rec.pBuffer || KavoClientTakesBuffer(rec))
        return;
    const void *src = rec.pBuffer;
    rec.pBuffer = nullptr;
    // The part the conversion reads (the 501 items, the 1001 split code or
    // screen), as much as the record's documented fields give.
    size_t bytes = 0;
    if (rec.nCode == LM_RECORD_SEARCH || rec.nCode == LM_DECODER_QUERY_SCENE)
        bytes = KavoReceivedBlockSize(rec);
    if (bytes == 0)
        return;
    void *copy = AllocKavoBlock(bytes);
    if (copy)
        std::memcpy(copy, src, bytes);
    rec.pBuffer = copy;
}

// A heap copy of a received record that holds only blocks of the client's.
Kavo_Proto_t *copyOf(const Kavo_Proto_t &msg)
{
    Kavo_Proto_t *rec = new (std::nothrow) Kavo_Proto_t;
    if (!rec) {
        qCDebug(lcCore) << "bad_alloc Kavo_Proto_t";
        return nullptr;
    }
    ClearKavoProto(*rec);
    CopyKavoProto(*rec, msg);
    snapshotModuleBlock(*rec);
    return rec;
}

// What readFieldText(text, bytes).toInt() gives, without a string for the
// usual plain decimal text.
int textInt(const char *text, int bytes)
{
    int value = 0;
    int i = 0;
    for (; i < bytes && i < 9 && text[i] >= '0' && text[i] <= '9'; ++i)
        value = value * 10 + (text[i] - '0');
    if (i > 0 && i == bytes)
        return value;
    return QString::fromUtf8(text, bytes).toInt();
}

// The subscription question of an alarm on the alarm road; the time stays
// the alarm's bytes.
IAlarmSubscription::AlarmQuery alarmQuery(const QueuedAlarm &alarm)
{
    IAlarmSubscription::AlarmQuery q;
    q.deviceId = textInt(alarm.devId, alarm.devIdBytes);
    q.channel = CheckedMath::add(alarm.arg4, 1);
    q.alarmType = alarm.arg1;
    q.time = alarm.time;
    q.timeBytes = alarm.timeBytes;
    return q;
}

// Whether the alarm of an 801 or 804 record is subscribed now; its channel is
// 0-based in the record.
bool isAlarmSubscribed(const Kavo_Proto_t &rec)
{
    return IAlarmSubscription::isSubscribedNow(readFieldText(rec.szText1).toInt(), CheckedMath::add(rec.nArg4, 1),
                                               rec.nArg1, readFieldText(rec.szText2));
}

// Report codes that hand a block on although no page of the client consumes
// them: the block lives for the emission only.
bool hasNoConsumer(int code)
{
    return (code >= LM_NOTICE_910 && code <= LM_NOTICE_917) || code == LM_NOTICE_1009;
}

// What a take of the alarm list works in, kept from one take to the next so
// that a burst does not grow its storage again every time.
struct AlarmTake
{
    AlarmQueue::Slice slice;
    QVector<IAlarmSubscription::AlarmQuery> queries;
    QVector<bool> subscribed;
};

AlarmTake &alarmTake()
{
    thread_local AlarmTake take;
    return take;
}

} // namespace

CCommon *CCommon::instance()
{
    CCommon *common = s_instance.loadAcquire();
    if (!common && !ServiceLifetime::isClosed())
        common = new CCommon;
    return common;
}

CCommon *CCommon::existing()
{
    return s_instance.loadAcquire();
}

void CCommon::release()
{
    delete s_instance.loadAcquire();
}

CCommon::CCommon()
{
    s_instance.storeRelease(this);

    m_pCustomTimer = new CustomTimer(this);
    connect(m_pCustomTimer, &CustomTimer::TimeOut, this, &CCommon::onCustomTimer);
    connect(this, &CCommon::signalSynchroTime, this, &CCommon::DevVerifyTime);

    InitLogicMdl();
    m_pLogicMdl = CreateLogicMdl();
    if (m_pLogicMdl)
        m_pLogicMdl->SetMsgCallback(&CCommon::onLogicMdlMessage, nullptr);
    else
        qCWarning(lcCore) << "CCommon: the logic module yielded no interface";

    setUpStorePaths();
    IAlarmChangeListener::registerListener(this);
}

CCommon::~CCommon()
{
    IAlarmChangeListener::unregisterListener(this);
    delete m_pCustomTimer;
    m_pCustomTimer = nullptr;

    StopLogicMdl();
    if (m_pLogicMdl) {
        DestroyLogicMdl(m_pLogicMdl);
        m_pLogicMdl = nullptr;
    }
    UninitLogicMdl();
    s_instance.storeRelease(nullptr);

    // Nothing left behind is processed any more; it is only let go.
    // Every queued record went through snapshotModuleBlock: whatever block it
    // still holds, taken over or copied, is the client's.
    while (Kavo_Proto_t *rec = RawMessageQueue::takeFirst()) {
        FreeKavoReceivedBlock(rec->nCode, rec->nArg2, rec->pBuffer, KavoReceivedBlockSize(*rec));
        delete rec;
    }
    // The slabs emptied from here on are freed, not kept.
    NoticeSlab::keepAtMost(0);
    QList<DEVICENOTICE *> notices;
    {
        QMutexLocker locker(&m_delayedMutex);
        for (const DelayedNotice &delayed : qAsConst(m_delayedNotices))
            notices.append(delayed.notice);
        m_delayedNotices.clear();
    }
    for (DEVICENOTICE *notice : qAsConst(notices))
        notice->Release();
}

void CCommon::setUpStorePaths()
{
    QSettings config(GlobalDataCenter::configPath(), QSettings::IniFormat);

    QString storePath = config.value(QStringLiteral("system/storepath")).toString();
    const QFileInfo storeInfo(storePath);
    if (storePath.isEmpty() || !storeInfo.isDir() || !storeInfo.isReadable()) {
        // An empty or unusable store path means the working folder itself.
        storePath = QDir::current().absolutePath();
        config.setValue(QStringLiteral("system/storepath"), storePath);
    }

    const QStringList folders = {storePath + QStringLiteral("/alarmpic"),
                                 storePath + QStringLiteral("/alarmvideo"),
                                 storePath + QStringLiteral("/intelcompare")};
    for (const QString &folder : folders) {
        if (QFileInfo::exists(folder))
            continue;
        if (QDir().mkpath(folder))
            qCDebug(lcCore).noquote() << logQuoted(folder) + QStringLiteral(" created ok!");
        else
            qCDebug(lcCore).noquote() << logQuoted(folder) + QStringLiteral(" created failed!");
    }

    bool ok = false;
    const qint64 keepGb = config.value(QStringLiteral("system/keepsize"), QStringLiteral("0")).toString().toLongLong(&ok);
    config.sync();

    AlarmPictureFolder::setRoot(folders.at(0));
    if (m_pLogicMdl) {
        const QByteArray pic = QFile::encodeName(folders.at(0));
        const QByteArray video = QFile::encodeName(folders.at(1));
        const QByteArray intel = QFile::encodeName(folders.at(2));
        m_pLogicMdl->SetStorePaths(pic.constData(), video.constData(), intel.constData());
        m_pLogicMdl->SetKeepSize(CheckedMath::multiply(ok ? keepGb : 0, qint64(1) << 30));
    }
}

int CCommon::SendCommand(const Kavo_Proto_t &rec, int flag)
{
    if (!m_pLogicMdl) {
        // The attachment was handed over with the command; nobody else frees it.
        FreeKavoCredentialBlock(rec.nCode, rec.nArg1, rec.pBuffer);
        return 0;
    }
    return m_pLogicMdl->SendCommand(&rec, flag);
}

void CCommon::StopLogicMdl()
{
    if (!m_pLogicMdl || m_bLogicMdlStopped)
        return;
    m_bLogicMdlStopped = true;
    m_pLogicMdl->Shutdown();
}

// ---------------------------------------------------------------------------
// Message callback, on the module's threads: copy, file, nothing else.

void CCommon::onLogicMdlMessage(const Kavo_Proto_t *msg, void *)
{
    if (!msg)
        return;
    const int roads = NoticeConverter::roadsOf(*msg);
    if (roads & NoticeConverter::PlayTimeRoad) {
        if (CCommon *common = existing())
            common->StorePlayTime(msg->nArg4, qint64(msg->nArg5));
    }
    // Without the service object nobody takes alarms.
    if (roads & NoticeConverter::AlarmRoad) {
        if (CCommon *common = existing())
            common->m_alarmQueue.append(*msg);
    }
    if (roads & NoticeConverter::PumpRoad) {
        if (Kavo_Proto_t *rec = copyOf(*msg))
            RawMessageQueue::append(rec);
    }
}

namespace {

// An alarm nobody subscribed to is not taken; when its device is gone or
// was only logged in for a connection test, its picture goes too.
void dropUnsubscribed(const QueuedAlarm &alarm)
{
    if (alarm.picPathBytes <= 0)
        return;
    const int deviceId = readFieldBytes(alarm.devId, alarm.devIdBytes).toInt();
    MessageCenter *hub = MessageCenter::existing();
    if (hub && hub->isIgnoredDevice(deviceId))
        AlarmPictureFolder::removeDropped(deviceId, readFieldBytes(alarm.picPath, alarm.picPathBytes));
}

} // namespace

int CCommon::TakeAlarmNotices(QList<DEVICENOTICE *> &list)
{
    AlarmTake &take = alarmTake();
    AlarmQueue::Slice &slice = take.slice;
    m_alarmQueue.take(slice);
    const int count = slice.count();
    if (count == 0)
        return 0;
    RecentTexts texts;
    list.reserve(list.size() + count);
    // The notices are made in slabs of many, not one by one.
    NoticeSlab *slab = nullptr;
    int slabRoom = 0;
    // A chunk of alarms at a time is asked about and made into notices, so
    // that a large burst's entries are still in the cache when they are
    // read the second time.
    const int chunk = qMin(count, kAlarmTakeChunk);
    take.queries.resize(chunk);
    take.subscribed.resize(chunk);
    for (int from = 0; from < count; from += chunk) {
        const int n = qMin(chunk, count - from);
        for (int k = 0; k < n; ++k)
            take.queries[k] = alarmQuery(slice.at(from + k));
        IAlarmSubscription::areSubscribedNow(take.queries.constData(), n, take.subscribed.data());
        for (int k = 0; k < n; ++k) {
            if (!take.subscribed.at(k)) {
                dropUnsubscribed(slice.at(from + k));
                continue;
            }
            const int i = from + k;
            if (slabRoom == 0) {
                if (slab)
                    slab->finish();
                slabRoom = NoticeSlab::kSlots;
                slab = NoticeSlab::make(sizeof(DEVICENOTICE), kItemsBesideNotice * sizeof(ALARM_ITEM));
            }
            --slabRoom;
            DEVICENOTICE *notice = newNotice(slab);
            if (!notice)
                continue;
            notice->AddRef();
            QueuedAlarm alarm = slice.at(i);
            // The detail block is already the client's own copy: the notice
            // takes it instead of copying it again.
            alarm.detail = nullptr;
            NoticeConverter::convertAlarm(alarm, *notice, texts);
            NoticeSlab *detailSlab = nullptr;
            notice->pAlarmInfo = slice.takeDetail(i, &detailSlab);
            NoticeSlab::setDetailSlab(notice, detailSlab);
            list.append(notice);
        }
    }
    if (slab)
        slab->finish();
    // The spare slabs follow the last burst: as many as it filled, and the
    // one being filled, so that the next one of its size allocates none, and
    // back down to a few when the bursts end.
    NoticeSlab::keepAtMost((qMax(count, kSpareAlarmDetails) + NoticeSlab::kSlots - 1) / NoticeSlab::kSlots + 1);
    return 0;
}

void CCommon::DropDeviceAlarms(int deviceId)
{
    m_alarmQueue.removeDevice(deviceId);
}

void CCommon::StorePlayTime(int handle, qint64 time)
{
    if (handle <= 0 || time <= 0)
        return;
    QMutexLocker locker(&m_playTimeMutex);
    m_playTimes.insert(handle, time);
}

qint64 CCommon::GetPlaybackTime(int handle)
{
    QMutexLocker locker(&m_playTimeMutex);
    return m_playTimes.value(handle, 0);
}

void CCommon::RemovePlayTime(int handle)
{
    QMutexLocker locker(&m_playTimeMutex);
    m_playTimes.remove(handle);
}

void CCommon::ClearPlayTimes()
{
    QMutexLocker locker(&m_playTimeMutex);
    m_playTimes.clear();
}

// ---------------------------------------------------------------------------
// The pump, on the GUI thread.

void CCommon::StartNoticePump()
{
    emit m_pCustomTimer->startSignal(kPumpIntervalMs);
}

void CCommon::onCustomTimer()
{
    ProcessNotice();
    ReleaseDelayedNotices();
    CheckPendingTimeouts();
}

void CCommon::ProcessNotice()
{
    // Everything queued when the step began, in arrival order, within the
    // step's budget; what is left waits for the next tick.
    QElapsedTimer elapsed;
    elapsed.start();
    const int queued = RawMessageQueue::count();
    for (int i = 0; i < queued; ++i) {
        Kavo_Proto_t *rec = RawMessageQueue::takeFirst();
        if (!rec)
            break;
        DEVICENOTICE *notice = newNotice();
        if (!notice) {
            RawMessageQueue::append(rec);
            break;
        }
        notice->AddRef();
        notice->nParam0 = rec->nArg0;
        notice->tmCreated = CoreClock::nowSecs();
        convertAndEmit(rec, notice);
        if (elapsed.elapsed() >= kPumpBudgetMs)
            break;
    }
}

void CCommon::convertAndEmit(Kavo_Proto_t *rec, DEVICENOTICE *notice)
{
    DeviceFileLedger::noteAnswer(*rec);
    const NoticeActions act = NoticeConverter::convert(*rec, *notice);
    if (act.clearSearchFlag)
        SetSearchRunning(false);
    if (notice->nKind == LM_DEVICE_LOGIN || notice->nKind == LM_DEVICE_MODIFY)
        clearPendingLogin(notice->strDevId, notice->nKind);

    bool deliver = !act.onlyIfSubscribed || isAlarmSubscribed(*rec);
    if (NoticeConverter::carriesRequesterTag(notice->nKind)
        && !RequesterTags::isLiveOrUntagged(notice->nParam0)) {
        // The requester is gone: nobody reads its block any more.
        deliver = false;
        notice->FreeData();
    }

    if (deliver && act.virtualMatrixFollowUp) {
        if (notice->nResult == 1)
            sendVirtualMatrixScenes(notice);
        notice->FreeData();
    }

    if (deliver) {
        if (act.emitDeviceDown)
            emit signalDeviceDown(act.deviceDownId);
        if (act.emitNotice)
            emit signalDeviceNotice(notice);
        if (act.emitAlarmPicDownload)
            emit signalAlarmPicDownload(act.picDevId, act.picIndex, act.picPath);
    }

    if (act.freeDataAfterEmit || hasNoConsumer(notice->nKind))
        notice->FreeData();

    appendDelayed(notice);
    // What is left of the record's block is the client's own copy.
    FreeKavoReceivedBlock(rec->nCode, rec->nArg2, rec->pBuffer, KavoReceivedBlockSize(*rec));
    delete rec;
}

void CCommon::sendVirtualMatrixScenes(DEVICENOTICE *notice)
{
    const void *block = notice->pData;
    const int screens = NoticeConverter::virtualScreenCount(block, notice->strDevId);
    for (int i = 0; i < screens; ++i) {
        const QString name = NoticeConverter::virtualScreenName(block, i);
        void *scene = AllocKavoBlock(LM_SCENE_PLAN_BLOCK_SIZE);
        if (!scene)
            continue;
        int32_t sixth = 0;
        std::memcpy(&sixth, static_cast<const char *>(scene) + 20, sizeof sixth);
        // The scene block passes to the module and comes back with the reply.
        DecoderSetScenePlan(1, 1, 0, scene, name, notice->strDevId, notice->nParam0, 0);
        qCDebug(lcCore).noquote() << "CCommon ----VKM_Decode_SetVirtualMatrix----" << logQuoted(notice->strDevId)
                                  << logQuoted(name) << sixth;
    }
}

void CCommon::appendDelayed(DEVICENOTICE *notice)
{
    // Stamped under the lock, so the list stays in the order of its stamps.
    QMutexLocker locker(&m_delayedMutex);
    m_delayedNotices.append({notice, CoreClock::monotonicMs()});
}

void CCommon::EmitOwnNotice(DEVICENOTICE *notice)
{
    if (QThread::currentThread() == thread()) {
        emit signalDeviceNotice(notice);
        appendDelayed(notice);
        return;
    }
    // From another thread (the device tables' login thread) the receivers get
    // the notice when the GUI thread comes to it, however long that takes:
    // the delivery holds a reference of its own until it has run, or until it
    // is dropped unrun with this object.
    notice->AddRef();
    std::shared_ptr<DEVICENOTICE> delivery(notice, [](DEVICENOTICE *n) { n->Release(); });
    QMetaObject::invokeMethod(
        this, [this, delivery]() { emit signalDeviceNotice(delivery.get()); }, Qt::QueuedConnection);
    appendDelayed(notice);
}

void CCommon::ReleaseDelayedNotices()
{
    // Every notice at the head that has been kept for 30 seconds. Ages run on
    // the monotonic clock: setting the wall clock neither frees a notice early
    // nor holds the later ones behind it.
    const qint64 now = CoreClock::monotonicMs();
    QList<DEVICENOTICE *> expired;
    {
        QMutexLocker locker(&m_delayedMutex);
        while (!m_delayedNotices.isEmpty()) {
            if (now - m_delayedNotices.first().keptSinceMs <= kNoticeKeepSecs * 1000)
                break;
            expired.append(m_delayedNotices.takeFirst().notice);
        }
    }
    for (DEVICENOTICE *notice : qAsConst(expired))
        notice->Release();
}

int CCommon::delayedNoticeCount()
{
    QMutexLocker locker(&m_delayedMutex);
    return m_delayedNotices.size();
}

void CCommon::NotifyFaceLibChanged()
{
    emit signalFaceLibChanged();
}

void CCommon::NotifyAppReboot()
{
    emit signalAppReboot();
}
