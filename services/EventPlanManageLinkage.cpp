// The linkage of an alarm at run time, and the alarm vocabulary the event
// centre shares: type names, categories, icons and source names.

#include "EventPlanManage.h"

#include "CCommon.h"
#include "CDevManager.h"
#include "ChannelKey.h"
#include "CoreClock.h"
#include "CoreText.h"
#include "DEVICENOTICE.h"
#include "DecoderPollingPlan.h"
#include "DeviceModels.h"
#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "IPlanLinkPopup.h"
#include "TvWallManage.h"
#include "TvWallPushLinkAlarmThread.h"

#include <QTime>

#include <algorithm>
#include <new>

namespace {
// Dwell for windows that runSlaveLinkage fills with a single channel each.
constexpr int kSlaveDwellSecs = 0;
// Dwell a stand-alone decoder gets from a TV-wall link. Decoders that master a TV wall use the
// link's own Time instead.
constexpr int kTvWallDwellSecs = 20;

// False when there is no device manager or it does not find the device. The linkage loops then
// skip that decoder and go on with the next one.
bool getDevice(int deviceId, DeviceDBInfo *out)
{
    CDevManager *devices = CDevManager::existing();
    return devices && devices->GetDevice(deviceId, out);
}

// A zeroed polling plan, handed to the module with its command.
DecoderPollingPlan *newPollingPlan()
{
    // The block comes from the module's allocator because ownership passes to the module with the
    // command, and the plan is constructed in place inside it. Null when the allocation fails, so
    // callers test the result before filling windows.
    void *block = AllocKavoBlock(sizeof(DecoderPollingPlan));
    return block ? new (block) DecoderPollingPlan : nullptr;
}
} // namespace

// Each range starts one above its category code, so a category code is no member of itself: 51
// gives 50, but 50 gives 0, as do 1, 75 and 100. Codes past the last range, 206 and up, give 0
// too. The parameter is unsigned, so a negative type turns into a huge number and also ends at 0.
// It reads no member, which lets other threads call it without a lock.
int EventPlanManage::alarmCategory(unsigned int alarmType)
{
    if (alarmType >= 2 && alarmType <= 49)
        return 1;
    if (alarmType >= 51 && alarmType <= 74)
        return 50;
    if (alarmType >= 76 && alarmType <= 99)
        return 75;
    if (alarmType >= 101 && alarmType <= 149)
        return 100;
    if (alarmType >= 151 && alarmType <= 179)
        return 150;
    if (alarmType >= 181 && alarmType <= 199)
        return 180;
    if (alarmType >= 201 && alarmType <= 205)
        return 200;
    return 0;
}

