#pragma once

// The stream sound as the module reports it (CCommon::GetSoundStatus): the
// channel it belongs to and the surface handle it plays from.
struct SoundStatus
{
    int kind = 0;   // 1: live
    int state = 0;  // 0 closed, 1 open
    int devId = 0;
    int wayNum = 0;
    int handle = 0;

    bool isOpen() const { return state == 1; }
    static SoundStatus read();
};
