#pragma once

#include <cstddef>
#include <cstring>

// One visit as the registration page writes it (a vistorInfoTable row).
struct VisitDBInfo
{
    int personId;
    char name[64];
    int sex;
    int type;
    char certificate[64];
    char company[256];
    char tovistorName[64];  // the person visited
    int passReason;         // 1 automatic, 2 manual, 3 outside visitor, 4 rejected
    char visitReason[256];
    char visitTime[64];
    char picturePath[256];

    VisitDBInfo()
    {
        std::memset(this, 0, sizeof *this);
        personId = -1;
        sex = -1;
        type = -1;
        passReason = -1;
    }
};

static_assert(offsetof(VisitDBInfo, sex) == 68, "layout");
static_assert(offsetof(VisitDBInfo, certificate) == 76, "layout");
static_assert(offsetof(VisitDBInfo, tovistorName) == 396, "layout");
static_assert(offsetof(VisitDBInfo, passReason) == 460, "layout");
static_assert(offsetof(VisitDBInfo, visitTime) == 720, "layout");
static_assert(sizeof(VisitDBInfo) == 1040, "layout");