QString EventPlanManage::alarmTypeName(int alarmType)
{
    // The table is filled on the first call and kept in m_typeNames; later calls are a plain
    // lookup. It holds category codes such as 50 beside the single types, so both can be named.
    if (m_typeNames.isEmpty()) {
        static const struct
        {
            int code;
            const char *name;
        } names[] = {
            {0, QT_TR_NOOP("N/A")}, {1, QT_TR_NOOP("General")}, {2, QT_TR_NOOP("Video Loss")},
            {3, QT_TR_NOOP("Motion Detect")}, {4, QT_TR_NOOP("Video Block")}, {5, QT_TR_NOOP("Out Alarm")},
            {20, QT_TR_NOOP("Disk Full")}, {21, QT_TR_NOOP("Disk Error")}, {22, QT_TR_NOOP("Device Offline")},
            {50, QT_TR_NOOP("ATM detect")}, {51, QT_TR_NOOP("ATM Paste")}, {52, QT_TR_NOOP("ATM Face")},
            {53, QT_TR_NOOP("ATM Except Face")}, {54, QT_TR_NOOP("ATM Enter")}, {55, QT_TR_NOOP("ATM Leave")},
            {56, QT_TR_NOOP("ATM Long Time")}, {57, QT_TR_NOOP("ATM Except Keyboard")},
            {58, QT_TR_NOOP("ATM Except Card Region")}, {59, QT_TR_NOOP("ATM Except Shield")},
            {60, QT_TR_NOOP("Multiple Facial")}, {61, QT_TR_NOOP("Fake Keyboard")},
            {62, QT_TR_NOOP("Fake Cardreader")}, {63, QT_TR_NOOP("Phone Fraud")}, {75, QT_TR_NOOP("Mako detect")},
            {76, QT_TR_NOOP("Smash")}, {77, QT_TR_NOOP("Mako Lie Down")}, {78, QT_TR_NOOP("Mako Baggage")},
            {79, QT_TR_NOOP("Mako Gathering")}, {80, QT_TR_NOOP("Mako Fighting")},
            {81, QT_TR_NOOP("Mako Hijacking")}, {82, QT_TR_NOOP("Forceful Push")},
            {83, QT_TR_NOOP("Flame Detection")}, {100, QT_TR_NOOP("QRM detect")}, {101, QT_TR_NOOP("QRM Trail")},
            {102, QT_TR_NOOP("QRM Baggage")}, {103, QT_TR_NOOP("QRM Lingering")}, {104, QT_TR_NOOP("QRM LieDown")},
            {105, QT_TR_NOOP("QRM Gathering")}, {106, QT_TR_NOOP("QRM Active Invalid")},
            {107, QT_TR_NOOP("QRM SUSTRAILING")}, {108, QT_TR_NOOP("QRM HIJACK")},
            {109, QT_TR_NOOP("QRM Human Number")}, {110, QT_TR_NOOP("QRM FIGHT")}, {150, QT_TR_NOOP("Human Face")},
            {151, QT_TR_NOOP("Face Unknown")}, {152, QT_TR_NOOP("Except Face")}, {153, QT_TR_NOOP("Face Known")},
            {155, QT_TR_NOOP("Face Unknown")}, {180, QT_TR_NOOP("LVT detect")}, {181, QT_TR_NOOP("LVT Cross Line")},
            {182, QT_TR_NOOP("LVT Cross Twoline")}, {183, QT_TR_NOOP("LVT Enter Area")},
            {184, QT_TR_NOOP("LVT_WANDER")}, {185, QT_TR_NOOP("LVT Object Move")}, {186, QT_TR_NOOP("LVT LEGACY")},
            {187, QT_TR_NOOP("LVT DENSITY")}, {188, QT_TR_NOOP("LVT TRAFFIC")}, {189, QT_TR_NOOP("LVT RETROGRADE")},
            {190, QT_TR_NOOP("LVT STANDINGPUNISH")}, {191, QT_TR_NOOP("LVT DRESSCODE")},
            {200, QT_TR_NOOP("VQD detect")}, {201, QT_TR_NOOP("VQD BLUR")}, {202, QT_TR_NOOP("VQD COLOR")},
            {203, QT_TR_NOOP("VQD COVER")}, {204, QT_TR_NOOP("VQD SHIFT")}, {205, QT_TR_NOOP("VQD LOSS")},
        };
        // QT_TR_NOOP only marks the literals for translation; the lookup happens here, in the
        // language installed at this moment. The map then keeps those texts.
        for (const auto &n : names)
            m_typeNames.insert(n.code, tr(n.name));
    }
    // Codes with no entry, such as 23 or 154, fall back to the same text as code 0.
    return m_typeNames.value(alarmType, tr("N/A"));
}

// Joins a base for the type and a suffix for the level: type 3 at level 4 gives
// ":/event/mdetect-red-small". Apart from 2, 3, 5 and 20 to 22, only category codes have a picture
// of their own, so 51 gets the general event icon while 50 gets the ATM one. Levels other than 2,
// 3 and 4 are green.
QString EventPlanManage::alarmTypeIcon(int alarmType, int eventLevel)
{
    QString base;
    switch (alarmType) {
    case 2:
    case 200: base = QStringLiteral(":/event/vlost"); break;
    case 3: base = QStringLiteral(":/event/mdetect"); break;
    case 5: base = QStringLiteral(":/event/outalarm"); break;
    case 20: base = QStringLiteral(":/event/diskfull"); break;
    case 21: base = QStringLiteral(":/event/diskerror"); break;
    case 22: base = QStringLiteral(":/event/disconnect"); break;
    case 50:
    case 75:
    case 100: base = QStringLiteral(":/event/atm"); break;
    case 150: base = QStringLiteral(":/event/face"); break;
    case 180: base = QStringLiteral(":/event/bound"); break;
    default: base = QStringLiteral(":/event/event"); break;
    }
    switch (eventLevel) {
    case 2: return base + QStringLiteral("-yellow-small");
    case 3: return base + QStringLiteral("-orange-small");
    case 4: return base + QStringLiteral("-red-small");
    default: return base + QStringLiteral("-green-small");
    }
}

