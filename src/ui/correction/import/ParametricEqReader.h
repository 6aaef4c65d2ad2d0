#pragma once

#include <juce_core/juce_core.h>

#include <vector>

namespace CorrectionImport
{
/** One accepted filter line: a biquad with a0 normalised to 1. */
struct BiquadCoefficients
{
    double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
};

enum class CookbookFilterType
{
    peaking,
    lowShelf,
    highShelf,
};

/** Equalizer APO / AutoEQ filters are evaluated at this rate, whatever the processing rate. */
inline constexpr double kParametricDesignRate = 48000.0;

/** Points of the evaluated curve, log-spaced from 20 Hz to 20 kHz. */
inline constexpr int kParametricCurvePoints = 512;

/** Maps a filter type word (any case) to a cookbook filter; false for unsupported types. */
bool cookbookFilterTypeFromName (const juce::String& name, CookbookFilterType& type);

/** Audio EQ Cookbook biquad at 48 kHz. A vanishing a0 gives the identity filter. */
BiquadCoefficients makeCookbookBiquad (CookbookFilterType type, double frequencyHz, double gainDb, double q);

/** Reads one trimmed "Filter" line; false when the line is dropped. */
bool parseFilterLine (const juce::String& line, BiquadCoefficients& filter);

/** The "Preamp:" and "Filter" lines of a text file, in file order. */
struct ParametricEqText
{
    float preampDb = 0.0f;
    std::vector<BiquadCoefficients> filters;
    bool levelOutOfRange = false; ///< a preamp beyond +-kMaxCorrectionLevelDb
};

ParametricEqText readParametricEqLines (const juce::StringArray& lines);

/** f(i) = 10^(log10(20) + 3 i / 511), i = 0 .. 511. */
double parametricCurveFrequency (int index);

/** 20 log10(max(|H|, 1e-12)) of the filter at the frequency, at the 48 kHz design rate. */
double biquadMagnitudeDb (const BiquadCoefficients& filter, double frequencyHz);

/** Appends the 512-point curve: preamp plus every filter's level, the right side a copy of the
    left. A point whose level does not fit a float is left out. */
void appendParametricCurve (const ParametricEqText& eq,
                            std::vector<float>& frequencies,
                            std::vector<float>& leftDb,
                            std::vector<float>& rightDb);
} // namespace CorrectionImport
