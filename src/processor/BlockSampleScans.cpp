#include "processor/BlockSampleScans.h"

#include <cstdint>
#include <cstring>

// Both scans work on the samples' bit patterns: with the sign bit cleared, a float is finite
// exactly when its pattern lies below that of infinity, and larger non-negative floats have
// larger patterns. Integer selects and maxima are what the compiler turns into vector code.
namespace
{
constexpr std::uint32_t magnitudeBits = 0x7fffffffu;
constexpr std::uint32_t infinityBits = 0x7f800000u;

std::uint32_t bitsOf (float sample) noexcept
{
    std::uint32_t bits;
    std::memcpy (&bits, &sample, sizeof (bits));
    return bits;
}

float floatOf (std::uint32_t bits) noexcept
{
    float sample;
    std::memcpy (&sample, &bits, sizeof (sample));
    return sample;
}
} // namespace

float BlockSampleScans::finitePeak (const float* samples, int numSamples) noexcept
{
    // Signed: a magnitude's pattern fits, and signed comparisons are the ones every x86-64
    // vector unit has.
    std::int32_t peak = 0;

    for (int i = 0; i < numSamples; ++i)
    {
        const auto magnitude = (std::int32_t) (bitsOf (samples[i]) & magnitudeBits);
        const auto counted = magnitude < (std::int32_t) infinityBits ? magnitude : 0;
        peak = counted > peak ? counted : peak;
    }

    return floatOf ((std::uint32_t) peak);
}

void BlockSampleScans::silenceNonFinite (float* samples, int numSamples) noexcept
{
    for (int i = 0; i < numSamples; ++i)
    {
        const auto bits = bitsOf (samples[i]);
        samples[i] = floatOf ((bits & magnitudeBits) < infinityBits ? bits : 0u);
    }
}
