#pragma once

// The request of a batch add of persons from a picture folder, zero-filled
// before use.

#include <cstddef>
#include <cstdint>

struct KORNET_FACE_BATCH_ADD
{
    char szLibId[32];           // 0    local 8-bit
    char szFolderPath[260];     // 32   GBK
    int32_t nNamingPattern;     // 292  0 picture name, 1 sub-folder name
    int32_t nReserved;          // 296
    char reserved[256];         // 300
};

static_assert(offsetof(KORNET_FACE_BATCH_ADD, szFolderPath) == 32, "layout");
static_assert(offsetof(KORNET_FACE_BATCH_ADD, nNamingPattern) == 292, "layout");
static_assert(sizeof(KORNET_FACE_BATCH_ADD) == 556, "layout");
