#pragma once

// One table_keep row of the kept-files page.
struct KeepDBInfo
{
    int id = 0;
    char name[256] = {};
    char time[32] = {};
    char path[512] = {};
};
