/*
 * Assigns a wall record field by field, so that both texts pass through copyStoreText, which also
 * clears what follows them.
 */
#include "TvWallDBInfo.h"

#include "StoreText.h"

TvWallDBInfo &TvWallDBInfo::operator=(const TvWallDBInfo &other)
{
    if (this == &other)
        return *this;
    id = other.id;
    copyStoreText(name, other.name, int(sizeof name));
    tvsize = other.tvsize;
    row = other.row;
    col = other.col;
    active = other.active;
    copyStoreText(note, other.note, int(sizeof note));
    master = other.master;
    return *this;
}
