#pragma once

#include <algorithm>
#include <cstring>

/** Block copies into and out of a circular buffer: at most two contiguous runs each, instead of
    wrapping the index sample by sample. `position` lies in [0, ringLength) and `count` is at
    most ringLength. */
namespace CircularSpans
{
inline void write (float* ring, int ringLength, int position, const float* source, int count) noexcept
{
    const auto first = std::min (count, ringLength - position);
    std::memcpy (ring + position, source, sizeof (float) * (size_t) first);
    std::memcpy (ring, source + first, sizeof (float) * (size_t) (count - first));
}

inline void read (float* destination, const float* ring, int ringLength, int position, int count) noexcept
{
    const auto first = std::min (count, ringLength - position);
    std::memcpy (destination, ring + position, sizeof (float) * (size_t) first);
    std::memcpy (destination + first, ring, sizeof (float) * (size_t) (count - first));
}
} // namespace CircularSpans
