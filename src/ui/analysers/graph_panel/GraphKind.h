#pragma once

#include <cstdint>

/** The analyser kinds. The number is what stored layouts, the window slots and the selector
    buttons key on; mobile (8) is reserved: no tile, window or selector button exists for it
    and layout text never holds it. */
enum class GraphKind : std::int32_t
{
    vectorscope = 0,
    polarSample = 1,
    polarLevel = 2,
    spectrum = 3,
    spectrogram = 4,
    waveform = 5,
    metering = 6,
    loudness = 7,
    mobile = 8
};

namespace GraphKinds
{
/** The kinds a panel can host or a window can show: 0 to 7. */
inline constexpr int hostableCount = 8;

constexpr bool isHostable (GraphKind kind) noexcept
{
    return static_cast<std::int32_t> (kind) >= 0 && static_cast<std::int32_t> (kind) < hostableCount;
}

constexpr int index (GraphKind kind) noexcept { return static_cast<int> (kind); }

constexpr GraphKind fromIndex (int i) noexcept { return static_cast<GraphKind> (i); }

/** The name in layout text ("vectorscope", ..., "loudness"; "mobile" for 8); null outside 0 to 8. */
const char* layoutName (GraphKind kind) noexcept;

/** The seven-language title table of a hostable kind (the selector buttons' and tiles'
    titles); null for other kinds. */
const char* const* titleTable (GraphKind kind) noexcept;
} // namespace GraphKinds
