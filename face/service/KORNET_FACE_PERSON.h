#pragma once

// One person of a face library with up to four registered faces, exchanged
// byte for byte with the logic module. The add and modify calls take a
// pointer to the name: the person's data runs from there to the end.

#include "KORNET_FACE_RESULT.h"

#include <cstddef>
#include <cstdint>

struct KORNET_FACE_PERSON
{
    static constexpr int kFaceSlots = 4;

    char szLibId[32];           // 0
    char szPersonId[32];        // 32   given by the device when added
    char szName[32];            // 64   GBK
    int32_t nSex;               // 96   0 not given, 1 male, 2 female
    int32_t nAge;               // 100
    char szIdType[32];          // 104  GBK, the shown text of the ID-type choice
    char szIdNumber[32];        // 136  GBK
    char szAddress[128];        // 168  GBK
    char szRemark[512];         // 296  GBK
    int32_t nReserved;          // 808
    int32_t nFaceCount;         // 812  filled by the device
    KORNET_FACE_IMAGE stFaces[kFaceSlots];   // 816

    // What the add and modify calls take.
    const void *personData() const { return szName; }
};

static_assert(offsetof(KORNET_FACE_PERSON, szPersonId) == 32, "layout");
static_assert(offsetof(KORNET_FACE_PERSON, szName) == 64, "layout");
static_assert(offsetof(KORNET_FACE_PERSON, nSex) == 96, "layout");
static_assert(offsetof(KORNET_FACE_PERSON, nAge) == 100, "layout");
static_assert(offsetof(KORNET_FACE_PERSON, szIdType) == 104, "layout");
static_assert(offsetof(KORNET_FACE_PERSON, szIdNumber) == 136, "layout");
static_assert(offsetof(KORNET_FACE_PERSON, szAddress) == 168, "layout");
static_assert(offsetof(KORNET_FACE_PERSON, szRemark) == 296, "layout");
static_assert(offsetof(KORNET_FACE_PERSON, nFaceCount) == 812, "layout");
static_assert(offsetof(KORNET_FACE_PERSON, stFaces) == 816, "layout");
static_assert(sizeof(KORNET_FACE_PERSON) == 1168, "layout");
