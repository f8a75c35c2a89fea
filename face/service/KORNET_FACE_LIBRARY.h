#pragma once

// One face library of a face-match box, exchanged by pointer with the logic
// module. Byte-exact layout; texts are zero-terminated inside their field.

#include <cstddef>
#include <cstdint>

struct KORNET_FACE_LIBRARY
{
    char szLibId[32];           // 0    given by the device; read as UTF-8
    int32_t nPersonNum;         // 32   kept by the device
    char szLibName[32];         // 36   GBK
    int32_t nThreshold;         // 68
    char szRemark[512];         // 72   GBK
    int32_t nAllChannel;        // 584  1: every channel; 0: those flagged below
    uint8_t byChannel[128];     // 588  channel index 0..127: 1 bound
};

static_assert(offsetof(KORNET_FACE_LIBRARY, nPersonNum) == 32, "layout");
static_assert(offsetof(KORNET_FACE_LIBRARY, szLibName) == 36, "layout");
static_assert(offsetof(KORNET_FACE_LIBRARY, nThreshold) == 68, "layout");
static_assert(offsetof(KORNET_FACE_LIBRARY, szRemark) == 72, "layout");
static_assert(offsetof(KORNET_FACE_LIBRARY, nAllChannel) == 584, "layout");
static_assert(offsetof(KORNET_FACE_LIBRARY, byChannel) == 588, "layout");
static_assert(sizeof(KORNET_FACE_LIBRARY) == 716, "layout");
