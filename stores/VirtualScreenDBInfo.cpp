/*
 * Assigns a virtual screen field by field, its texts through copyStoreText. A screenID filling all
 * 48 bytes is cut to 47, or fewer where that would split a character.
 */
#include "VirtualScreenDBInfo.h"

#include "StoreText.h"

VirtualScreenDBInfo &VirtualScreenDBInfo::operator=(const VirtualScreenDBInfo &other)
{
    if (this == &other)
        return *this;
    id = other.id;
    copyStoreText(name, other.name, int(sizeof name));
    copyStoreText(screenID, other.screenID, int(sizeof screenID));
    tvSN = other.tvSN;
    left = other.left;
    top = other.top;
    right = other.right;
    bottom = other.bottom;
    copyStoreText(bgColor, other.bgColor, int(sizeof bgColor));
    copyStoreText(bgImage, other.bgImage, int(sizeof bgImage));
    return *this;
}
