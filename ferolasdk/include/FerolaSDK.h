#pragma once

// The face-terminal SDK: listens for access-control face terminals on a local
// address and logs in to them. Only the gate-guard service calls it.
//
// Texts are 8-bit in the local code page. Logins are 64-bit handles; 0 means
// no login. The callbacks run on threads of the SDK.

#include <cstdint>

#if defined(FEROLASDK_BUILD)
#  define FEROLASDK_EXPORT __attribute__((visibility("default")))
#else
#  define FEROLASDK_EXPORT
#endif

struct KpxEventInfo;

extern "C" {

// Error codes written by KPX_Login.
enum KpxError : int
{
    KPX_OK = 0,
    KPX_ERR_NOT_LISTENING = 1,  // KPX_Init has not succeeded
    KPX_ERR_TIMEOUT = 2,        // no terminal answered at that address and port
    KPX_ERR_PASSWORD = 3,       // the terminal refused the password
    KPX_ERR_ARGUMENT = 4,       // a missing address or a port outside 1..65535
};

// A terminal whose login is handle dropped its connection.
typedef void (*KPX_DisConnectCallback)(int64_t handle, void *user, int reserved);
// A pass or face event of the terminal; returns 0.
typedef int (*KPX_EventCallback)(int64_t handle, KpxEventInfo *event, void *user, int reserved);

// Starts listening on the address and port; nonzero when listening.
FEROLASDK_EXPORT int KPX_Init(const char *listenIp, int port);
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

}
