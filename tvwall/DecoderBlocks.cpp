/*
 * Copies video sources between the structs that hold them, edits source lists and screen layouts
 * in place, and builds split layouts and polling plans. Functions that fill a whole result zero it
 * first, so unused slots and the tails of text fields hold no leftovers. Counts that arrive inside
 * a block are clamped to the array size before they bound a loop. No state is kept between calls;
 * only allocate and wipeAndFree deal with heap blocks.
 */
#include "DecoderBlocks.h"

#include "ChannelBindDBInfo.h"
#include "DecoderPollingPlan.h"
#include "DeviceDBInfo.h"
#include "Kavo_Proto_t.h"

#include <QTextCodec>

#include <cstring>
#include <limits>
#include <string.h>

namespace {

constexpr int kHandDwellSecs = 20;

// Reads at most srcSize bytes, so src may fill its field without a terminator, and writes at most
// N - 1, so dst ends in a zero. Copying "abcdef" into a char[4] leaves "abc". The memset also
// removes the rest of a longer old text, and src must not overlap dst.
template <size_t N>
void copyText(char (&dst)[N], const char *src, size_t srcSize)
{
    std::memset(dst, 0, N);
    const size_t len = qstrnlen(src, uint(srcSize));
    std::memcpy(dst, src, qMin(len, N - 1));
}

template <size_t N>
void writeText(char (&dst)[N], const QByteArray &text)
{
    std::memset(dst, 0, N);
    std::memcpy(dst, text.constData(), qMin(size_t(text.size()), N - 1));
}

} // namespace

void *DecoderBlocks::allocate(size_t bytes)
{
    return AllocKavoBlock(bytes);
}

// Null is accepted, so a failed newBlock can be passed straight in. explicit_bzero is used because
// the compiler may drop a plain memset on memory about to be freed. bytes must be the full block
// size; the template passes sizeof(T), so T has to be the type the block was made for.
void DecoderBlocks::wipeAndFree(void *block, size_t bytes)
{
    if (!block)
        return;
    explicit_bzero(block, bytes);
    FreeKavoBlock(block);
}

void DecoderBlocks::entryToRecord(const DecoderSourceEntry &entry, DecoderSourceRecord &record,
                                  bool keepStream)
{
    record.nProtocol = entry.nProtocol;
    copyText(record.szAddress, entry.szAddress, sizeof entry.szAddress);
    record.nPort = entry.nPort;
    copyText(record.szUser, entry.szUser, sizeof entry.szUser);
    copyText(record.szPassword, entry.szPassword, sizeof entry.szPassword);
    record.nChannel = entry.nChannel;
    record.nStreamType = keepStream ? entry.nStreamType : 0;
    record.nDwellSecs = entry.nDwellSecs;
}

void DecoderBlocks::recordToEntry(const DecoderSourceRecord &record, DecoderSourceEntry &entry)
{
    // entryToRecord drops this field, so it is set here rather than left with whatever entry held.
    entry.reserved0 = 0;
    entry.nChannel = record.nChannel;
    entry.nStreamType = record.nStreamType;
    entry.nDwellSecs = record.nDwellSecs;
    entry.nProtocol = record.nProtocol;
    copyText(entry.szAddress, record.szAddress, sizeof record.szAddress);
    entry.nPort = record.nPort;
    copyText(entry.szUser, record.szUser, sizeof record.szUser);
    copyText(entry.szPassword, record.szPassword, sizeof record.szPassword);
}

int DecoderBlocks::boundedCount(const DecoderWndBindInfo &bind)
{
    return qBound(0, int(bind.nSourceCount), int(DecoderWndBindInfo::kMaxSources));
}

int DecoderBlocks::boundedCount(const DecoderScreenLayout &layout)
{
    return qBound(0, int(layout.nWindowCount), int(DecoderScreenLayout::kMaxWindows));
}

