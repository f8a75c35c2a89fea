#include "DEVICENOTICE.h"

#include "AlarmDetailPool.h"

#include "KORNET_FACE_RESULT.h"
#include "KavoOwnership.h"

DEVICENOTICE::DEVICENOTICE() = default;

DEVICENOTICE::~DEVICENOTICE()
{
    FreeData();
    delete[] pItems;
    AlarmDetailPool::giveBack(pAlarmInfo);
    delete[] pPicture;
    delete[] pMatchIds;
    delete[] pMatchScores;
}

void *DEVICENOTICE::TakeData()
{
    void *data = pData;
    pData = nullptr;
    return data;
}

void DEVICENOTICE::FreeData()
{
    FreeKavoNoticeData(nKind, TakeData());
}
