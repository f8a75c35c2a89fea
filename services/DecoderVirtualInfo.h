#pragma once

#include "DecoderBlockReader.h"

#include <QRect>
#include <QString>

// Reads the decoder's virtual-screen answer in place: the virtual screens it
// holds and the outputs each one is made of. Counts are bounded by the room
// of the block; rectangles are in the wall's 1/8192 units.
class DecoderVirtualInfo : private DecoderBlockReader
{
public:
    static constexpr int kSize = 544772;
    static constexpr int kCountAt = 256;
    static constexpr int kScreensAt = 260;
    static constexpr int kScreenSize = 17016;
    static constexpr int kMaxScreens = 32;
    static constexpr int kMembersAt = 504;
    static constexpr int kMemberSize = 128;
    static constexpr int kMaxMembers = 129;

    struct Area
    {
        int left = 0, top = 0, right = 0, bottom = 0;
    };

    explicit DecoderVirtualInfo(const char *block) : DecoderBlockReader(block) {}

    int count() const { return bounded(readInt(kCountAt), kMaxScreens); }
    QString screenId(int i) const { return text(screen(i), 176); }
    Area screenArea(int i) const { return area(screen(i) + 176); }
    int memberCount(int i) const { return bounded(readInt(screen(i) + 500), kMaxMembers); }
    QString memberId(int i, int m) const { return text(member(i, m), 48); }
    Area memberArea(int i, int m) const { return area(member(i, m) + 48); }
    // The index of the screen whose ID text is id, -1 when none.
    int indexOf(const QString &id) const
    {
        for (int i = 0; i < count(); ++i) {
            if (screenId(i) == id)
                return i;
        }
        return -1;
    }

private:
    static int screen(int i) { return kScreensAt + i * kScreenSize; }
    static int member(int i, int m) { return screen(i) + kMembersAt + m * kMemberSize; }
    Area area(int offset) const
    {
        return {readInt(offset), readInt(offset + 4), readInt(offset + 8), readInt(offset + 12)};
    }
};
