#pragma once

#include <QString>

// What the guest table shows of one guest: a page of these is read for every
// page turn, so it carries none of the feature and picture of PersonDBInfo.
struct GuestPageRow
{
    int personId = 0;
    int sex = 0;
    QString name;
    QString certificate;
    QString company;
};
