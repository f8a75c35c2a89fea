#pragma once

// One table_mark row: a playback mark on a channel at a moment.
struct MarkDBInfo
{
    int id = 0;
    double devid = 0;       // a whole device id
    int chanid = 0;
    char time[64] = {};     // "yyyy-MM-dd hh:mm:ss"
    char mark[256] = {};
};