void DecoderBlocks::bindToWindowSources(const DecoderWndBindInfo &bind, DecoderWindowSources &out,
                                        bool keepStream)
{
    std::memset(static_cast<void *>(&out), 0, sizeof out);
    const int count = boundedCount(bind);
    out.nCount = count;
    for (int i = 0; i < count; ++i)
        entryToRecord(bind.sources[i], out.sources[i], keepStream);
}

// Id 0 gives 1 and -1 gives 0. The largest int is refused because adding one would overflow.
int DecoderBlocks::windowNumberOf(int windowId)
{
    return windowId >= 0 && windowId < std::numeric_limits<int>::max() ? windowId + 1 : 0;
}

void DecoderBlocks::sourceToBind(const DecoderWindowRecord &window, int source, DecoderWndBindInfo &out)
{
    std::memset(static_cast<void *>(&out), 0, sizeof out);
    out.nWindowNo = windowNumberOf(window.nWindowId);
    out.nSourceCount = 1;
    recordToEntry(window.sources.sources[source], out.sources[0]);
}

bool DecoderBlocks::addSource(DecoderWndBindInfo &list, const DecoderWndBindInfo &one)
{
    return one.nSourceCount > 0 && addEntry(list, one.nWindowNo, one.sources[0]) >= 0;
}

// Wipes the larger of usedSlots and the list's count, at most kMaxSources: with usedSlots 5 and a
// count of 3, five slots are cleared. A usedSlots that is too small would leave earlier sources
// behind.
void DecoderBlocks::clearBind(DecoderWndBindInfo &list, int usedSlots)
{
    const int used = qBound(0, qMax(usedSlots, boundedCount(list)), int(DecoderWndBindInfo::kMaxSources));
    list.nWindowNo = 0;
    list.nSourceCount = 0;
    explicit_bzero(list.sources, size_t(used) * sizeof(DecoderSourceEntry));
    list.nAfterSources = 0;
    explicit_bzero(list.reserved, sizeof list.reserved);
}

int DecoderBlocks::addEntry(DecoderWndBindInfo &list, int windowNo, const DecoderSourceEntry &src)
{
    const size_t addressLen = qstrnlen(src.szAddress, sizeof src.szAddress);
    // All slots are searched, not just the first nSourceCount, because a free slot is recognised
    // by its content and may lie between used ones. Addresses are compared up to their terminator,
    // so leftover bytes after it do not matter, and empty addresses never count as duplicates.
    for (const DecoderSourceEntry &e : list.sources) {
        if (e.nPort == src.nPort && e.nChannel == src.nChannel
            && qstrnlen(e.szAddress, sizeof e.szAddress) == addressLen
            && std::memcmp(e.szAddress, src.szAddress, addressLen) == 0 && addressLen > 0)
            return -1;
    }
    if (list.nSourceCount >= DecoderWndBindInfo::kMaxSources)
        return -1;
    DecoderSourceEntry *slot = nullptr;
    for (DecoderSourceEntry &e : list.sources) {
        if (e.szAddress[0] == '\0' || e.nPort <= 0) {
            slot = &e;
            break;
        }
    }
    if (!slot)
        return -1;
    // Written only after every check has passed, so a refused source leaves the list unchanged.
    list.nWindowNo = windowNo;
    slot->nChannel = src.nChannel;
    slot->reserved0 = src.reserved0;
    slot->nDwellSecs = src.nDwellSecs;
    slot->nStreamType = src.nStreamType;
    slot->nProtocol = src.nProtocol;
    copyText(slot->szAddress, src.szAddress, sizeof src.szAddress);
    slot->nPort = src.nPort;
    copyText(slot->szUser, src.szUser, sizeof src.szUser);
    copyText(slot->szPassword, src.szPassword, sizeof src.szPassword);
    ++list.nSourceCount;
    return int(slot - list.sources);
}

