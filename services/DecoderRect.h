/*
 * Fixes a block of four 32-bit integers at 16 bytes; the compile-time checks stop the build if an
 * offset or the size changes.
 */
#pragma once

#include <cstddef>
#include <cstdint>

// A rectangle in decoder coordinates, the attachment of command 1012.
struct DecoderRect
{
    int32_t left;
    int32_t top;
    int32_t right;
    int32_t bottom;
};

static_assert(offsetof(DecoderRect, left) == 0, "layout");
static_assert(offsetof(DecoderRect, top) == 4, "layout");
static_assert(offsetof(DecoderRect, right) == 8, "layout");
static_assert(offsetof(DecoderRect, bottom) == 12, "layout");
static_assert(sizeof(DecoderRect) == 16, "layout");
