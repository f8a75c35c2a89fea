#pragma once

#include <QString>

// One organisation of the guest tree (orgtable).
struct OrgDBInfo
{
    int orgId = 0;
    int parentId = 0;  // 0 for a top-level organisation
    QString name;
};