// The alarm type decides which table is asked, since the same channel number can mean a video
// channel or an alarm input. A failed lookup and a stored empty name end alike in the placeholder
// text.
QString EventPlanManage::channelName(int deviceId, int channel, int alarmType)
{
    QString name;
    CDevManager *devices = CDevManager::existing();
    if (devices && alarmType >= 20 && alarmType <= 22) {
        DeviceDBInfo device;
        if (devices->GetDevice(deviceId, &device))
            name = device.name;
    } else if (devices) {
        ChannelDBInfo info;
        // Kind 2 selects the alarm inputs, kind 1 the video channels.
        if (devices->GetChannel(deviceId, channel, alarmType == 5 ? 2 : 1, &info))
            name = info.name;
    }
    return name.isEmpty() ? tr("channel not exists!") : name;
}

// Runs the checks from cheap to costly and leaves at the first that fails: a plan for the source,
// plan enabled, schedule armed. Only then do sub-stations, TV walls and finally the pop-up act.
// The notice must be a DEVICENOTICE; it is only read here.
void EventPlanManage::dispatch(void *p)
{
    auto *notice = static_cast<DEVICENOTICE *>(p);
    const int deviceId = notice->strDevId.toInt();
    const int channel = notice->nChannel;
    const int alarmType = notice->nSubKind;

    const int planId = planIdForSource(deviceId, channel, alarmType);
    if (planId == -1)
        return;
    // Only a disabled plan stops here. An ID that is missing from m_plans passes this loop, and
    // isScheduleActive then refuses it.
    for (const EventPlanDBInfo &plan : qAsConst(m_plans)) {
        if (plan.ID == planId && plan.Active == 0)
            return;
    }
    if (!isScheduleActive(planId, alarmMinuteOfDay(notice->strText52)))
        return;

    runSlaveLinkage(planId);
    // The level matters to the TV-wall push thread alone. The plan is in m_plans at this point,
    // because isScheduleActive has just found it there.
    int level = 0;
    for (const EventPlanDBInfo &plan : qAsConst(m_plans)) {
        if (plan.ID == planId) {
            level = plan.Level;
            break;
        }
    }
    runTvWallLinkage(planId, level);

    // The pop-up is created on demand, so a plan without linked channels must not ask for it: it
    // would build a window with nothing to show.
    const bool links = std::any_of(m_linkChannels.cbegin(), m_linkChannels.cend(),
                                   [planId](const EPLinkChannelDBInfo &l) { return l.parentSN == planId; });
    IPlanLinkPopup *popup = links ? pushVideoWindow() : nullptr;
    if (!popup)
        return;
    // Stays empty when the channel is not found; the pop-up is shown all the same.
    QString source;
    if (CDevManager *devices = CDevManager::existing()) {
        ChannelDBInfo info;
        if (devices->GetChannel(deviceId, channel, 1, &info))
            source = info.name;
    }
    popup->popUp(planId, notice->strText52, alarmType, source);
}

int EventPlanManage::alarmMinuteOfDay(const QString &alarmTime)
{
    // The module's own form, read here: Qt's parser reads the time zone
    // again for every text it parses, a burst's alarms one by one.
    if (alarmTime.size() >= 19) {
        // Skips the ten characters of the date and the blank. The length test above guarantees
        // that the eight characters read from here exist.
        const QChar *time = alarmTime.constData() + 11;
        // Reads two ASCII digits as a number. Anything else gives -1, which the range tests below
        // reject, so a malformed text goes on to the Qt parser.
        const auto number = [time](int at) {
            const ushort high = time[at].unicode();
            const ushort low = time[at + 1].unicode();
            return high >= '0' && high <= '9' && low >= '0' && low <= '9' ? (high - '0') * 10 + (low - '0') : -1;
        };
        const int hour = number(0);
        const int minute = number(3);
        const int second = number(6);
        // Seconds must be valid, although they do not count in the result: "08:20:30" gives 8 * 60
        // + 20 = 500.
        if (time[2] == QLatin1Char(':') && time[5] == QLatin1Char(':') && hour >= 0 && hour <= 23 && minute >= 0
            && minute <= 59 && second >= 0 && second <= 59)
            return hour * 60 + minute;
    }
    // Anything else reads as it always did.
    const QTime time = QTime::fromString(alarmTime.mid(11, 8), QStringLiteral("hh:mm:ss"));
    return time.isValid() ? time.msecsSinceStartOfDay() / 1000 / 60 : 0;
}

