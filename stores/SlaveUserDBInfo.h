#pragma once

#include <cstdint>

// One account the client creates on a sub-station (one SlaveUser row). Texts
// are UTF-8 and zero-terminated, at most 254 bytes. Right byte i (1 to 5) is
// 'R' when menu right i is granted. The password is kept readable, since it
// is sent to the sub-station, and wiped when a copy goes.
struct SlaveUserDBInfo
{
    static constexpr int kTextSize = 255;
    static constexpr int kRightSize = 32;

    int32_t ID = -1;
    int32_t PID = -1;
    char Name[kTextSize] = {};
    char PassWd[kTextSize] = {};
    char Remark[kTextSize] = {};
    char Right[kRightSize] = {};

    SlaveUserDBInfo() = default;
    SlaveUserDBInfo(const SlaveUserDBInfo &) = default;
    SlaveUserDBInfo &operator=(const SlaveUserDBInfo &) = default;
    ~SlaveUserDBInfo() { wipePassword(); }

    void reset()
    {
        wipePassword();
        *this = SlaveUserDBInfo();
    }

    void wipePassword()
    {
        volatile char *p = PassWd;
        for (int i = 0; i < kTextSize; ++i)
            p[i] = 0;
    }
};
