#pragma once

// The delete filter of table_chanright built by the user and role pages: a
// user's rights have roleid 0, a role's rights userid 0.
struct ChanRightDBInfo
{
    int id = 0;
    int spare1 = 0;
    int type = 0;
    int roleid = 0;
    int userid = 0;
    int spare2 = 0;
    int spare3 = 0;
    char mark[64] = {};
};
