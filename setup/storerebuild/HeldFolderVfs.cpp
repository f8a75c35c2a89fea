/*
 * Copies SQLite's default file layer and replaces only its path resolution: a path under
 * /proc/self/fd/ comes back unchanged, and others go to the base layer.
 */
#include "HeldFolderVfs.h"

#include <sqlite3.h>

#include <cstring>

namespace {

const char kName[] = "tavrex-held";
const char kHeld[] = "/proc/self/fd/";

sqlite3_vfs s_vfs;
sqlite3_vfs *s_base = nullptr;

int fullPathname(sqlite3_vfs *, const char *path, int size, char *out)
{
    if (std::strncmp(path, kHeld, sizeof kHeld - 1) != 0)
        return s_base->xFullPathname(s_base, path, size, out);
    const size_t length = std::strlen(path);
    // The closing zero needs a byte too: 10 characters are refused at size 10 and fit at 11.
    if (size < 0 || length >= size_t(size))
        return SQLITE_CANTOPEN;
    std::memcpy(out, path, length + 1);
    return SQLITE_OK;
}

sqlite3_vfs *registered()
{
    static sqlite3_vfs *const vfs = [] {
        // Found before the copy is registered, so that s_base stays the original layer even after
        // makeDefault().
        s_base = sqlite3_vfs_find(nullptr);
        s_vfs = *s_base;
        s_vfs.pNext = nullptr;
        s_vfs.zName = kName;
        s_vfs.xFullPathname = fullPathname;
        sqlite3_vfs_register(&s_vfs, 0);
        return &s_vfs;
    }();
    return vfs;
}

} // namespace

const char *HeldFolderVfs::name()
{
    return registered()->zName;
}

void HeldFolderVfs::makeDefault()
{
    sqlite3_vfs_register(registered(), 1);
}
