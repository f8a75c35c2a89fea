#pragma once

#include "ChannelBindDBInfo.h"
#include "DecoderScreenLayout.h"
#include "DeviceDBInfo.h"
#include "PlanViewDBInfo.h"
#include "PlanViewScreenDBInfo.h"
#include "VirtualScreenDBInfo.h"

#include <QHash>
#include <QList>
#include <QString>

#include <cstddef>
#include <cstdint>

struct TvWallDBInfo;

// One entry of a decoder scene plan (15270552 bytes): a span of seconds of
// the week and the layouts of the virtual screen for it.
struct DecoderScenePlanEntry
{
    static constexpr int kMaxLayouts = 8;
    static constexpr int32_t kTaskEntry = 2;
    static constexpr int32_t kDefaultEntry = 0;

    int32_t nKind;                              // 0
    uint8_t start[8];                           // 4  int64, little-endian
    uint8_t stop[8];                            // 12 int64, little-endian
    int32_t nLayoutCount;                       // 20
    DecoderScreenLayout layouts[kMaxLayouts];   // 24
    uint8_t reserved[64];                       // 15270488
};

static_assert(offsetof(DecoderScenePlanEntry, start) == 4, "layout");
static_assert(offsetof(DecoderScenePlanEntry, stop) == 12, "layout");
static_assert(offsetof(DecoderScenePlanEntry, nLayoutCount) == 20, "layout");
static_assert(offsetof(DecoderScenePlanEntry, layouts) == 24, "layout");
static_assert(offsetof(DecoderScenePlanEntry, reserved) == 15270488, "layout");
static_assert(sizeof(DecoderScenePlanEntry) == 15270552, "layout");

// Compiles the stored weekly tasks of one virtual screen into the scene plan
// its master decoder runs by itself (command 1016). Holds device passwords:
// the block is wiped before it is freed.
class ScenePlanBlock
{
public:
    static constexpr int kMaxTasks = 28;

    // A span of a day of the week (0 Sunday) that runs a plan view.
    struct Task
    {
        int week = 0;
        int view = 0;
        QString start;
        QString stop;
    };
    // A plan view as a plan uses it: its record, the channels bound to its
    // windows and, for a view of a wall (tvSN > 0), where it is placed.
    struct View
    {
        PlanViewDBInfo record;
        QList<ChannelBindDBInfo> binds;
        QList<PlanViewScreenDBInfo> placements;
    };
    // Everything a plan is compiled from, read from the stores beforehand
    // (ScenePlanSources): the tasks in order, at most kMaxTasks, the virtual
    // screen, the views the tasks run and the devices their windows show.
    struct Sources
    {
        QList<Task> tasks;
        VirtualScreenDBInfo screen;
        QHash<int, View> views;
        QHash<int, DeviceDBInfo> devices;
    };

    // A new block of entry count entries (tasks, then the default entry
    // carrying current), or null, with count 0, when the screen has no task.
    // Reads the screen's sources, then compiles them.
    static DecoderScenePlanEntry *compile(const TvWallDBInfo &wall, const QString &screenId,
                                          const DecoderScreenLayout &current, int *count);
    // The same from sources read beforehand; reads nothing else. A view or
    // device the sources lack counts as an empty one.
    static DecoderScenePlanEntry *compile(const Sources &sources, const DecoderScreenLayout &current, int *count);
    static void wipeAndFree(void *block, int count);

    // Seconds of the week as the decoder counts them: Sunday is day 0,
    // Monday to Saturday days 1 to 6; a time that does not parse is 0.
    static int64_t weekSeconds(int week, const QString &time);
    // The windows of a rows x cols grid over the rectangle; split 6 and 8
    // merge the upper-left block into one window.
    static void fillWindows(DecoderScreenLayout &layout, int left, int top, int right, int bottom, int rows,
                            int cols, int split);
    // The bindings of windows 1 to split, in order, as their windows' sources
    // (the devices by id); the channel is the binding's way number, less one
    // unless keepWay.
    static void fillSources(DecoderScreenLayout &layout, int split, const QList<ChannelBindDBInfo> &binds,
                            bool keepWay, const QHash<int, DeviceDBInfo> &devices);
    static int64_t readInt64(const uint8_t (&field)[8]);
};
