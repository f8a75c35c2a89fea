#pragma once

#include "DecodingDBInfo.h"
#include "TvWallDBInfo.h"
#include "VirtualScreenDBInfo.h"

#include <QList>

#include <cstddef>
#include <cstdint>

// One decoder output of a virtual screen in the virtual matrix (128 bytes);
// its rectangle in wall units.
struct NVD_MATRIX_WINDOW
{
    char szDecodeId[48];    // 0
    int32_t left;           // 48
    int32_t top;            // 52
    int32_t right;          // 56
    int32_t bottom;         // 60
    uint8_t reserved[64];   // 64
};

// One virtual screen of the virtual matrix (17016 bytes).
struct NVD_VIRTUAL_SCREEN
{
    static constexpr int kMaxWindows = 129;

    char szScreenId[48];                    // 0
    char szName[128];                       // 48
    int32_t left;                           // 176
    int32_t top;                            // 180
    int32_t right;                          // 184
    int32_t bottom;                         // 188
    uint8_t reserved[308];                  // 192
    int32_t nWindowCount;                   // 500
    NVD_MATRIX_WINDOW windows[kMaxWindows]; // 504
};

// The virtual screens of a TV wall as its master decoder takes them, the
// attachment of command 1010 (544772 bytes).
struct NVD_VIRTUAL_MATRIX
{
    static constexpr int kMaxScreens = 32;

    char szName[128];                           // 0
    uint8_t reserved[128];                      // 128
    int32_t nScreenCount;                       // 256
    NVD_VIRTUAL_SCREEN screens[kMaxScreens];    // 260
};

static_assert(offsetof(NVD_MATRIX_WINDOW, left) == 48, "layout");
static_assert(offsetof(NVD_MATRIX_WINDOW, bottom) == 60, "layout");
static_assert(sizeof(NVD_MATRIX_WINDOW) == 128, "layout");
static_assert(offsetof(NVD_VIRTUAL_SCREEN, szName) == 48, "layout");
static_assert(offsetof(NVD_VIRTUAL_SCREEN, left) == 176, "layout");
static_assert(offsetof(NVD_VIRTUAL_SCREEN, bottom) == 188, "layout");
static_assert(offsetof(NVD_VIRTUAL_SCREEN, nWindowCount) == 500, "layout");
static_assert(offsetof(NVD_VIRTUAL_SCREEN, windows) == 504, "layout");
static_assert(sizeof(NVD_VIRTUAL_SCREEN) == 17016, "layout");
static_assert(offsetof(NVD_VIRTUAL_MATRIX, nScreenCount) == 256, "layout");
static_assert(offsetof(NVD_VIRTUAL_MATRIX, screens) == 260, "layout");
static_assert(sizeof(NVD_VIRTUAL_MATRIX) == 544772, "layout");

// Fills the virtual matrix of a wall from its virtual screens and bindings.
class NvdVirtualMatrix
{
public:
    // False, and nothing filled past the block, when the wall has more
    // virtual screens or a screen more outputs than the block holds.
    static bool fill(const TvWallDBInfo &wall, const QList<VirtualScreenDBInfo> &screens,
                     const QList<DecodingDBInfo> &decodings, NVD_VIRTUAL_MATRIX &out);
};
