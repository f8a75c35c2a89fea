#pragma once

// One table_searchlog row: an event search saved by the history list.
struct SearchLogDBInfo
{
    int id = 0;
    double devid = 0;       // a whole device id
    int chanid = 0;
    char tmbegin[32] = {};
    char tmend[32] = {};
    int alarmtype = 0;
    int dealtype = 0;
    char mark[256] = {};
};
