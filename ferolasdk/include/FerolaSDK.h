#pragma once

// The face-terminal SDK: listens for access-control face terminals on a local
// address, logs in to them, and reaches their persons, faces, permissions,
// pass records and real-time pass events. Only the gate-guard service calls
// it.
//
// Texts are 8-bit and NUL-terminated: addresses, user names, passwords and
// file paths in the local code page, persons as UTF-8, device keys and face
// ids as GBK. Logins are 64-bit handles; 0 means no login. Functions that
// return int give nonzero on success. The callbacks run on threads of the
// SDK.

#include <cstddef>
#include <cstdint>

#if defined(FEROLASDK_BUILD)
#  define FEROLASDK_EXPORT __attribute__((visibility("default")))
#else
#  define FEROLASDK_EXPORT
#endif

extern "C" {

// Error codes written by KPX_Login.
enum KpxError : int
{
    KPX_OK = 0,
    KPX_ERR_NOT_LISTENING = 1,  // KPX_Init has not succeeded
    KPX_ERR_TIMEOUT = 2,        // no terminal answered at that address and port
    KPX_ERR_PASSWORD = 3,       // the terminal refused the user or the password
    KPX_ERR_ARGUMENT = 4,       // a missing address or a port outside 1..65535
};

// One person on a terminal; texts in UTF-8.
struct KpxPersonInfo
{
    char personId[128];  // given by the terminal; "-1" in a query means every person
    char icNumber[128];
    char name[128];
};

// A face upload, and its answer.
struct KpxFaceData
{
    char personId[128];
    char faceId[128];             // empty on input
    const unsigned char *jpeg;
    int32_t jpegLength;
    int32_t reserved;
};

// One face in the answer of a face query.
struct KpxFaceInfo
{
    char personId[128];
    char faceId[128];             // GBK
    char reserved[136];
    char pictureRef[1024];        // handed back to KPX_DownloadPicture
};

// A real-time pass event, valid while the event callback runs.
struct KpxEventInfo
{
    char reserved0[128];
    char personId[128];
    int64_t timeMs;               // since 1970
    char reserved1[128];
    char eventType[32];           // "face_0", "face_1", "face_2", "card_0", "card_1"
    char pictureRef[1024];
    const unsigned char *pictureData;  // the picture sent with the event, or null
    int32_t pictureLength;
    int32_t reserved2;
};

// Record types of KpxRecordInfo.
enum KpxRecordType : int32_t
{
    KPX_RECORD_FACE = 0,             // face identified
    KPX_RECORD_FACE_NO_RIGHT = 1,    // face identified, no permission
    KPX_RECORD_STRANGER = 2,
};

// One stored pass record.
struct KpxRecordInfo
{
    char reserved0[8];
    char pictureRef[1024];
    char personId[128];
    char reserved1[8];
    int64_t timeMs;
    int32_t recordType;
    int32_t reserved2;
};

// The person id of a record query for every record, and for strangers' records.
#define KPX_SEARCH_ALL "-1"
#define KPX_SEARCH_STRANGERS "STRANGERBABY"

// A record-query condition. The terminal answers with the records of the
// person (or of all, or of strangers) on the days from start to end.
struct KPX_SEARCH
{
    int32_t kind;                 // 0
    char personId[128];
    int32_t limit;                // -1
    int32_t offset;               // 0
    int32_t reserved;
    int16_t start[6];             // year, month, day, hour, minute, second
    int16_t end[6];
};

// Passed zeroed beside every record query.
struct KpxRecordPage
{
    int32_t reserved[4];
};

// The daily pass periods of a person.
struct KpxPassTimeInfo
{
    char personId[128];
    int32_t periodCount;          // 1 to 3
    int16_t periods[3][6];        // start hour, minute, second, end hour, minute, second
};

// The end of a person's permission to pass.
struct KpxPermissionInfo
{
    char personId[128];
    int16_t until[6];             // year, month, day, hour, minute, second
};

// A terminal whose login is handle dropped its connection.
typedef void (*KPX_DisConnectCallback)(int64_t handle, void *user, int reserved);
// A pass or face event of the terminal; returns 0.
typedef int (*KPX_EventCallback)(int64_t handle, KpxEventInfo *event, void *user, int reserved);

// Starts listening on the address and port; nonzero when listening.
FEROLASDK_EXPORT int KPX_Init(const char *listenIp, int port);
// Stops listening, ends every login and waits for the SDK's threads.
FEROLASDK_EXPORT void KPX_UnInit();
FEROLASDK_EXPORT void KPX_SetDisConnectCallback(KPX_DisConnectCallback callback, void *user, int reserved);
FEROLASDK_EXPORT void KPX_SetEventCallback(KPX_EventCallback callback, void *user, int reserved);

// A handle > 0 when logged in; otherwise 0 and *error says why. waitMs bounds
// how long the call waits for the terminal.
FEROLASDK_EXPORT int64_t KPX_Login(const char *ip, int port, const char *user, const char *password,
                                   int *error, int reserved, int waitMs);
FEROLASDK_EXPORT void KPX_Logout(int64_t handle);
FEROLASDK_EXPORT void KPX_TimeSync(int64_t handle, int64_t msSinceEpoch);
// Writes the terminal's key (GBK text) into buffer, at most size - 1 bytes and
// a NUL; nonzero when the handle is logged in.
FEROLASDK_EXPORT int KPX_GetDeviceKey(int64_t handle, char *buffer, int size);

// Real-time pass events of the terminal reach the event callback between
// these two.
FEROLASDK_EXPORT int KPX_StartListen(int64_t handle);
FEROLASDK_EXPORT int KPX_StopListen(int64_t handle);

// answer gets the new person's id.
FEROLASDK_EXPORT int KPX_PersonCreate(int64_t handle, const KpxPersonInfo *person, KpxPersonInfo *answer);
FEROLASDK_EXPORT int KPX_PersonUpdate(int64_t handle, const KpxPersonInfo *person);
// One id, ids joined by ",", or "-1" for every person of the terminal.
FEROLASDK_EXPORT int KPX_PersonDelete(int64_t handle, const char *personIds);
// *count: in the capacity of items, out the number filled.
FEROLASDK_EXPORT int KPX_PersonQuery(int64_t handle, const char *personId, KpxPersonInfo *items, int *count);

FEROLASDK_EXPORT int KPX_FaceCreate(int64_t handle, const KpxFaceData *face, KpxFaceData *answer);
FEROLASDK_EXPORT int KPX_FaceDelete(int64_t handle, const char *faceId);
FEROLASDK_EXPORT int KPX_FaceQuery(int64_t handle, const char *personId, KpxFaceInfo *items, int *count);

FEROLASDK_EXPORT int KPX_RecordsQuery(int64_t handle, const KPX_SEARCH *condition, KpxRecordPage *page,
                                      KpxRecordInfo *items, int *count);
// Writes the picture the reference names into the file at localPath.
FEROLASDK_EXPORT int KPX_DownloadPicture(int64_t handle, int reserved, const char *pictureRef,
                                         const char *localPath);

FEROLASDK_EXPORT int KPX_PersonCreatePermissions(int64_t handle, const KpxPermissionInfo *permission);
FEROLASDK_EXPORT int KPX_PersonDeletePermissions(int64_t handle, const KpxPermissionInfo *permission);
FEROLASDK_EXPORT int KPX_PersonCreatePassTime(int64_t handle, const KpxPassTimeInfo *passTime);

}

