/*
 * Declares two plain records without pointers, the face image nested by value inside the match
 * result, so a byte copy of a result is complete on its own. Compile-time checks pin sizes and
 * offsets, and a build with a shifted field stops instead of misreading the module's bytes.
 */
#pragma once

// Face-match result record of the logic module: attached to face alarms (804)
// and written into result arrays by the history search. Byte-exact layout.

#include <cstddef>
#include <cstdint>

// Also passed on its own to GetFaceImage and DeleteFaceImage, so a change here alters those calls
// as well as the result record.
struct KORNET_FACE_IMAGE
{
    char szFaceId[64];
    uint32_t nYear;
    uint32_t nMonth;
    uint32_t nDay;
    uint32_t nHour;
    uint32_t nMinute;
    uint32_t nSecond;
};
// 64 text bytes plus six 4-byte integers give 88, with no padding.
static_assert(sizeof(KORNET_FACE_IMAGE) == 88, "layout");

struct KORNET_FACE_RESULT
{
    char szPicName[32];         // 0
    int32_t nChannel;           // 32   0-based channel of the face-match box
    char reserved36[32];        // 36
    char szFaceLib[32];         // 68
    char szPersonId[32];        // 100
    char szPersonName[32];      // 132
    int32_t nSex;               // 164  1 male, 2 female
    int32_t nAge;               // 168
    char szIdType[32];          // 172
    char szIdNumber[32];        // 204
    char reserved236[128];      // 236
    char szPersonRemark[512];   // 364
    int32_t reserved876;        // 876
    int32_t nSimilarity;        // 880  percent
    // Takes 88 bytes, so the next field starts at 884 + 88 = 972.
    KORNET_FACE_IMAGE stFace;   // 884
    char szPicIndex[128];       // 972
    int32_t reserved1100;       // 1100
    int32_t stDetectTime[6];    // 1104 year, month, day, hour, minute, second
    char reserved1128[56];      // 1128
    int32_t nStrangerTimes;     // 1184
    int32_t nTemperature;       // 1188
    int32_t reserved1192;       // 1192
};

// Resizing a reserved gap moves everything behind it: four more bytes in reserved36 would put
// szFaceLib at 72 and fail the next check.
static_assert(offsetof(KORNET_FACE_RESULT, nChannel) == 32, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, szFaceLib) == 68, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, szPersonId) == 100, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, szPersonName) == 132, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, nSex) == 164, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, nAge) == 168, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, szIdType) == 172, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, szIdNumber) == 204, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, szPersonRemark) == 364, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, nSimilarity) == 880, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, stFace) == 884, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, szPicIndex) == 972, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, stDetectTime) == 1104, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, nStrangerTimes) == 1184, "layout");
static_assert(offsetof(KORNET_FACE_RESULT, nTemperature) == 1188, "layout");
// This is also the stride of result arrays: element 2 starts at byte 2392.
static_assert(sizeof(KORNET_FACE_RESULT) == 1196, "layout");
