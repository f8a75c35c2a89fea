#pragma once

#include <cstddef>
#include <cstdint>

// One node a decoder master finds (400 bytes), an element of the answer to
// command 1004. Texts in the local 8-bit code page.
struct NVD_ONLINE_NODE
{
    char szMac[40];         // 0
    char szIp[256];         // 40
    int32_t nPort;          // 296
    int32_t nWebPort;       // 300
    char szDevType[32];     // 304
    char szMark[64];        // 336
};

// The state of one node of a master (332 bytes).
struct NVD_NODE_STATE
{
    char szNodeId[48];      // 0
    int32_t nState;         // 48
    char szIp[256];         // 52
    int32_t nPort;          // 308
    int32_t nWebPort;       // 312
    char szText[16];        // 316 carried along, not interpreted
};

// The node-state list of a master, the block of command 1006 (21252 bytes).
struct NVD_NODE_STATE_LIST
{
    static constexpr int kMaxNodes = 64;

    int32_t nCount;                     // 0
    NVD_NODE_STATE nodes[kMaxNodes];    // 4
};

static_assert(offsetof(NVD_ONLINE_NODE, szIp) == 40, "layout");
static_assert(offsetof(NVD_ONLINE_NODE, nPort) == 296, "layout");
static_assert(offsetof(NVD_ONLINE_NODE, nWebPort) == 300, "layout");
static_assert(offsetof(NVD_ONLINE_NODE, szDevType) == 304, "layout");
static_assert(offsetof(NVD_ONLINE_NODE, szMark) == 336, "layout");
static_assert(sizeof(NVD_ONLINE_NODE) == 400, "layout");
static_assert(offsetof(NVD_NODE_STATE, nState) == 48, "layout");
static_assert(offsetof(NVD_NODE_STATE, szIp) == 52, "layout");
static_assert(offsetof(NVD_NODE_STATE, nPort) == 308, "layout");
static_assert(offsetof(NVD_NODE_STATE, nWebPort) == 312, "layout");
static_assert(offsetof(NVD_NODE_STATE, szText) == 316, "layout");
static_assert(sizeof(NVD_NODE_STATE) == 332, "layout");
static_assert(offsetof(NVD_NODE_STATE_LIST, nodes) == 4, "layout");
static_assert(sizeof(NVD_NODE_STATE_LIST) == 21252, "layout");
