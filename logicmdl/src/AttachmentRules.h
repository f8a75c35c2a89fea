#pragma once

#include "Kavo_Proto_t.h"

#include <cstddef>

// Who owns the attachment of a record, and how many bytes a command's
// attachment has. One place, so replies, reports and the command log agree.
class AttachmentRules
{
public:
    // Bytes of the command's pBuffer; 0 when there is none or its size is unknown.
    static size_t commandAttachmentSize(const Kavo_Proto_t &command);
    // The client sends real blocks only; a small integer found in pBuffer all
    // the same is carried back but never read or freed, so it cannot crash us.
    static bool isBlock(const void *p);
    // True when the client frees or hands on pBuffer of a received record after
    // the callback; otherwise the module frees it when the callback returns.
    static bool clientTakesBuffer(const Kavo_Proto_t &record);
};
