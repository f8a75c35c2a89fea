#pragma once

#include <cstddef>
#include <cstdint>

struct DeviceDBInfo;

// One linked channel as the logic module reads it from the sub-station
// channel block: the owning device's address and account, and the channel.
// Little-endian ints; texts zero-terminated and cut so that the NUL fits.
struct SlaveChannelEntry
{
    int32_t reserved0 = 0;
    char address[256] = {};     // local 8-bit code page
    int32_t port = 0;
    char user[64] = {};         // UTF-8
    char password[64] = {};     // UTF-8
    int32_t channel = 0;        // 0-based
    int32_t flag1 = 0;          // 1 in a filled entry
    int32_t flag2 = 0;
    int32_t flag3 = 0;          // 1 in a filled entry
    char reserved[32] = {};

    // Fills the entry from the device that owns the channel (way number
    // 1-based); a null device leaves texts and port empty.
    void fill(const DeviceDBInfo *device, int wayNum);
};

static_assert(offsetof(SlaveChannelEntry, address) == 4, "channel entry layout");
static_assert(offsetof(SlaveChannelEntry, port) == 260, "channel entry layout");
static_assert(offsetof(SlaveChannelEntry, user) == 264, "channel entry layout");
static_assert(offsetof(SlaveChannelEntry, password) == 328, "channel entry layout");
static_assert(offsetof(SlaveChannelEntry, channel) == 392, "channel entry layout");
static_assert(offsetof(SlaveChannelEntry, flag1) == 396, "channel entry layout");
static_assert(offsetof(SlaveChannelEntry, flag2) == 400, "channel entry layout");
static_assert(offsetof(SlaveChannelEntry, flag3) == 404, "channel entry layout");
static_assert(offsetof(SlaveChannelEntry, reserved) == 408, "channel entry layout");
static_assert(sizeof(SlaveChannelEntry) == 440, "channel entry size");

// The block handed to the logic module: 32 entries, unused ones all zero.
struct SlaveChannelBlock
{
    static constexpr int kEntries = 32;
    SlaveChannelEntry entries[kEntries];
};
static_assert(sizeof(SlaveChannelBlock) == 14080, "channel block size");
