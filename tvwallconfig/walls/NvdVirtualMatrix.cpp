/*
 * Turns a wall's virtual screens, and the decoder outputs bound to them, into one fixed-size
 * block. Bindings are matched to their screen by screen id, and each output's cell becomes a
 * rectangle in wall units. A false result may leave the block partly filled, so it must not be
 * used then.
 */
#include "NvdVirtualMatrix.h"

#include "StoreText.h"
#include "TvWallUnits.h"

#include <cstring>

bool NvdVirtualMatrix::fill(const TvWallDBInfo &wall, const QList<VirtualScreenDBInfo> &screens,
                            const QList<DecodingDBInfo> &decodings, NVD_VIRTUAL_MATRIX &out)
{
    // Zeroing also starts both counters at 0; each serves as the index of the next free entry.
    std::memset(&out, 0, sizeof out);
    if (screens.size() > NVD_VIRTUAL_MATRIX::kMaxScreens)
        return false;
    copyStoreText(out.szName, wall.name, int(sizeof out.szName));
    for (const VirtualScreenDBInfo &vs : screens) {
        NVD_VIRTUAL_SCREEN &entry = out.screens[out.nScreenCount];
        copyStoreText(entry.szScreenId, vs.screenID, int(sizeof entry.szScreenId));
        copyStoreText(entry.szName, vs.name, int(sizeof entry.szName));
        entry.left = vs.left;
        entry.top = vs.top;
        entry.right = vs.right;
        entry.bottom = vs.bottom;
        for (const DecodingDBInfo &d : decodings) {
            if (std::strncmp(d.screenID, vs.screenID, sizeof vs.screenID) != 0)
                continue;
            // The 129th output still fits; a 130th ends the fill.
            if (entry.nWindowCount >= NVD_VIRTUAL_SCREEN::kMaxWindows)
                return false;
            NVD_MATRIX_WINDOW &window = entry.windows[entry.nWindowCount];
            copyStoreText(window.szDecodeId, d.decodeid, int(sizeof window.szDecodeId));
            window.left = tvWallUnits(d.col, wall.col);
            window.top = tvWallUnits(d.row, wall.row);
            // The right edge is computed as the left edge of the next column, so neighbouring
            // windows meet without a gap or overlap from rounding.
            window.right = tvWallUnits(d.col + 1, wall.col);
            window.bottom = tvWallUnits(d.row + 1, wall.row);
            ++entry.nWindowCount;
        }
        ++out.nScreenCount;
    }
    return true;
}
