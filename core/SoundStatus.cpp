/*
 * Fills a fresh record through the module's out-parameters, dropping two of them.
 */
#include "SoundStatus.h"

#include "CCommon.h"

SoundStatus SoundStatus::read()
{
    SoundStatus s;
    int out2 = 0, out7 = 0;
    CCommon::instance()->GetSoundStatus(&s.kind, &out2, &s.state, &s.devId, &s.wayNum, &s.handle, &out7);
    return s;
}
