#pragma once

// The request to link a decoder node to its master, the attachment of command
// 1005 with action 1. It is a real heap block (never an integer carried in the
// pointer field): it passes to the module with the command and comes back in
// the reply, whose notice holds it until the requester takes it out.

#include <cstddef>
#include <cstdint>

struct NVD_LINK_PARAM
{
    char szIp[256];             // 0   node address, local 8-bit, NUL-terminated
    int32_t nPort;              // 256
    int32_t nWebPort;           // 260
    char szUser[16];            // 264
    char szPassword[16];        // 280
    uint8_t reserved[64];       // 296 zero
};

static_assert(offsetof(NVD_LINK_PARAM, szIp) == 0, "layout");
static_assert(offsetof(NVD_LINK_PARAM, nPort) == 256, "layout");
static_assert(offsetof(NVD_LINK_PARAM, nWebPort) == 260, "layout");
static_assert(offsetof(NVD_LINK_PARAM, szUser) == 264, "layout");
static_assert(offsetof(NVD_LINK_PARAM, szPassword) == 280, "layout");
static_assert(offsetof(NVD_LINK_PARAM, reserved) == 296, "layout");
static_assert(sizeof(NVD_LINK_PARAM) == 360, "layout");
