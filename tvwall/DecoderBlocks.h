#pragma once

#include "DecoderRect.h"
#include "DecoderScreenLayout.h"
#include "DecoderWindowSources.h"
#include "DecoderWndBindInfo.h"

#include <QList>
#include <QRect>
#include <QSize>

#include <cstddef>
#include <functional>

struct ChannelBindDBInfo;
struct DecoderPollingPlan;
struct DeviceDBInfo;

// The decoder blocks' conversions and the few edits every holder of them
// makes. Pure functions: no I/O, no globals.
class DecoderBlocks
{
public:
    // A zero-filled block that may travel with a command (the core or the
    // module frees it with the command's rules).
    template <class T>
    static T *newBlock() { return static_cast<T *>(allocate(sizeof(T))); }
    // Wipes a block that may hold device passwords, then frees it.
    static void wipeAndFree(void *block, size_t bytes);
    template <class T>
    static void wipeAndFree(T *block) { wipeAndFree(block, sizeof(T)); }

    // Source conversions, field by field. keepStream false writes stream 0.
    static void entryToRecord(const DecoderSourceEntry &entry, DecoderSourceRecord &record,
                              bool keepStream);
    static void recordToEntry(const DecoderSourceRecord &record, DecoderSourceEntry &entry);
    // A window's source list as the sources of command 1014 (at most 16).
    static void bindToWindowSources(const DecoderWndBindInfo &bind, DecoderWindowSources &out,
                                    bool keepStream);
    // The window number of a decoder window id (id + 1); 0, which names no
    // window, for an id no window number can hold.
    static int windowNumberOf(int windowId);
    // A count-1 source list of one source of a layout window; its window
    // number is the window id + 1.
    static void sourceToBind(const DecoderWindowRecord &window, int source, DecoderWndBindInfo &out);

    // Adds the first source of one to list: nothing for a source already
    // bound (same address, port and channel) or a full list. True when added.
    static bool addSource(DecoderWndBindInfo &list, const DecoderWndBindInfo &one);
    // The same for one entry of window number windowNo; the slot it took,
    // -1 when nothing was added.
    static int addEntry(DecoderWndBindInfo &list, int windowNo, const DecoderSourceEntry &entry);
    // Zeroes a source list of which at most the first usedSlots sources were
    // ever written.
    static void clearBind(DecoderWndBindInfo &list, int usedSlots);
    static int boundedCount(const DecoderWndBindInfo &bind);

    // Layout editing: windows stay compact from index 0.
    static bool appendWindow(DecoderScreenLayout &layout, int windowId, bool freeWindow,
                             const DecoderRect *rect);
    static bool removeWindow(DecoderScreenLayout &layout, int windowId);
    // A rows x cols split of a TV-wall master's screen over area: windows
    // numbered 0 up row by row, each keeping the sources of the old window
    // of its number, then the old layout's free windows while there is room.
    static void splitLayout(const DecoderScreenLayout &old, int rows, int cols, const DecoderRect &area,
                            DecoderScreenLayout &out);
    static int boundedCount(const DecoderScreenLayout &layout);

    // Pixel rectangles are inclusive; area is the screen's rectangle in
    // decoder coordinates, size the widget's size in pixels.
    static DecoderRect pixelToDecoder(const QRect &pixels, const QSize &size, const DecoderRect &area);
    static QRect decoderToPixel(const DecoderRect &rect, const QSize &size, const DecoderRect &area);

    // The protocol of a source by its device's manufacturer code: for drops
    // of channels and groups (2 "DH" gives 1, 6 ONVIF gives 2, else 0), and
    // for a single channel played or dropped on a free window (1 gives 0, 6
    // gives 2, any other code is refused: -1).
    static int protocolForGroupDrop(int manufactory);
    static int protocolForSingle(int manufactory);
    // A source of that device's 0-based channel: main stream, 20 seconds.
    static DecoderSourceEntry sourceOf(const DeviceDBInfo &device, int channel, int protocol);

    // A plan view laid out as a stand-alone decoder's polling tour: wndNum
    // windows (at most 36), each with at most 16 sources of the plan view's
    // bindings to it, main stream, the binding's play time. device gives a
    // binding's device; a binding of a device it does not know is skipped.
    using DeviceLookup = std::function<bool(int deviceId, DeviceDBInfo &out)>;
    static void pollingPlanOf(const QList<ChannelBindDBInfo> &binds, int wndNum, const DeviceLookup &device,
                              DecoderPollingPlan &out);
    // A saved window of a scene as the source list to play it again: its
    // window number and at most 16 of its sources.
    static void windowToBind(const DecoderWindowRecord &window, DecoderWndBindInfo &out);

private:
    static void *allocate(size_t bytes);
};
