#pragma once

#include <cstdint>
#include <string.h>

// One channel the alarm push thread shows on one TV wall, at one level, for
// its dwell time. Carries the source device's user name and password: never
// logged, wiped when the task goes.
struct PushLinkTask
{
    int32_t decoderId = 0;      // the wall's master decoder
    int32_t tvWallId = 0;
    char screenId[48] = {};     // the wall's first virtual screen
    int32_t windowSeq = -1;     // sequence number of the window it got, -1 before
    int32_t windowId = 0;       // the decoder's id of that window, 0 = none yet
    int32_t level = 0;          // 4 alarm, 3 important, 2 normal, 1 notification
    int64_t startTime = 0;      // seconds since 1970: queued, window assigned, playing
    int32_t dwell = 0;          // seconds on the wall
    int32_t protocol = 0;       // 1 "DH", 2 ONVIF, else 0
    char address[128] = {};     // source device, local 8-bit
    int32_t port = 0;
    int32_t channel = 0;        // 0-based
    int32_t stream = 0;
    char user[16] = {};
    char password[16] = {};
    bool assigned = false;      // a window was chosen for it
    bool playing = false;       // the play command was sent

    PushLinkTask() = default;
    PushLinkTask(const PushLinkTask &) = default;
    PushLinkTask &operator=(const PushLinkTask &) = default;
    ~PushLinkTask()
    {
        explicit_bzero(user, sizeof user);
        explicit_bzero(password, sizeof password);
    }
};
