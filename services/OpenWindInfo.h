#pragma once

#include "DecoderRect.h"

#include <cstdint>

// A free window the alarm push thread opened on a decoder screen. Before the
// decoder answers, the window is known by its sequence number only.
struct OpenWindInfo
{
    int32_t decoderId = 0;
    char screenId[48] = {};
    int32_t seq = 0;            // sent with the open command; 0 after a reset
    int32_t windowId = 0;       // from the decoder's open answer; 0 = not open
    DecoderRect rect = {0, 0, 0, 0};
    int32_t level = 0;          // of the task last bound to it
    bool busy = false;          // taken by a task
};
