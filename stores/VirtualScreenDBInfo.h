#pragma once

#include <cstdint>

// One virtual screen of a TV wall, one row of the virtualScreen table: the
// rectangle of the wall (in 1/8192 of its width and height) that a decoder
// shows as one screen, addressed by its screenID text.
struct VirtualScreenDBInfo
{
    int32_t id = 0;
    char name[128] = {};
    char screenID[48] = {};
    int32_t tvSN = 0;       // the wall's id
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    char bgColor[64] = {};
    char bgImage[240] = {};
    char reserved[255] = {};    // not stored; assignment leaves it alone

    VirtualScreenDBInfo() = default;
    VirtualScreenDBInfo(const VirtualScreenDBInfo &other) = default;
    // Copies the stored fields, each text cut to its field less its NUL.
    VirtualScreenDBInfo &operator=(const VirtualScreenDBInfo &other);
};
