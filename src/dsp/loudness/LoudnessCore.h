#pragma once

#include "dsp/loudness/CoderArray.h"
#include "dsp/loudness/KWeightingFilter.h"
#include "dsp/loudness/LoudnessGating.h"

#include <cstdint>
#include <vector>

struct LoudnessMeterPluginStackData;

/** The integrated-loudness record of the meter. */
struct d_struct_T
{
    double integratedLoudness = 0.0;
    double gatedPowerSum = 0.0;
    double gatedBlockCount = 0.0;
    double relativeGate = 0.0;
};

namespace coder
{
/** Momentary, short-term, integrated loudness, loudness range and true peak of a stereo signal
    (ITU-R BS.1770, EBU R 128 and Tech 3342). A value-initialised meter is new (state 0). */
class loudnessMeter
{
public:
    static constexpr int truePeakFactors = 8;   // L = 256, 128, ..., 2
    static constexpr int truePeakHistoryPerColumn = 23;
    static constexpr int truePeakHistorySize = truePeakFactors * 2 * truePeakHistoryPerColumn;

    bool released = false;
    int32_t state = 0;
    bool setupDone = false;
    bool propertiesChanged = false;
    double sampleRate = 0.0;
    double channelWeights[5] {};
    KWeightingFilter weightingFilter {};
    double activeWeights[2] {};

    double momentarySlots[8] {};
    double momentaryPending = 0.0;
    double momentarySlot = 0.0;
    double momentaryLoudness = 0.0;
    double momentaryHopCount = 0.0;

    double shortTermSlots[60] {};
    double shortTermPending = 0.0;
    double shortTermSlot = 0.0;
    double shortTermLoudness = 0.0;
    double shortTermHopCount = 0.0;

    double momentaryHop = 0.0;
    double momentaryWindow = 0.0;
    double momentaryHopsPerWindow = 0.0;
    double shortTermHop = 0.0;
    double shortTermWindow = 0.0;
    double shortTermHopsPerWindow = 0.0;

    /** Per factor (in the order above) and column, the last 23 input samples, oldest first. */
    double truePeakHistory[truePeakHistorySize] {};
    double channelCount = 0.0;
    d_struct_T integrated;
    double loudnessRange = 0.0;

    /** The integrated gate and the loudness range, kept up to date block by block: the meter
        keeps no list of every block or short-term value (a long session would hold hundreds of
        megabytes of them). */
    IntegratedGateTracker integratedGate;
    LoudnessRangeTracker rangeTracker;

    /** The block's true peak in dBTP as a 1 x 1 result (empty 0 x 2 for a block of no rows). */
    void computeTruePeak (LoudnessMeterPluginStackData* work, const coder::array<double, 2>& x,
                          coder::array<double, 2>& result);

    /** The block upsampled by the factor of the meter's rate, continuing from its history. */
    void interpolateTruePeak (LoudnessMeterPluginStackData* work, const coder::array<double, 2>& x,
                              coder::array<double, 2>& y);

    void clearMeasurements();
    void computeWindowGeometry();
};
} // namespace coder

class derivedAudioPlugin
{
public:
    bool released = false;
    int32_t state = 0;
    bool setupDone = false;
    double sampleRate = 0.0;
    double channelWeights[5] {};
    coder::loudnessMeter meter;

    /** Restarts the measurement for the current sampleRate; keeps the true-peak history. */
    void resetImpl();
};

struct LoudnessMeterPluginPersistentData
{
    derivedAudioPlugin plugin;
    bool defaulted = false;
};

/** Work block of the core: scratch that the calls reuse, and the persistent block. */
struct LoudnessMeterPluginStackData
{
    std::vector<double> block;        // N x 2 copy of the input
    std::vector<double> weighted;     // N x 2 K-weighted
    std::vector<double> squares;      // N x 2 scaled squares
    std::vector<double> interpolationInput;  // history + block of one column
    std::vector<double> phaseOutput;         // one phase of one column
    LoudnessMeterPluginPersistentData* pd = nullptr;
};

/** Gives the persistent block its default properties (44.1 kHz, weights 1, 1, 1, 1.41, 1.41). */
void setLoudnessCoreDefaults (LoudnessMeterPluginPersistentData& pd);

/** Measures one stereo block of *leftSize frames and copies it to the two outputs. */
void processEntryPoint (LoudnessMeterPluginStackData* work, double samplesPerFrame,
                        const double* left, const int* leftSize,
                        const double* right, const int* rightSize,
                        double* leftOut, int* leftOutSize,
                        double* rightOut, int* rightOutSize);

namespace coder
{
/** Column sums of an N x 2 matrix in the core's summation order. */
void sum (const coder::array<double, 2>& x, double out[2]);

/** Interpolation FIR kernels for factors 8, 4 and 2 (24 L taps) over the zero-stuffed
    columns of x, each column continuing from its state (24 L - 1 values per column). */
void d_filter (const coder::array<double, 2>& x, const double* zi, coder::array<double, 2>& y, double* zf);
void e_filter (const coder::array<double, 2>& x, const double* zi, coder::array<double, 2>& y, double* zf);
void f_filter (const coder::array<double, 2>& x, const double* zi, coder::array<double, 2>& y, double* zf);
} // namespace coder
