#pragma once

#include <cstdint>
#include <limits>

// Arithmetic on numbers that come from outside (device records, files,
// settings): a result that does not fit saturates instead of overflowing.
namespace CheckedMath {

inline int32_t add(int32_t a, int32_t b)
{
    int32_t sum = 0;
    if (!__builtin_add_overflow(a, b, &sum))
        return sum;
    return b > 0 ? std::numeric_limits<int32_t>::max() : std::numeric_limits<int32_t>::min();
}

inline int64_t multiply(int64_t a, int64_t b)
{
    int64_t product = 0;
    if (!__builtin_mul_overflow(a, b, &product))
        return product;
    return (a < 0) != (b < 0) ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max();
}

} // namespace CheckedMath