bool DecoderBlocks::appendWindow(DecoderScreenLayout &layout, int windowId, bool freeWindow,
                                 const DecoderRect *rect)
{
    const int count = boundedCount(layout);
    if (count >= DecoderScreenLayout::kMaxWindows)
        return false;
    DecoderWindowRecord &w = layout.windows[count];
    std::memset(static_cast<void *>(&w), 0, sizeof w);
    w.nWindowId = windowId;
    w.nFreeMark = freeWindow ? 1 : 0;
    if (rect) {
        w.left = rect->left;
        w.top = rect->top;
        w.right = rect->right;
        w.bottom = rect->bottom;
    }
    layout.nWindowCount = count + 1;
    return true;
}

bool DecoderBlocks::removeWindow(DecoderScreenLayout &layout, int windowId)
{
    const int count = boundedCount(layout);
    for (int i = 0; i < count; ++i) {
        if (layout.windows[i].nWindowId != windowId)
            continue;
        // Closes the gap so windows stay compact; the ranges may overlap, hence memmove. With 4
        // windows and i = 1, two records move down, index 3 is wiped because it still holds a copy
        // with passwords, and the count becomes 3.
        std::memmove(static_cast<void *>(&layout.windows[i]), &layout.windows[i + 1],
                     size_t(count - i - 1) * sizeof(DecoderWindowRecord));
        explicit_bzero(&layout.windows[count - 1], sizeof(DecoderWindowRecord));
        layout.nWindowCount = count - 1;
        return true;
    }
    return false;
}

// out is zeroed before old is read, so they must be different objects. Without a positive row and
// column count the result is an empty layout.
void DecoderBlocks::splitLayout(const DecoderScreenLayout &old, int rows, int cols, const DecoderRect &area,
                                DecoderScreenLayout &out)
{
    std::memset(static_cast<void *>(&out), 0, sizeof out);
    if (rows <= 0 || cols <= 0)
        return;
    // Integer division drops the remainder: 0 to 1000 in 3 columns gives width 333, and the last
    // window ends at 999. Neighbours share an edge value.
    const qint64 width = (qint64(area.right) - area.left) / cols;
    const qint64 height = (qint64(area.bottom) - area.top) / rows;
    const int windows = qMin(rows * cols, int(DecoderScreenLayout::kMaxWindows));
    const int oldCount = boundedCount(old);
    for (int k = 0; k < windows; ++k) {
        const int r = k / cols;
        const int c = k % cols;
        DecoderWindowRecord &w = out.windows[k];
        w.nWindowId = k;
        w.left = int(area.left + c * width);
        w.top = int(area.top + r * height);
        w.right = int(area.left + (c + 1) * width);
        w.bottom = int(area.top + (r + 1) * height);
        for (int i = 0; i < oldCount; ++i) {
            if (old.windows[i].nWindowId == k) {
                std::memcpy(static_cast<void *>(&w.sources), &old.windows[i].sources, sizeof w.sources);
                break;
            }
        }
    }
    // Free windows follow the grid, copied whole with id and rectangle, until the layout is full.
    int count = windows;
    for (int i = 0; i < oldCount && count < DecoderScreenLayout::kMaxWindows; ++i) {
        if (old.windows[i].nWindowId >= DecoderWindowRecord::kFirstFreeWindowId)
            std::memcpy(static_cast<void *>(&out.windows[count++]), &old.windows[i], sizeof(DecoderWindowRecord));
    }
    out.nWindowCount = count;
}

void DecoderBlocks::pollingPlanOf(const QList<ChannelBindDBInfo> &binds, int wndNum, const DeviceLookup &device,
                                  DecoderPollingPlan &out)
{
    std::memset(static_cast<void *>(&out), 0, sizeof out);
    out.nWindowCount = qBound(0, wndNum, int(DecoderPollingPlan::kMaxWindows));
    for (const ChannelBindDBInfo &bind : binds) {
        if (bind.wndIndex < 1 || bind.wndIndex > DecoderPollingPlan::kMaxWindows)
            continue;
        DecoderWndBindInfo &window = out.windows[bind.wndIndex - 1];
        DeviceDBInfo source;
        // A skipped binding takes no slot, so the next accepted one follows without a gap. The
        // full-window test comes first and saves the device lookup.
        if (window.nSourceCount >= DecoderWndBindInfo::kMaxSources || !device(bind.deviceId, source))
            continue;
        window.nWindowNo = bind.wndIndex - 1;
        window.nAfterSources = 0;
        // Bindings keep 1-based way numbers, whichever page stored them.
        DecoderSourceEntry &entry = window.sources[window.nSourceCount++];
        entry = sourceOf(source, bind.waynum - 1, 0);
        entry.nDwellSecs = bind.playTime;
    }
    for (int w = 0; w < out.nWindowCount; ++w) {
        if (out.windows[w].nWindowNo == 0)
            out.windows[w].nWindowNo = w;
    }
}

