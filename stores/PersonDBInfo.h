#pragma once

#include <cstddef>
#include <cstring>

// One registered guest (a table_person row), copied whole by the guest pages.
struct PersonDBInfo
{
    static constexpr int maxFeatureValues = 4096;

    int personId;
    char name[64];
    int sex;
    int org;           // orgId of the guest's organisation
    int type;          // kind of identity document
    char certificate[64];
    char company[256];
    char feature[maxFeatureValues * 4];  // face feature, four-byte values
    char spare[512];                     // not stored
    char picturePath[256];

    PersonDBInfo() { std::memset(this, 0, sizeof *this); }
};

static_assert(offsetof(PersonDBInfo, name) == 4, "layout");
static_assert(offsetof(PersonDBInfo, sex) == 68, "layout");
static_assert(offsetof(PersonDBInfo, certificate) == 80, "layout");
static_assert(offsetof(PersonDBInfo, company) == 144, "layout");
static_assert(offsetof(PersonDBInfo, feature) == 400, "layout");
static_assert(offsetof(PersonDBInfo, spare) == 16784, "layout");
static_assert(offsetof(PersonDBInfo, picturePath) == 17296, "layout");
static_assert(sizeof(PersonDBInfo) == 17552, "layout");
