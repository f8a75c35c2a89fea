#pragma once

#include <QList>

// One table_user row. password holds the typed text on its way into the store
// and the stored (hashed) form on its way out.
struct UserDBInfo
{
    int id = 0;
    char name[32] = {};
    char password[64] = {};
    int remix = 0;          // multiplex flag, 0 or 1
    int spare = 0;          // not stored
    int role = 0;           // table_role id
    int right = 0;          // user-rights bit mask
    int org = 0;
    char mark[64] = {};
    QList<int> list;        // the user pages' own; the store neither reads nor writes it
};