// The records' layout is the SDK's interface; records that carry a pointer
// take the natural 64-bit layout.
static_assert(sizeof(KpxPersonInfo) == 384, "KpxPersonInfo");
static_assert(offsetof(KpxPersonInfo, icNumber) == 128 && offsetof(KpxPersonInfo, name) == 256, "KpxPersonInfo");
static_assert(offsetof(KpxFaceData, faceId) == 128 && offsetof(KpxFaceData, jpeg) == 256
                  && offsetof(KpxFaceData, jpegLength) == 264 && sizeof(KpxFaceData) == 272,
              "KpxFaceData");
static_assert(sizeof(KpxFaceInfo) == 1416 && offsetof(KpxFaceInfo, faceId) == 128
                  && offsetof(KpxFaceInfo, pictureRef) == 392,
              "KpxFaceInfo");
static_assert(offsetof(KpxEventInfo, personId) == 128 && offsetof(KpxEventInfo, timeMs) == 256
                  && offsetof(KpxEventInfo, eventType) == 392 && offsetof(KpxEventInfo, pictureRef) == 424
                  && offsetof(KpxEventInfo, pictureData) == 1448 && offsetof(KpxEventInfo, pictureLength) == 1456
                  && sizeof(KpxEventInfo) == 1464,
              "KpxEventInfo");
static_assert(sizeof(KpxRecordInfo) == 1184 && offsetof(KpxRecordInfo, pictureRef) == 8
                  && offsetof(KpxRecordInfo, personId) == 1032 && offsetof(KpxRecordInfo, timeMs) == 1168
                  && offsetof(KpxRecordInfo, recordType) == 1176,
              "KpxRecordInfo");
static_assert(sizeof(KPX_SEARCH) == 168 && offsetof(KPX_SEARCH, personId) == 4 && offsetof(KPX_SEARCH, limit) == 132
                  && offsetof(KPX_SEARCH, offset) == 136 && offsetof(KPX_SEARCH, start) == 144
                  && offsetof(KPX_SEARCH, end) == 156,
              "KPX_SEARCH");
static_assert(sizeof(KpxRecordPage) == 16, "KpxRecordPage");
static_assert(sizeof(KpxPassTimeInfo) == 168 && offsetof(KpxPassTimeInfo, periodCount) == 128
                  && offsetof(KpxPassTimeInfo, periods) == 132,
              "KpxPassTimeInfo");
static_assert(sizeof(KpxPermissionInfo) == 140 && offsetof(KpxPermissionInfo, until) == 128, "KpxPermissionInfo");
