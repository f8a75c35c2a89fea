#pragma once

// A rectangle in the pixels of a video window: left, top, right, bottom. The
// digital zoom commands (219, 515) carry a heap copy of it in pBuffer.

#include <cstddef>
#include <cstdint>

struct CUS_RECT
{
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
};

static_assert(offsetof(CUS_RECT, left) == 0, "layout");
static_assert(offsetof(CUS_RECT, top) == 4, "layout");
static_assert(offsetof(CUS_RECT, right) == 8, "layout");
static_assert(offsetof(CUS_RECT, bottom) == 12, "layout");
static_assert(sizeof(CUS_RECT) == 16, "layout");
