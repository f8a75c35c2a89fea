#pragma once

// The request of a face-library import or export, zero-filled before use.

#include <cstddef>

struct KORNET_FACELIB_TRANSFER
{
    char szLibId[32];           // 0    local 8-bit
    char szFilePath[260];       // 32   GBK, the ".face" file
    char reserved[256];         // 292
};

static_assert(offsetof(KORNET_FACELIB_TRANSFER, szFilePath) == 32, "layout");
static_assert(sizeof(KORNET_FACELIB_TRANSFER) == 548, "layout");
