#pragma once

#include <QList>

// One table_role row, edited by the role pages and created by the first-run
// dialog; the log store persists it.
struct RoleDBInfo
{
    int id = 0;
    char name[32] = {};
    int right = 0;          // user-rights bit mask, copied to the role's users
    int org = 0;
    char mark[64] = {};
    QList<int> list;        // the role pages' own; the store neither reads nor writes it
};