int EventPlanManage::indexedPlan(int deviceId, int alarmType, int channel, bool deviceOnly) const
{
    // Every channel of a site in a plan is a list of thousands, searched
    // twice for each alarm of a flood.
    if (!m_sourcesIndexed) {
        m_planOfChannel.clear();
        m_planOfDevice.clear();
        for (const EPChannelDBInfo &c : m_channels) {
            // The first in the list answers, as a search of it finds.
            const QPair<int, int> device(c.DeviceId, c.AlarmType);
            // Inserting without this test would let the last entry win. If plan 7 and then plan 9
            // name device 12, type 3, channel 1, both maps must answer 7.
            if (!m_planOfDevice.contains(device))
                m_planOfDevice.insert(device, c.parentSN);
            const QPair<QPair<int, int>, int> source(device, c.Num);
            if (!m_planOfChannel.contains(source))
                m_planOfChannel.insert(source, c.parentSN);
        }
        m_sourcesIndexed = true;
    }
    const QPair<int, int> device(deviceId, alarmType);
    // With deviceOnly the channel is ignored, and the first entry of that device and type answers,
    // whatever channel it names.
    return deviceOnly ? m_planOfDevice.value(device, -1) : m_planOfChannel.value(qMakePair(device, channel), -1);
}

int EventPlanManage::planIdForSource(int deviceId, int channel, int alarmType) const
{
    QMutexLocker locker(&m_mutex);
    // Type 22, device offline, concerns the device as a whole, so its channel number takes no part
    // in the search.
    return indexedPlan(deviceId, alarmType, channel, alarmType == 22);
}

int EventPlanManage::planLevel(int alarmType, int deviceId, int channel)
{
    QMutexLocker locker(&m_mutex);
    // indexedPlan is called directly because the lock it requires is already held here.
    const int planId = indexedPlan(deviceId, alarmType, channel, alarmType == 22 || alarmType == 24);
    if (planId == -1)
        return -1;
    for (const EventPlanDBInfo &plan : qAsConst(m_plans)) {
        if (plan.ID == planId)
            return plan.Level;
    }
    // The source names a plan that is not in m_plans; the caller gets the same answer as for no
    // plan.
    return -1;
}

// Time is one flat array with 96 quarter-hour cells for each day, one day after the other. An
// unknown plan counts as not armed.
bool EventPlanManage::isScheduleActive(int planId, int minuteOfDay) const
{
    const EventPlanDBInfo *found = nullptr;
    for (const EventPlanDBInfo &plan : m_plans) {
        if (plan.ID == planId)
            found = &plan;
    }
    if (!found)
        return false;
    const int quarter = minuteOfDay / 15;
    const int day = CoreClock::todayOfWeek();
    // Days count from 1. On day 3 at minute 500 the quarter is 500 / 15 = 33, and the cell is 2 *
    // 96 + 33 = 225.
    const int index = (day - 1) * 96 + quarter;
    // The range test stands before the array access on purpose: minute 1440 would give quarter 96,
    // which is the first cell of the next day.
    return quarter >= 0 && quarter < 96 && found->Time[index] == EventPlanDBInfo::kArmed;
}

// Gives one window a single source. The window number is also the index into plan->windows, so the
// caller must keep it below kMaxWindows.
void EventPlanManage::fillPollingWindow(DecoderPollingPlan *plan, int window, int channelKey, int dwell,
                                        int after)
{
    int deviceId = 0, way = 0, kind = 0;
    splitChannelKey(channelKey, deviceId, way, kind);
    DeviceDBInfo device;
    getDevice(deviceId, &device);
    DecoderWndBindInfo &bind = plan->windows[window];
    bind.nWindowNo = window;
    bind.nSourceCount = 1;
    bind.nAfterSources = after;
    DecoderSourceEntry &source = bind.sources[0];
    // Channel keys count channels from 1, the polling plan from 0: way 3 becomes channel 2.
    source.nChannel = way - 1;
    source.nStreamType = 0;
    source.nDwellSecs = dwell;
    // The plan carries the address and login of the device the channel belongs to, not those of
    // the decoder that will show it.
    writeFieldText(source.szAddress, device.ip);
    source.nPort = device.port;
    writeFieldText(source.szUser, device.user);
    writeFieldText(source.szPassword, device.passwd);
}

