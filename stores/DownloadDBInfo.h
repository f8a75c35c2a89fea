#pragma once

// One table_download row: a finished, cancelled or abandoned download. The
// record keeps devid before chanid, the table the other way round.
struct DownloadDBInfo
{
    int id = 0;
    char name[256] = {};
    char time[64] = {};     // when the row was written, "yyyy-MM-dd hh:mm:ss"
    int start = 0;          // seconds since 1970
    int stop = 0;
    int pos = 0;
    int devid = 0;
    int chanid = 0;
    char path[512] = {};
};
