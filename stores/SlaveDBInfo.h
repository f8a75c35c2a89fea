#pragma once

// One sub-station: the columns of the sub-station store's SlaveInfo table in
// column order, plus a login state that is not stored. Texts are UTF-8 and
// zero-terminated, at most 254 bytes (setStoreText cuts them). The password
// is kept readable, since it is sent to the sub-station at every login, and
// wiped when a copy goes.
struct SlaveDBInfo
{
    static constexpr int kTextSize = 255;

    int ID = 10000;
    char Name[kTextSize] = {};
    char IP[kTextSize] = {};
    int Port = -1;
    char UserName[kTextSize] = {};
    char PassWd[kTextSize] = {};
    char Remark[kTextSize] = {};
    // -1 not logged in yet, 0 went offline (both tried again by the login
    // timer), 1 logged in, else the error of the last status report.
    int State = -1;

    SlaveDBInfo() = default;
    SlaveDBInfo(const SlaveDBInfo &) = default;
    SlaveDBInfo &operator=(const SlaveDBInfo &) = default;
    ~SlaveDBInfo() { wipePassword(); }

    void reset()
    {
        wipePassword();
        *this = SlaveDBInfo();
    }

    void wipePassword()
    {
        volatile char *p = PassWd;
        for (int i = 0; i < kTextSize; ++i)
            p[i] = 0;
    }
};
