#pragma once

#include "ALARM_ITEM.h"
#include "IAddRefAble.h"

#include <QString>

#include <cstddef>
#include <cstdint>

struct KORNET_FACE_RESULT;
class NoticeSlab;

// The reference-counted notice built from a received record. It travels as
// void* in CCommon::signalDeviceNotice; a receiver that keeps it beyond the call
// takes its own reference. The notice owns every block it carries, pData
// included, and frees them when it dies: receivers read or copy them. Only the
// receiver a block is addressed to takes it out with TakeData.
class DEVICENOTICE final : public IAddRefAble
{
    Q_OBJECT
public:
    DEVICENOTICE();

    int nParam0 = 0;            // the record's nArg0 (requester tag of decoder commands)
    QString strDevId;           // device id as decimal text
    QString strText24;          // second text (serial number of login replies ...)
    int nExtra28 = 0;           // low 32 bits of llArg of login replies
    int nChannel = 0;           // 1-based for live, talk and alarm codes, else as sent
    int nKind = 0;              // the code
    int nResult = 0;            // 1 = success for most codes
    int nSubKind = 0;           // sub-kind; the alarm type for 801 and 804
    int nExtra48 = 0;
    QString strText52;          // alarm time "yyyy-MM-dd hh:mm:ss"
    int nWindow = 0;            // native window handle, or a done count
    int nExtra60 = 0;           // second integer (percent, total, window count ...)
    QString strText64;          // path or text
    int nCount = 0;             // item count of pData
    void *pData = nullptr;      // attachment, freed with the notice by the rule of nKind
    int nExtra76 = 0;           // nArg5 of alarms
    int nPicLen = 0;            // picture byte count, or nArg3 of login replies
    int nParam3 = 0;            // nArg3 of login and modify replies
    unsigned char *pPicture = nullptr;
    int nItemCount = 0;
    ALARM_ITEM *pItems = nullptr;
    KORNET_FACE_RESULT *pAlarmInfo = nullptr;   // made by NoticeSlab::newDetail
    QString strPicPath;         // picture path of alarms
    int nReserved = 0;
    int64_t tmCreated = 0;      // creation time, seconds since 1970
    int *pMatchIds = nullptr;   // 905: nExtra60 person ids of the candidates
    int *pMatchScores = nullptr; // 905: their scores, 0-100

    // Hands pData to the one receiver it is addressed to, who frees it with
    // FreeKavoNoticeData; the notice is left without it.
    void *TakeData();
    // Frees pData now, by the rule of nKind.
    void FreeData();

    // A notice lives alone or in a slot of a NoticeSlab (new (slab) DEVICENOTICE).
    static void *operator new(size_t bytes);
    static void *operator new(size_t bytes, NoticeSlab *slab);
    static void operator delete(void *p);
    static void operator delete(void *p, NoticeSlab *slab);

protected:
    ~DEVICENOTICE() override;
};
