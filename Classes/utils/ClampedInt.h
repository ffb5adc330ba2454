#ifndef CLASSES_UTILS_CLAMPEDINT_H
#define CLASSES_UTILS_CLAMPEDINT_H

#include <cstdint>
#include <limits>

// Reply values are added to counters the server may already have filled to
// the brim: sums stop at the 32-bit limits instead of wrapping.
inline int ClampToInt(int64_t value)
{
    if (value > std::numeric_limits<int>::max()) {
        return std::numeric_limits<int>::max();
    }
    if (value < std::numeric_limits<int>::min()) {
        return std::numeric_limits<int>::min();
    }
    return static_cast<int>(value);
}

inline int SaturatingAdd(int a, int b)
{
    return ClampToInt(static_cast<int64_t>(a) + b);
}

inline int SaturatingSub(int a, int b)
{
    return ClampToInt(static_cast<int64_t>(a) - b);
}

#endif
