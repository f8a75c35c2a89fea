#pragma once

// SQLite's own file layer, except that a path through an open folder's
// descriptor ("/proc/self/fd/<n>/...") is kept as given. SQLite otherwise
// resolves every link in a path and opens the file by the folder's name,
// which in a temporary folder others may rename can name another folder by
// the time the file is opened; kept, the path reaches the folder that was
// made and checked.
class HeldFolderVfs
{
public:
    // The layer's name for sqlite3_open_v2, registered on first use.
    static const char *name();
    // Makes it the layer every connection of this process opens with.
    static void makeDefault();
};
