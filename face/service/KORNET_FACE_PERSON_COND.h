#pragma once

// The condition of a person query; all zero before a page fills it.

#include <cstddef>
#include <cstdint>

struct KORNET_FACE_PERSON_COND
{
    char szLibId[32];           // 0    local 8-bit; always set
    char reserved32[32];        // 32
    char szName[32];            // 64   GBK
    int32_t nSex;               // 96   0 any, 1 male, 2 female
    int32_t nAgeFrom;           // 100
    int32_t nAgeTo;             // 104
    char szIdType[32];          // 108  GBK
    char szIdNumber[32];        // 140  GBK
    char reserved172[128];      // 172
};

static_assert(offsetof(KORNET_FACE_PERSON_COND, szName) == 64, "layout");
static_assert(offsetof(KORNET_FACE_PERSON_COND, nSex) == 96, "layout");
static_assert(offsetof(KORNET_FACE_PERSON_COND, nAgeFrom) == 100, "layout");
static_assert(offsetof(KORNET_FACE_PERSON_COND, nAgeTo) == 104, "layout");
static_assert(offsetof(KORNET_FACE_PERSON_COND, szIdType) == 108, "layout");
static_assert(offsetof(KORNET_FACE_PERSON_COND, szIdNumber) == 140, "layout");
static_assert(sizeof(KORNET_FACE_PERSON_COND) == 300, "layout");
