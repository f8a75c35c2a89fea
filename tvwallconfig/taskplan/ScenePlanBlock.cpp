/*
 * Compiles the tasks of a virtual screen into one contiguous block of plan entries. A task's entry
 * holds its start and stop as seconds into the week, and its layouts, where fillWindows places the
 * windows before fillSources attaches channels to them. One more entry at the end carries the
 * current layout as the default. The block holds device passwords, so whoever receives it releases
 * it through wipeAndFree with the count compile returned.
 */
#include "ScenePlanBlock.h"

#include "KavoOwnership.h"
#include "Kavo_Proto_t.h"
#include "ScenePlanSources.h"
#include "StoreText.h"

#include <QTime>

#include <cstring>

namespace {

constexpr int kLayoutKind = 20;
constexpr int kDaySecs = 86400;

void writeInt64(uint8_t (&field)[8], int64_t value)
{
    // The field is a byte array, so copying avoids any alignment demand; the byte order is the
    // machine's own.
    std::memcpy(field, &value, sizeof value);
}

// The side of the grid of an ordinary plan view's window count.
int gridSide(int windows)
{
    // Six and eight windows get sides 3 and 4 because fillWindows merges cells for them: 9 cells
    // with a 2 x 2 block merged leave 1 + 5 = 6 windows, and 16 cells with a 3 x 3 block merged
    // leave 1 + 7 = 8.
    switch (windows) {
    case 4: return 2;
    case 6: return 3;
    case 8: return 4;
    case 9: return 3;
    case 16: return 4;
    case 25: return 5;
    case 36: return 6;
    case 49: return 7;
    case 64: return 8;
    default: return 1;
    }
}

int protocolOf(int manufactory)
{
    if (manufactory == 2)
        return 1;
    if (manufactory == 6)
        return 2;
    return 0;
}

template <int N>
void putText(char (&field)[N], const QString &text)
{
    std::memset(field, 0, N);
    writeFieldText(field, text);
}

} // namespace

int64_t ScenePlanBlock::readInt64(const uint8_t (&field)[8])
{
    int64_t value = 0;
    std::memcpy(&value, field, sizeof value);
    return value;
}

int64_t ScenePlanBlock::weekSeconds(int week, const QString &time)
{
    const QTime t = QTime::fromString(time, QStringLiteral("hh:mm:ss"));
    // A time that does not parse counts as midnight.
    const int64_t secs = t.isValid() ? t.msecsSinceStartOfDay() / 1000 : 0;
    // Day 7 and above count as day 0. Day 1 at 08:30:00 gives 30600 + 86400 = 117000.
    const int day = week < 7 ? week : 0;
    return secs + int64_t(day) * kDaySecs;
}

void ScenePlanBlock::fillWindows(DecoderScreenLayout &layout, int left, int top, int right, int bottom, int rows,
                                 int cols, int split)
{
    layout.nKind = kLayoutKind;
    if (rows < 1 || cols < 1)
        return;
    // Sizes are cut to whole units and the remainder stays unused at the right and bottom: a width
    // of 1000 in 3 columns gives 333, and the last window ends at 999.
    const int w = int(double(right - left) / cols);
    const int h = int(double(bottom - top) / rows);
    const bool merged = split == 6 || split == 8;
    for (int j = 0; j < rows; ++j) {
        for (int k = 0; k < cols; ++k) {
            // nWindowCount is both the next index and the running total, so the layout must arrive
            // with it at zero. Cells beyond the array's capacity are dropped.
            if (layout.nWindowCount >= DecoderScreenLayout::kMaxWindows)
                return;
            DecoderWindowRecord &window = layout.windows[layout.nWindowCount];
            // Cells outside the last row and column form one large window, written at the first
            // cell; the rest of them are skipped without using up an index. In a 3 x 3 grid the
            // large window is 0, the right column's upper cells are 1 and 2, and the bottom row is
            // 3 to 5.
            if (merged && k < cols - 1 && j < rows - 1) {
                if (j != 0 || k != 0)
                    continue;
                window.left = left;
                window.top = top;
                window.right = left + (cols - 1) * w;
                window.bottom = top + (rows - 1) * h;
            } else {
                window.left = left + k * w;
                window.top = top + j * h;
                window.right = left + (k + 1) * w;
                window.bottom = top + (j + 1) * h;
            }
            window.nWindowId = layout.nWindowCount;
            window.reserved4 = 0;
            ++layout.nWindowCount;
        }
    }
}

