#pragma once

// Wall coordinates: 8192 units across the wall's full width or height. A
// grid line part / whole of the way across, computed in single precision and
// truncated toward zero as the decoder expects.
inline int tvWallUnits(int part, int whole)
{
    if (whole <= 0)
        return 0;
    return int(float(part) / float(whole) * 8192.0f);
}
