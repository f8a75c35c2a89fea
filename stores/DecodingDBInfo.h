#pragma once

#include <cstdint>

// One cell of a TV wall bound to a decoder output, one row of the decoding
// table.
struct DecodingDBInfo
{
    int32_t id = -1;
    int32_t tvSN = -1;          // the wall's id
    int32_t deviceid = -1;      // the decoder master the output belongs to
    int32_t channel = -1;       // output number on the decoder
    char decodeid[64] = {};
    int32_t planviewid = -1;
    int32_t screen = -1;        // number of the wall cell
    int32_t row = 0;
    int32_t col = 0;
    char screenID[48] = {};     // the virtual screen the cell belongs to

    DecodingDBInfo() = default;
    DecodingDBInfo(const DecodingDBInfo &other);
    // Both copy every field, the texts cut to their field less the NUL.
    DecodingDBInfo &operator=(const DecodingDBInfo &other);
};
