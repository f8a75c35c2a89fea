#pragma once

#include <QMetaType>

#include <cstddef>
#include <cstdint>

// The request to play one channel in one video window: a plain record copied
// as bytes, also the live-stream registry's record of an opened stream.
struct PLAYDATA
{
    int32_t hWnd = 0;           // native handle of the window's video surface
    int32_t nStreamType = 0;    // 0 main stream, 1 sub stream
    int32_t nWayNum = 0;        // channel, 1-based as the user sees it
    int32_t nDevId = 0;
    int32_t nWndIndex = 0;      // window number in its grid, 1-based
    int32_t nReserved = 0;      // carried along; 0 in every record the core builds
    int32_t nGroupId = 0;       // device group of the channel
};

static_assert(offsetof(PLAYDATA, hWnd) == 0, "layout");
static_assert(offsetof(PLAYDATA, nGroupId) == 24, "layout");
static_assert(sizeof(PLAYDATA) == 28, "layout");

Q_DECLARE_METATYPE(PLAYDATA)
