#include "EventTexts.h"

#include "CDevManager.h"
#include "ChannelDBInfo.h"
#include "DeviceDBInfo.h"

#include <QCoreApplication>
#include <QHash>

namespace {

QString planText(const char *source)
{
    return QCoreApplication::translate("EventPlanManage", source);
}

struct TypeName
{
    int code;
    const char *name;
};

const TypeName kTypeNames[] = {
    {0, QT_TRANSLATE_NOOP("EventPlanManage", "N/A")},
    {1, QT_TRANSLATE_NOOP("EventPlanManage", "General")},
    {2, QT_TRANSLATE_NOOP("EventPlanManage", "Video Loss")},
    {3, QT_TRANSLATE_NOOP("EventPlanManage", "Motion Detect")},
    {4, QT_TRANSLATE_NOOP("EventPlanManage", "Video Block")},
    {5, QT_TRANSLATE_NOOP("EventPlanManage", "Out Alarm")},
    {20, QT_TRANSLATE_NOOP("EventPlanManage", "Disk Full")},
    {21, QT_TRANSLATE_NOOP("EventPlanManage", "Disk Error")},
    {22, QT_TRANSLATE_NOOP("EventPlanManage", "Device Offline")},
    {50, QT_TRANSLATE_NOOP("EventPlanManage", "ATM detect")},
    {51, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Paste")},
    {52, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Face")},
    {53, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Except Face")},
    {54, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Enter")},
    {55, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Leave")},
    {56, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Long Time")},
    {57, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Except Keyboard")},
    {58, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Except Card Region")},
    {59, QT_TRANSLATE_NOOP("EventPlanManage", "ATM Except Shield")},
    {60, QT_TRANSLATE_NOOP("EventPlanManage", "Multiple Facial")},
    {61, QT_TRANSLATE_NOOP("EventPlanManage", "Fake Keyboard")},
    {62, QT_TRANSLATE_NOOP("EventPlanManage", "Fake Cardreader")},
    {63, QT_TRANSLATE_NOOP("EventPlanManage", "Phone Fraud")},
    {75, QT_TRANSLATE_NOOP("EventPlanManage", "Mako detect")},
    {76, QT_TRANSLATE_NOOP("EventPlanManage", "Smash")},
    {77, QT_TRANSLATE_NOOP("EventPlanManage", "Mako Lie Down")},
    {78, QT_TRANSLATE_NOOP("EventPlanManage", "Mako Baggage")},
    {79, QT_TRANSLATE_NOOP("EventPlanManage", "Mako Gathering")},
    {80, QT_TRANSLATE_NOOP("EventPlanManage", "Mako Fighting")},
    {81, QT_TRANSLATE_NOOP("EventPlanManage", "Mako Hijacking")},
    {82, QT_TRANSLATE_NOOP("EventPlanManage", "Forceful Push")},
    {83, QT_TRANSLATE_NOOP("EventPlanManage", "Flame Detection")},
    {100, QT_TRANSLATE_NOOP("EventPlanManage", "QRM detect")},
    {101, QT_TRANSLATE_NOOP("EventPlanManage", "QRM Trail")},
    {102, QT_TRANSLATE_NOOP("EventPlanManage", "QRM Baggage")},
    {103, QT_TRANSLATE_NOOP("EventPlanManage", "QRM Lingering")},
    {104, QT_TRANSLATE_NOOP("EventPlanManage", "QRM LieDown")},
    {105, QT_TRANSLATE_NOOP("EventPlanManage", "QRM Gathering")},
    {106, QT_TRANSLATE_NOOP("EventPlanManage", "QRM Active Invalid")},
    {107, QT_TRANSLATE_NOOP("EventPlanManage", "QRM SUSTRAILING")},
    {108, QT_TRANSLATE_NOOP("EventPlanManage", "QRM HIJACK")},
    {109, QT_TRANSLATE_NOOP("EventPlanManage", "QRM Human Number")},
    {110, QT_TRANSLATE_NOOP("EventPlanManage", "QRM FIGHT")},
    {150, QT_TRANSLATE_NOOP("EventPlanManage", "Human Face")},
    {151, QT_TRANSLATE_NOOP("EventPlanManage", "Face Unknown")},
    {152, QT_TRANSLATE_NOOP("EventPlanManage", "Except Face")},
    {153, QT_TRANSLATE_NOOP("EventPlanManage", "Face Known")},
    {155, QT_TRANSLATE_NOOP("EventPlanManage", "Face Unknown")},
    {180, QT_TRANSLATE_NOOP("EventPlanManage", "LVT detect")},
    {181, QT_TRANSLATE_NOOP("EventPlanManage", "LVT Cross Line")},
    {182, QT_TRANSLATE_NOOP("EventPlanManage", "LVT Cross Twoline")},
    {183, QT_TRANSLATE_NOOP("EventPlanManage", "LVT Enter Area")},
    {184, QT_TRANSLATE_NOOP("EventPlanManage", "LVT_WANDER")},
    {185, QT_TRANSLATE_NOOP("EventPlanManage", "LVT Object Move")},
    {186, QT_TRANSLATE_NOOP("EventPlanManage", "LVT LEGACY")},
    {187, QT_TRANSLATE_NOOP("EventPlanManage", "LVT DENSITY")},
    {188, QT_TRANSLATE_NOOP("EventPlanManage", "LVT TRAFFIC")},
    {189, QT_TRANSLATE_NOOP("EventPlanManage", "LVT RETROGRADE")},
    {190, QT_TRANSLATE_NOOP("EventPlanManage", "LVT STANDINGPUNISH")},
    {191, QT_TRANSLATE_NOOP("EventPlanManage", "LVT DRESSCODE")},
    {200, QT_TRANSLATE_NOOP("EventPlanManage", "VQD detect")},
    {201, QT_TRANSLATE_NOOP("EventPlanManage", "VQD BLUR")},
    {202, QT_TRANSLATE_NOOP("EventPlanManage", "VQD COLOR")},
    {203, QT_TRANSLATE_NOOP("EventPlanManage", "VQD COVER")},
    {204, QT_TRANSLATE_NOOP("EventPlanManage", "VQD SHIFT")},
    {205, QT_TRANSLATE_NOOP("EventPlanManage", "VQD LOSS")},
};

const char *sourceName(int type)
{
    static const QHash<int, const char *> names = [] {
        QHash<int, const char *> map;
        for (const TypeName &entry : kTypeNames)
            map.insert(entry.code, entry.name);
        return map;
    }();
    return names.value(type, "N/A");
}

} // namespace

QString EventTexts::alarmTypeName(int type)
{
    return planText(sourceName(type));
}

QString EventTexts::channelName(int deviceId, int channel, int type)
{
    QString name;
    CDevManager *devices = CDevManager::instance();
    if (type >= 20 && type <= 22) {
        DeviceDBInfo device;
        if (devices->GetDevice(deviceId, &device))
            name = device.name;
    } else {
        ChannelDBInfo info;
        if (devices->GetChannel(deviceId, channel, type == 5 ? 2 : 1, &info))
            name = info.name;
    }
    if (name.isEmpty())
        return planText(QT_TRANSLATE_NOOP("EventPlanManage", "channel not exists!"));
    return name;
}
