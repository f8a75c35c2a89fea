#pragma once

// The one record exchanged with the logic module, in both directions: a command
// handed to ILogicMdl::SendCommand, or a reply/report delivered to the message
// callback. Layout is fixed; the two pointer fields are 8 bytes wide on 64-bit,
// so everything behind them follows natural alignment (offsets pinned below).

#include <cstddef>
#include <cstdint>
#include <new>

struct Kavo_Proto_t
{
    int32_t nCode;          // 0   the code (LogicMdlCode)
    int32_t nArg0;          // 4   decoder extra integer / requester tag, echoed back
    int32_t nArg1;          // 8   sub-operation or channel; in replies the module result
    int32_t nArg2;          // 12  0-based channel for most commands; count/state in replies
    void   *pBuffer;        // 16  heap attachment (ownership rules per code)
    void   *pAlarmInfo;     // 24  1196-byte alarm detail block of 804, else null
    int32_t nArg3;          // 32  further integer of login replies
    int32_t nArg4;          // 36  native window handle of commands; per code in replies
    int32_t nArg5;          // 40  second integer per code
    int32_t nAlignGap;      // 44  alignment gap: never written, never read, never copied
    int64_t llArg;          // 48  64-bit argument
    int32_t nArg6;          // 56  item count of the record-search reply
    int32_t nArg7;          // 60  carried along, never set or read by the client
    char    szText1[256];   // 64  device id as decimal text for most codes
    char    szText2[256];   // 320 path, name, time text, user NUL password ...
    char    szData[768];    // 576 third text or a raw block (RecordAttribute ...)
};

static_assert(offsetof(Kavo_Proto_t, nCode) == 0, "layout");
static_assert(offsetof(Kavo_Proto_t, nArg0) == 4, "layout");
static_assert(offsetof(Kavo_Proto_t, nArg1) == 8, "layout");
static_assert(offsetof(Kavo_Proto_t, nArg2) == 12, "layout");
static_assert(offsetof(Kavo_Proto_t, pBuffer) == 16, "layout");
static_assert(offsetof(Kavo_Proto_t, pAlarmInfo) == 24, "layout");
static_assert(offsetof(Kavo_Proto_t, nArg3) == 32, "layout");
static_assert(offsetof(Kavo_Proto_t, nArg4) == 36, "layout");
static_assert(offsetof(Kavo_Proto_t, nArg5) == 40, "layout");
static_assert(offsetof(Kavo_Proto_t, nAlignGap) == 44, "layout");
static_assert(offsetof(Kavo_Proto_t, llArg) == 48, "layout");
static_assert(offsetof(Kavo_Proto_t, nArg6) == 56, "layout");
static_assert(offsetof(Kavo_Proto_t, nArg7) == 60, "layout");
static_assert(offsetof(Kavo_Proto_t, szText1) == 64, "layout");
static_assert(offsetof(Kavo_Proto_t, szText2) == 320, "layout");
static_assert(offsetof(Kavo_Proto_t, szData) == 576, "layout");
static_assert(sizeof(Kavo_Proto_t) == 1344, "layout");

// Clears every field by name, leaving the alignment gap untouched.
inline void ClearKavoProto(Kavo_Proto_t &rec)
{
    rec.nCode = rec.nArg0 = rec.nArg1 = rec.nArg2 = 0;
    rec.pBuffer = nullptr;
    rec.pAlarmInfo = nullptr;
    rec.nArg3 = rec.nArg4 = rec.nArg5 = 0;
    rec.llArg = 0;
    rec.nArg6 = rec.nArg7 = 0;
    for (char &c : rec.szText1) c = 0;
    for (char &c : rec.szText2) c = 0;
    for (char &c : rec.szData) c = 0;
}

// Copies every field by name except the alignment gap.
inline void CopyKavoProto(Kavo_Proto_t &dst, const Kavo_Proto_t &src)
{
    dst.nCode = src.nCode;
    dst.nArg0 = src.nArg0;
    dst.nArg1 = src.nArg1;
    dst.nArg2 = src.nArg2;
    dst.pBuffer = src.pBuffer;
    dst.pAlarmInfo = src.pAlarmInfo;
    dst.nArg3 = src.nArg3;
    dst.nArg4 = src.nArg4;
    dst.nArg5 = src.nArg5;
    dst.llArg = src.llArg;
    dst.nArg6 = src.nArg6;
    dst.nArg7 = src.nArg7;
    for (size_t i = 0; i < sizeof dst.szText1; ++i) dst.szText1[i] = src.szText1[i];
    for (size_t i = 0; i < sizeof dst.szText2; ++i) dst.szText2[i] = src.szText2[i];
    for (size_t i = 0; i < sizeof dst.szData; ++i) dst.szData[i] = src.szData[i];
}

// Attachments (pBuffer of commands and replies, item arrays, decoder blocks) are
// plain byte blocks allocated with new char[] on either side and released with
// delete[] as char, whichever side ends up owning them.
inline void *AllocKavoBlock(size_t bytes) { return new (std::nothrow) char[bytes](); }
inline void FreeKavoBlock(void *block) { delete[] static_cast<char *>(block); }