void ScenePlanBlock::fillSources(DecoderScreenLayout &layout, int split, const QList<ChannelBindDBInfo> &binds,
                                 bool keepWay, const QHash<int, DeviceDBInfo> &devices)
{
    // Bindings number windows from 1 and the array from 0, so wndIndex 3 fills windows[2].
    for (int v = 1; v <= split && v <= DecoderScreenLayout::kMaxWindows; ++v) {
        DecoderWindowSources &sources = layout.windows[v - 1].sources;
        for (const ChannelBindDBInfo &bind : binds) {
            // Once a window's list is full, later bindings for it are dropped, so the order of
            // binds decides which remain.
            if (bind.wndIndex != v || sources.nCount < 0 || sources.nCount >= DecoderWindowSources::kRecords)
                continue;
            const DeviceDBInfo device = devices.value(bind.deviceId);
            DecoderSourceRecord &source = sources.sources[sources.nCount++];
            source.nProtocol = protocolOf(device.manufactory);
            putText(source.szAddress, device.ip);
            source.nPort = device.port;
            putText(source.szUser, device.user);
            putText(source.szPassword, device.passwd);
            // With keepWay the channel number goes in unchanged; without it, waynum 1 becomes
            // channel 0.
            source.nChannel = keepWay ? bind.waynum : bind.waynum - 1;
            source.nStreamType = 0;
            source.nDwellSecs = bind.playTime;
        }
    }
}

DecoderScenePlanEntry *ScenePlanBlock::compile(const TvWallDBInfo &wall, const QString &screenId,
                                               const DecoderScreenLayout &current, int *count)
{
    *count = 0;
    Sources sources;
    if (!ScenePlanSources::read(wall, screenId, &sources))
        return nullptr;
    return compile(sources, current, count);
}

DecoderScenePlanEntry *ScenePlanBlock::compile(const Sources &sources, const DecoderScreenLayout &current, int *count)
{
    *count = 0;
    // Tasks after the first kMaxTasks are left out.
    const QList<Task> tasks = sources.tasks.mid(0, kMaxTasks);
    if (tasks.isEmpty())
        return nullptr;

    // Three tasks give four entries: 0 to 2 for the tasks and 3 for the default.
    const int entries = tasks.size() + 1;
    auto *block = static_cast<DecoderScenePlanEntry *>(
        AllocKavoBlock(size_t(entries) * sizeof(DecoderScenePlanEntry)));
    if (!block)
        return nullptr;
    const VirtualScreenDBInfo &screen = sources.screen;
    for (int i = 0; i < tasks.size(); ++i) {
        const Task &task = tasks.at(i);
        DecoderScenePlanEntry &entry = block[i];
        entry.nKind = DecoderScenePlanEntry::kTaskEntry;
        writeInt64(entry.start, weekSeconds(task.week, task.start));
        writeInt64(entry.stop, weekSeconds(task.week, task.stop));
        const View view = sources.views.value(task.view);
        const PlanViewDBInfo &pv = view.record;
        // A positive tvSN gives one layout per placement, with that placement's own rows and
        // columns; otherwise a single square grid follows from the window count. Either way a
        // layout spans the whole screen rectangle.
        if (pv.tvSN > 0) {
            for (const PlanViewScreenDBInfo &placed : view.placements) {
                if (entry.nLayoutCount >= DecoderScenePlanEntry::kMaxLayouts)
                    break;
                DecoderScreenLayout &layout = entry.layouts[entry.nLayoutCount++];
                fillWindows(layout, screen.left, screen.top, screen.right, screen.bottom, placed.row, placed.col,
                            placed.wndNum);
                fillSources(layout, placed.wndNum, view.binds, true, sources.devices);
            }
        } else {
            const int side = gridSide(pv.wndNum);
            DecoderScreenLayout &layout = entry.layouts[0];
            entry.nLayoutCount = 1;
            fillWindows(layout, screen.left, screen.top, screen.right, screen.bottom, side, side, pv.wndNum);
            fillSources(layout, pv.wndNum, view.binds, false, sources.devices);
        }
    }
    DecoderScenePlanEntry &last = block[tasks.size()];
    last.nKind = DecoderScenePlanEntry::kDefaultEntry;
    last.nLayoutCount = 1;
    std::memcpy(&last.layouts[0], &current, sizeof current);
    *count = entries;
    return block;
}

void ScenePlanBlock::wipeAndFree(void *block, int count)
{
    if (!block)
        return;
    // The wipe has to come before the free, while the memory is still owned. A count below 1 still
    // wipes one entry, and a count above the allocated entries would write past the block.
    WipeKavoBlock(block, size_t(qMax(count, 1)) * sizeof(DecoderScenePlanEntry));
    FreeKavoBlock(block);
}