void EventPlanManage::runSlaveLinkage(int planId)
{
    // Links are stored per channel but commands go out per decoder, so the plan's decoders are
    // collected first, each once. Channels linked to 5 and 7 and to 5 alone give 5, 7. A 0 is an
    // empty slot and is passed over.
    QList<int> slaveIds;
    for (const EPLinkSlaveDBInfo &link : qAsConst(m_slaveLinks)) {
        if (link.PID != planId)
            continue;
        for (int id : link.SlaveId) {
            if (id != 0 && !slaveIds.contains(id))
                slaveIds.append(id);
        }
    }
    CCommon *common = CCommon::existing();
    for (int slaveId : qAsConst(slaveIds)) {
        DeviceDBInfo slave;
        // Other models, and decoders that no longer exist, are passed over without ending the
        // linkage for the rest.
        if (!getDevice(slaveId, &slave) || !DeviceModels::isStandAloneDecoder(slave.devstyle))
            continue;
        QList<int> keys;
        for (const EPLinkSlaveDBInfo &link : qAsConst(m_slaveLinks)) {
            for (int id : link.SlaveId) {
                if (id == slaveId)
                    keys.append(link.ChannelId);
            }
        }
        DecoderPollingPlan *plan = newPollingPlan();
        if (!plan || !common) {
            // Without CCommon no command will take the plan over, so it has to be given back here.
            FreeKavoCredentialBlock(LM_DECODER_DECODE, 6, plan);
            continue;
        }
        // The plan has a fixed number of windows; channels beyond it are left out, which keeps
        // fillPollingWindow inside the array.
        const int windows = std::min(int(keys.size()), int(DecoderPollingPlan::kMaxWindows));
        plan->nWindowCount = windows;
        for (int k = 0; k < windows; ++k)
            fillPollingWindow(plan, k, keys.at(k), kSlaveDwellSecs, 1);
        // The split is set to exactly the number of windows filled, before polling starts in them.
        // The plan goes to the module with the second call and must not be touched afterwards.
        common->DecoderSetSplit(1, windows, slaveId, true);
        common->DecoderStartPolling(plan, slaveId);
    }
}

void EventPlanManage::runTvWallLinkage(int planId, int level)
{
    CCommon *common = CCommon::existing();
    for (const EPLinkTvDBInfo &link : qAsConst(m_tvLinks)) {
        if (link.PID != planId)
            continue;
        // Slots are filled from the front, so the first 0 ends the list. TvId and Time belong
        // together by index.
        for (int i = 0; i < EPLinkTvDBInfo::kSlots && link.TvId[i] != 0; ++i) {
            const int decoderId = link.TvId[i];
            DeviceDBInfo decoder;
            if (!getDevice(decoderId, &decoder))
                continue;
            // The two kinds of decoder take different paths: a wall master gets a task in the push
            // thread, which works with level and dwell time, while a stand-alone decoder is
            // commanded directly with a one-window plan.
            if (DeviceModels::isTvWallMaster(decoder.devstyle)) {
                // Remains 0 when there is no TV-wall manager to ask.
                int wall = 0;
                if (TvWallManage *walls = TvWallManage::existing())
                    walls->getTvWallIdOfDevice(decoderId, &wall);
                m_pushThread->addPlanTasks(level, wall, link.Time[i], {link.ChannelId});
            } else if (DeviceModels::isStandAloneDecoder(decoder.devstyle) && common) {
                DecoderPollingPlan *plan = newPollingPlan();
                if (!plan)
                    continue;
                plan->nWindowCount = 1;
                fillPollingWindow(plan, 0, link.ChannelId, kTvWallDwellSecs, 0);
                common->DecoderSetSplit(1, 1, decoderId, true);
                common->DecoderStartPolling(plan, decoderId);
            }
        }
    }
}

void EventPlanManage::clearLinkWindows()
{
    m_pushThread->clearOpenWindows();
}

void EventPlanManage::releaseLinkWindow(int decoderId, const QString &screenId, int windowId)
{
    // A release can arrive while no push thread exists; there are no tasks to forget then.
    if (m_pushThread)
        m_pushThread->clearTaskList(decoderId, screenId, windowId);
}

// Decoder answers are not looked at here: the push thread takes its own.
void EventPlanManage::onSlotReceiveNoticeFunc(void *notice)
{
    // The holder is the whole work: it keeps the notice for the length of the call, and nothing is
    // read from it.
    AddRefHolder<DEVICENOTICE> hold(static_cast<DEVICENOTICE *>(notice));
}
