#pragma once

// The condition of a face-match history search, zero-filled by the caller.
// The picture path is a pointer, so from it on the layout is the natural
// 64-bit one.

#include <cstddef>
#include <cstdint>

struct KORNET_FACE_SEARCH_COND
{
    int32_t nSearchMode;        // 0    0 condition, 1 picture
    int32_t nOption;            // 4    always -1
    int32_t stBegin[7];         // 8    0, year, month, day, hour, minute, second
    int32_t stEnd[7];           // 36
    char szName[32];            // 64   GBK
    int32_t nSex;               // 96
    int32_t nAgeFrom;           // 100
    int32_t nAgeTo;             // 104
    char szIdType[32];          // 108  GBK
    char szIdNumber[32];        // 140  GBK
    int32_t nMustache;          // 172  0 any, 1 without, 2 with
    int32_t nSkinColor;         // 176  0 any, 1 yellow, 2 black, 3 white
    char reserved180[268];      // 180
    const char *pPicPath;       // 448  GBK path of the sample picture, null without one
    int32_t nPicPathLen;        // 456  without the NUL
    char reserved460[132];      // 460
};

static_assert(offsetof(KORNET_FACE_SEARCH_COND, stBegin) == 8, "layout");
static_assert(offsetof(KORNET_FACE_SEARCH_COND, stEnd) == 36, "layout");
static_assert(offsetof(KORNET_FACE_SEARCH_COND, szName) == 64, "layout");
static_assert(offsetof(KORNET_FACE_SEARCH_COND, nSex) == 96, "layout");
static_assert(offsetof(KORNET_FACE_SEARCH_COND, szIdType) == 108, "layout");
static_assert(offsetof(KORNET_FACE_SEARCH_COND, szIdNumber) == 140, "layout");
static_assert(offsetof(KORNET_FACE_SEARCH_COND, nMustache) == 172, "layout");
static_assert(offsetof(KORNET_FACE_SEARCH_COND, nSkinColor) == 176, "layout");
static_assert(offsetof(KORNET_FACE_SEARCH_COND, pPicPath) == 448, "layout");
static_assert(offsetof(KORNET_FACE_SEARCH_COND, nPicPathLen) == 456, "layout");
static_assert(sizeof(KORNET_FACE_SEARCH_COND) == 592, "layout");