void DecoderBlocks::windowToBind(const DecoderWindowRecord &window, DecoderWndBindInfo &out)
{
    std::memset(static_cast<void *>(&out), 0, sizeof out);
    // Takes the id as it is, whereas sourceToBind adds one.
    out.nWindowNo = window.nWindowId;
    const int count = qBound(0, int(window.sources.nCount), int(DecoderWndBindInfo::kMaxSources));
    for (int i = 0; i < count; ++i)
        recordToEntry(window.sources.sources[i], out.sources[i]);
    out.nSourceCount = count;
}

DecoderRect DecoderBlocks::pixelToDecoder(const QRect &pixels, const QSize &size, const DecoderRect &area)
{
    const int w = qMax(1, size.width());
    const int h = qMax(1, size.height());
    // Both edges are inclusive, hence + 1. With area 0 to 1919 and a 960 pixel widget, pixel 480
    // maps to 480 * 1920 / 960 = 960. Multiplying first keeps precision, and qint64 keeps the
    // product from overflowing.
    const qint64 spanX = qint64(area.right) - area.left + 1;
    const qint64 spanY = qint64(area.bottom) - area.top + 1;
    auto x = [&](int px) { return int(qint64(px) * spanX / w + area.left); };
    auto y = [&](int py) { return int(qint64(py) * spanY / h + area.top); };
    return {x(pixels.left()), y(pixels.top()), x(pixels.right()), y(pixels.bottom())};
}

// Rounds down like pixelToDecoder, so a round trip can lose a pixel: at width 1000 over area 0 to
// 1499, pixel 1 becomes 1 and comes back as 0.
QRect DecoderBlocks::decoderToPixel(const DecoderRect &rect, const QSize &size, const DecoderRect &area)
{
    const qint64 spanX = qMax<qint64>(1, qint64(area.right) - area.left + 1);
    const qint64 spanY = qMax<qint64>(1, qint64(area.bottom) - area.top + 1);
    auto x = [&](int dx) { return int(size.width() * (qint64(dx) - area.left) / spanX); };
    auto y = [&](int dy) { return int(size.height() * (qint64(dy) - area.top) / spanY); };
    return QRect(QPoint(x(rect.left), y(rect.top)), QPoint(x(rect.right), y(rect.bottom)));
}

int DecoderBlocks::protocolForGroupDrop(int manufactory)
{
    return manufactory == 2 ? 1 : manufactory == 6 ? 2 : 0;
}

// Stricter than a group drop: code 2 and unknown codes are refused with -1, which dropChannel
// turns into a message.
int DecoderBlocks::protocolForSingle(int manufactory)
{
    return manufactory == 1 ? 0 : manufactory == 6 ? 2 : -1;
}

DecoderSourceEntry DecoderBlocks::sourceOf(const DeviceDBInfo &device, int channel, int protocol)
{
    DecoderSourceEntry e;
    std::memset(static_cast<void *>(&e), 0, sizeof e);
    e.nChannel = channel;
    e.nStreamType = 0;
    e.nDwellSecs = kHandDwellSecs;
    e.nProtocol = protocol;
    // The address goes through the locale's codec, user and password through Latin-1; writeText
    // clips each to its field.
    writeText(e.szAddress, QTextCodec::codecForLocale()->fromUnicode(device.ip));
    e.nPort = device.port;
    writeText(e.szUser, device.user.toLatin1());
    writeText(e.szPassword, device.passwd.toLatin1());
    return e;
}
