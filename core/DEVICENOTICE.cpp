#include "DEVICENOTICE.h"

#include "KORNET_FACE_RESULT.h"

DEVICENOTICE::DEVICENOTICE() = default;

DEVICENOTICE::~DEVICENOTICE()
{
    delete[] pItems;
    delete pAlarmInfo;
    delete[] pPicture;
}
