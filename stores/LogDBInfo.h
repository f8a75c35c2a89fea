#pragma once

// One table_log row, and the log list's filter (from and to bound alarmtime).
struct LogDBInfo
{
    int id = 0;
    int devid = 0;
    int chanid = 0;
    int type = 0;           // SqlLogDatabase::LogType
    char from[32] = {};
    char to[32] = {};
    char alarmtime[32] = {}; // "yyyy-MM-dd hh:mm:ss"
    char user[32] = {};
    char log[512] = {};
    int favorite = 0;
};
