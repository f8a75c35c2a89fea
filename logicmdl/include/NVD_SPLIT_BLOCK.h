#pragma once

// The window split of one decoder screen, the attachment of command 1002. The
// sender allocates it on the heap; it passes to the module with the command and
// comes back with the reply, whose receiver lets the pump free it.

#include <cstddef>
#include <cstdint>

struct NVD_SPLIT_BLOCK
{
    int32_t nSplitCode;         // 0   layout code (1 one window, 2 four, ... 13 thirty-six)
    int32_t nFullScreenWindow;  // 4   the window shown full screen; 0 in the plain split form
    uint8_t reserved[124];      // 8   zero
};

static_assert(offsetof(NVD_SPLIT_BLOCK, nSplitCode) == 0, "layout");
static_assert(offsetof(NVD_SPLIT_BLOCK, nFullScreenWindow) == 4, "layout");
static_assert(offsetof(NVD_SPLIT_BLOCK, reserved) == 8, "layout");
static_assert(sizeof(NVD_SPLIT_BLOCK) == 132, "layout");
