#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Text form of a stored correction curve: JUCE's MemoryBlock base-64 text of a little-endian
    record (version, zero-terminated UTF-8 name, point count, then per point frequency, left dB
    and right dB as 32-bit floats; version 1 records carry no right column). */
namespace CorrectionCurveBlob
{
inline constexpr int minPoints = 2;
inline constexpr int maxPoints = 65536;
inline constexpr int currentVersion = 2;

/** Largest record accepted when reading; far above any real curve, so that a forged byte
    count can never ask for a huge buffer. */
inline constexpr int64_t maxRecordBytes = 16 * 1024 * 1024;

struct Curve
{
    std::vector<float> frequencies, leftDb, rightDb;
    juce::String name;
};

/** Encodes a version 2 record. The caller has checked the point count and the lengths. */
juce::String encode (const std::vector<float>& frequencies,
                     const std::vector<float>& leftDb,
                     const std::vector<float>& rightDb,
                     const juce::String& name);

/** Decodes a stored text. Everything that decides a size (byte count, character count,
    version, point count, record length) is checked before anything curve-sized is allocated;
    a record that ends before its last point fails. On failure `out` is left untouched and
    `error` (if given) says why. */
bool decode (const juce::String& text, Curve& out, juce::String* error = nullptr);
} // namespace CorrectionCurveBlob
