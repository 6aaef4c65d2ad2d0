/*
 * Describes the main parameters as one ordered list of rows, built once and handed out by
 * reference. Small builders fill one MainParameterDefinition each, and they all go through
 * floatRow, so bounds and defaults are floats whatever the kind. buildDefinitions joins three
 * parts in a fixed order: a literal list numbered 0 to 208, 48 rows generated from driveCurves and
 * four closing rows, 261 in all. The numbers in the row comments are positions in the finished
 * vector, so inserting or removing a row shifts each number after it.
 */
#include "processor/parameters/MainParameterTable.h"

namespace
{
// The base that the other four builders call. It leaves interval, skew and choices at whatever a
// new MainParameterDefinition holds. Bounds and default are neither compared nor clamped, so the
// caller has to keep minimum <= default <= maximum. Whole numbers in the table convert on the way
// in: the drive row's 0, 20, 0 arrive as 0.0, 20.0 and 0.0.
MainParameterDefinition floatRow (const juce::String& id, const juce::String& name, float minimum, float maximum, float defaultValue,
                                  ParameterClass parameterClass = ParameterClass::plain)
{
    MainParameterDefinition row;
    // The spelling matters outside this table: the state code looks up "factory_drive_mode", the
    // identifier of row 206, by that exact string. Renaming an identifier therefore means changing
    // its lookups too, and saved states find their entries by identifier as well.
    row.identifier = id;
    row.name = name;
    // The bool, int and choice builders replace this after the call, so a row that comes straight
    // from here is a plain float value.
    row.kind = MainParameterKind::floatValue;
    // Plain unless the caller says otherwise: "input" passes no class and stays plain, while
    // "limiter_bypass" asks for meta and "fft_hold" for nonAutomatable.
    row.parameterClass = parameterClass;
    row.minimum = minimum;
    row.maximum = maximum;
    row.defaultValue = defaultValue;
    return row;
}

// A float row with an interval and skew of its own. Mind the argument order: interval and skew
// stand between the maximum and the default, while floatRow has the default right after the
// maximum. All five are floats, so swapped arguments still compile. There is no class argument, so
// these rows are plain. Rows 50 and 57 use it with the same range, interval and skew and differ in
// their defaults, 0.1 and 0.01.
MainParameterDefinition skewedFloatRow (const juce::String& id, const juce::String& name, float minimum, float maximum, float interval,
                                        float skew, float defaultValue)
{
    auto row = floatRow (id, name, minimum, maximum, defaultValue);
    // Set after the call because floatRow does not touch either field; the other builders leave
    // both as they were.
    row.interval = interval;
    row.skew = skew;
    return row;
}

// Holds a switch as a float range from 0 to 1, with true as 1.0 and false as 0.0.
// "adaptPeakGateMode" becomes minimum 0, maximum 1, default 1, while "tone" has the same bounds
// and default 0.
MainParameterDefinition boolRow (const juce::String& id, const juce::String& name, bool defaultValue,
                                 ParameterClass parameterClass = ParameterClass::plain)
{
    auto row = floatRow (id, name, 0.0f, 1.0f, defaultValue ? 1.0f : 0.0f, parameterClass);
    // Only the kind tells a switch from a continuous value here: "ch_link" has the same bounds of
    // 0 and 1 and the same default of 0 as "tone", yet is a float value.
    row.kind = MainParameterKind::boolValue;
    return row;
}

// Takes whole numbers and stores them as floats. A float holds integers exactly up to 16777216,
// and the largest bound used in the table is 4096, so nothing is rounded: "inputBlockSize" keeps
// 16, 4096 and 64 as given. Like the skewed builder it has no class argument, so int rows are
// plain.
MainParameterDefinition intRow (const juce::String& id, const juce::String& name, int minimum, int maximum, int defaultValue)
{
    auto row = floatRow (id, name, (float) minimum, (float) maximum, (float) defaultValue);
    // Without this the row would pass as a float value, and a consumer that goes by kind could no
    // longer tell that fractions are not meant.
    row.kind = MainParameterKind::intValue;
    return row;
}

// The default is a zero-based position in the list, not a label or a value. "window_type" passes
// 2, which picks "Hann", the third of its eight labels. The caller has to keep the index below the
// number of choices, as it is not checked here.
MainParameterDefinition choiceRow (const juce::String& id, const juce::String& name, const juce::StringArray& choices, int defaultIndex,
                                   ParameterClass parameterClass = ParameterClass::plain)
{
    // The upper bound follows from the list, so the two cannot drift apart: the five sizes of
    // "fft_size" give the range 0 to 4, and the two labels of "bypass" give 0 to 1. An empty list
    // would give -1, below the minimum, so each choice row needs at least one label.
    auto row = floatRow (id, name, 0.0f, (float) (choices.size() - 1), (float) defaultIndex, parameterClass);
    row.kind = MainParameterKind::choiceValue;
    // The order of the labels is part of the parameter's meaning. A label added at the end only
    // raises the maximum by one; one inserted earlier moves those behind it to new indices, so the
    // default and any index kept elsewhere would then select a different label.
    row.choices = choices;
    return row;
}

// Drive-to-reduction curves: six points each, drive then reduction per point.
struct DriveCurve
{
    // The start of the generated identifiers, so it is subject to the same care as any other
    // identifier: changing "simple" would rename twelve parameters at once.
    const char* identifierWord;
    // Goes into the names only and may differ from the identifier word, as in the first curve,
    // where "zaroPass1" goes with "ZARO P1".
    const char* nameWord;
    // Entry n here belongs to entry n of reductions. The size of six is repeated as the loop bound
    // in buildDefinitions, so both have to change together. An initialiser with fewer values would
    // compile and fill the rest with zeros.
    float drives[6];
    // These become defaults of rows that range from -1 to 1, so each value has to stay inside that
    // range; the present ones run from -0.74 to 0.98.
    float reductions[6];
};

// The order here decides the order of the generated rows, and it matches the order of the labels
// in rows 10 and 11. In each curve the drives rise from 0 to 20, but the points between are not
// evenly spaced or shared: "simple" has 6 and 11 as its third and fourth points where the others
// have 8 and 12, and "enhanced" has 15 as its fifth where the others have 16.
const DriveCurve driveCurves[] {
    { "zaroPass1", "ZARO P1", { 0, 4, 8, 12, 16, 20 }, { 0.24f, 0.05f, 0.12f, 0.19f, 0.51f, 0.68f } },
    { "simple", "Simple", { 0, 4, 6, 11, 16, 20 }, { 0.34f, -0.21f, -0.38f, -0.41f, 0.12f, 0.23f } },
    { "standard", "Standard", { 0, 4, 8, 12, 16, 20 }, { 0.78f, -0.05f, -0.57f, -0.74f, -0.45f, -0.3f } },
    { "enhanced", "Enhanced", { 0, 4, 8, 12, 15, 20 }, { 0.98f, 0.24f, -0.05f, 0.02f, 0.29f, 0.43f } },
};

// Builds the whole table afresh on each call, creating several strings per row.
// mainParameterDefinitions calls it once and keeps the result, so code elsewhere should go through
// that function.
std::vector<MainParameterDefinition> buildDefinitions()
{
    // The position in this list is the position in the vector. What the last number of a row means
    // depends on the builder: an int or float row gives the value itself, as 64 for
    // "inputBlockSize", while a choice row gives an index, so the 10 of "spectrogram_history"
    // selects "360", the eleventh label. A row that names no parameter class is plain, which is
    // easily missed when copying one of the display rows that are not automatable.
    std::vector<MainParameterDefinition> rows {
        // Core gains and modes, limiter types, safety limiter
        /*   0 */ floatRow ("input", "Input", -20, 20, 0),
        /*   1 */ floatRow ("output", "Output", -20, 20, 0),
        /*   2 */ floatRow ("drive", "Drive", 0, 20, 0),
        /*   3 */ floatRow ("threshold", "Threshold", -30, 0, 0),
        /*   4 */ floatRow ("ch_link", "Ch Link", 0, 1, 0),
        /*   5 */ choiceRow ("bypass", "", { "in", "out" }, 0),
        /*   6 */ boolRow ("limiter_bypass", "Limiter Bypass", false, ParameterClass::meta),
        /*   7 */ boolRow ("tone", "Tone", false),
        /*   8 */ boolRow ("useMathFunctions", "Use Math Functions", false),
        /*   9 */ floatRow ("driveReductionScale", "Drive Reduction Scale", -5, 2, 0),
        /*  10 */ choiceRow ("typeLimiter1Slot1", "Limiter 1 Type", { "ZARO PASS1", "SIMPLE", "STANDARD", "ENHANCED" }, 0, ParameterClass::meta),
        /*  11 */ choiceRow ("typeLimiter2Slot1", "Limiter 2 Type", { "ZARO PASS1", "SIMPLE", "STANDARD", "ENHANCED" }, 1, ParameterClass::meta),
        /*  12 */ boolRow ("safety_enabled", "Safety Enabled", false),
        /*  13 */ floatRow ("safety_attack", "Safety Attack", 0, 5, 0.0001f),
        /*  14 */ floatRow ("safety_release", "Safety Release", 1, 500, 20),
        /*  15 */ floatRow ("safety_knee", "Safety Knee", 0, 12, 0),

        // Input leveling
        /*  16 */ boolRow ("inputLevelingEnabled", "Input Leveling Enabled", false, ParameterClass::meta),
        /*  17 */ intRow ("inputBlockSize", "Input Block Size", 16, 4096, 64),
        /*  18 */ intRow ("inputOverlap", "Input Overlap", 16, 2048, 16),
        /*  19 */ floatRow ("inputPeakSmoother", "Input Peak Smoother", 0, 1, 0.1f),
        /*  20 */ floatRow ("inputRmsSmoother", "Input RMS Smoother", 0, 1, 0.1f),
        /*  21 */ floatRow ("inputLimiterRelease", "Input Limiter Release", 0.001f, 0.5f, 0.01f),
        /*  22 */ floatRow ("inMaxGainDb", "Input Max Gain", -12, 12, 12),
        /*  23 */ floatRow ("inMinGainDb", "Input Min Gain", -12, 12, -12),
        /*  24 */ floatRow ("inCrestComp", "Input Crest Compensation", 0, 1, 0.35f),

        // Adaptive drive
        /*  25 */ floatRow ("adaptTargetPercent", "Adaptive Target %", 0, 2, 1),
        /*  26 */ floatRow ("adaptEvalIntervalMs", "Adaptive Eval Interval", 5, 100, 50),
        /*  27 */ floatRow ("adaptRampRateDbSec", "Adaptive Ramp Rate", 0.1f, 5, 0.5f),
        /*  28 */ floatRow ("adaptVelocityFloor", "Adaptive Velocity Floor", 0, 0.5f, 0),
        /*  29 */ floatRow ("adaptMaxDriveDb", "Adaptive Max Drive", 0, 24, 12),
        /*  30 */ floatRow ("peakAdaptThreshold", "Peak Adapt Threshold", 0.8f, 1, 1),
        /*  31 */ boolRow ("adaptPeakGateMode", "Peak Gate Clamp Mode", true),
        /*  32 */ floatRow ("adaptBaselineMs", "Adaptive Baseline", 1000, 60000, 5000),
        /*  33 */ floatRow ("adaptShortWindowMs", "Adaptive Short Window", 500, 5000, 3000),
        /*  34 */ floatRow ("adaptIntegratedWindowMs", "Adaptive Integrated Window", 10000, 120000, 30000),
        /*  35 */ floatRow ("adaptLongWindowMs", "Adaptive Long Window", 30000, 600000, 120000),
        /*  36 */ floatRow ("adaptAccelThreshold", "Adaptive Accel Threshold", 0, 5, 1.7f),
        /*  37 */ intRow ("adaptGrEngagementEvals", "Adaptive GR Evaluation Count", 1, 16, 2),
        /*  38 */ floatRow ("adaptGrEngagementDb", "Adaptive GR Threshold", 0, 1, 0.07f),
        /*  39 */ floatRow ("adaptWeightA1Momentary", "Adaptive Weight A1 Momentary", 0, 2, 1),
        /*  40 */ floatRow ("adaptWeightBRms", "Adaptive Weight B RMS", 0, 2, 0.7f),
        /*  41 */ floatRow ("adaptWeightBMomentary", "Adaptive Weight B Momentary", 0, 2, 1),
        /*  42 */ floatRow ("adaptWeightCRms", "Adaptive Weight C RMS", 0, 2, 1.5f),
        /*  43 */ floatRow ("adaptWeightCMomentary", "Adaptive Weight C Momentary", 0, 2, 1),
        /*  44 */ choiceRow ("adaptShadowAnalysisMode", "Adaptive Shadow Analysis Mode", { "fast", "slow" }, 1, ParameterClass::meta),

        // Output leveling
        /*  45 */ boolRow ("outputLevelingEnabled", "Output Leveling Enabled", false),
        /*  46 */ intRow ("outputBlockSize", "Output Block Size", 1, 4096, 32),
        /*  47 */ intRow ("outputOverlap", "Output Overlap", 0, 2048, 16),
        /*  48 */ floatRow ("outputPeakSmoother", "Output Peak Smoother", 0, 1, 0.73f),
        /*  49 */ floatRow ("outputRmsSmoother", "Output RMS Smoother", 0, 1, 0.37f),
        /*  50 */ skewedFloatRow ("outputLimiterRelease", "Output Limiter Release", 0.001f, 0.95f, 0.0001f, 4.0288053f, 0.1f),
        /*  51 */ floatRow ("outMaxGainDb", "Output Max Gain", -12, 12, 12),
        /*  52 */ floatRow ("outMinGainDb", "Output Min Gain", -12, 12, -12),
        /*  53 */ floatRow ("outCrestComp", "Output Crest Compensation", 0, 1, 0.8f),

        // Soft safety limiter (legacy and MVP2)
        /*  54 */ intRow ("softSafetyAlgorithm", "Soft Safety Algorithm", 0, 1, 0),
        /*  55 */ floatRow ("softSafetyPeakSmootherMVP2", "Soft Safety MVP2 Peak Smoother", 0, 1, 0.1f),
        /*  56 */ floatRow ("softSafetyRmsSmootherMVP2", "Soft Safety MVP2 RMS Smoother", 0, 1, 0.1f),
        /*  57 */ skewedFloatRow ("softSafetyLimiterReleaseMVP2", "Soft Safety MVP2 Limiter Release", 0.001f, 0.95f, 0.0001f, 4.0288053f, 0.01f),
        /*  58 */ intRow ("softSafetyReferenceMode", "Soft Safety Reference Mode", 0, 2, 2),
        /*  59 */ floatRow ("softSafetyDeadband", "Soft Safety Deadband", 0, 6, 0),
        /*  60 */ floatRow ("softSafetyHoldMs", "Soft Safety Hold", 0, 200, 0),
        /*  61 */ floatRow ("softSafetyLookaheadMs", "Soft Safety Lookahead", 0, 5, 0),
        /*  62 */ floatRow ("softSafetyCrestBias", "Soft Safety Crest Bias", 0.5f, 2, 1),
        /*  63 */ floatRow ("softSafetyExploitAmount", "Soft Safety Exploit", 0, 1, 0),

        // Frequency-dependent reconstruction and timing
        /*  64 */ floatRow ("frequency_response", "Frequency Response", 0, 1, 0.3f),
        /*  65 */ floatRow ("reconstruction_freq_power", "Recon K Pow", 0, 2, 1),
        /*  66 */ choiceRow ("reconstruction_method", "Recon Method", { "Minimum", "Weighted", "RMS", "Peak-Aware", "Pure Research" }, 1, ParameterClass::meta),
        /*  67 */ floatRow ("tone_balance", "Tone Balance", -1, 1, 0.48f),
        /*  68 */ floatRow ("freq_attack_scale", "Freq Atk Scale", 0, 1, 0.05f),
        /*  69 */ floatRow ("freq_release_scale", "Freq Rel Scale", 0, 1, 0.05f),
        /*  70 */ boolRow ("attackReleaseScaleNew", "Attack Release Scale New", false),

        // Simple limiter, both stages
        /*  71 */ boolRow ("enabledSimpleLimiter1Slot1", "Enabled Simple L1S1", false),
        /*  72 */ floatRow ("kneeWidthSimpleLimiter1Slot1", "Knee Width Simple L1S1", 0, 20, 0),
        /*  73 */ floatRow ("attackSimpleLimiter1Slot1", "Attack Simple L1S1", 0.001f, 5, 0.02f),
        /*  74 */ floatRow ("releaseSimpleLimiter1Slot1", "Release Simple L1S1", 1, 500, 40),
        /*  75 */ floatRow ("lookaheadSimpleLimiter1Slot1", "Lookahead Simple L1S1", 0.001f, 15, 0.3f),
        /*  76 */ boolRow ("enabledSimpleLimiter2Slot1", "Enabled Simple L2S1", false),
        /*  77 */ floatRow ("thresholdSimpleLimiter2Slot1", "Threshold Simple L2S1", -30, 0, 0),
        /*  78 */ floatRow ("kneeWidthSimpleLimiter2Slot1", "Knee Width Simple L2S1", 0, 20, 10),
        /*  79 */ floatRow ("attackSimpleLimiter2Slot1", "Attack Simple L2S1", 0.001f, 5, 0.02f),
        /*  80 */ floatRow ("releaseSimpleLimiter2Slot1", "Release Simple L2S1", 1, 500, 20),
        /*  81 */ floatRow ("lookaheadSimpleLimiter2Slot1", "Lookahead Simple L2S1", 0.001f, 15, 0.68f),

        // ZARO limiter, both stages
        /*  82 */ floatRow ("attackLimiter1Slot1", "Attack L1S1", 0.001f, 5, 0.02f),
        /*  83 */ floatRow ("releaseLimiter1Slot1", "Release L1S1", 1, 500, 20),
        /*  84 */ floatRow ("lookaheadLimiter1Slot1", "Lookahead L1S1", 0.001f, 15, 0.68f),
        /*  85 */ boolRow ("maxFilterEnableLimiter1Slot1", "Max Filter L1S1", false),
        /*  86 */ floatRow ("maxFilterCutoffLimiter1Slot1", "Max Filter Cutoff L1S1", 50, 20000, 10000),
        /*  87 */ floatRow ("maxFilterSlopeLimiter1Slot1", "Max Filter Slope L1S1", 6, 48, 18),
        /*  88 */ floatRow ("attackLimiter2Slot1", "Attack L2S1", 0.001f, 5, 0.001f),
        /*  89 */ floatRow ("releaseLimiter2Slot1", "Release L2S1", 1, 500, 20),
        /*  90 */ floatRow ("lookaheadLimiter2Slot1", "Lookahead L2S1", 0.001f, 15, 0.68f),
        /*  91 */ boolRow ("maxFilterEnableLimiter2Slot1", "Max Filter L2S1", false),
        /*  92 */ floatRow ("maxFilterCutoffLimiter2Slot1", "Max Filter Cutoff L2S1", 50, 20000, 10000),
        /*  93 */ floatRow ("maxFilterSlopeLimiter2Slot1", "Max Filter Slope L2S1", 6, 48, 18),

        // Standard limiter, both stages
        /*  94 */ floatRow ("standardLookaheadL1S1", "Standard Lookahead L1S1", 0.001f, 15, 1.2f),
        /*  95 */ floatRow ("standardAttackL1S1", "Standard Attack L1S1", 0.001f, 5, 0.16f),
        /*  96 */ floatRow ("standardReleaseL1S1", "Standard Release L1S1", 1, 100, 9),
        /*  97 */ floatRow ("standardSmoothAmountL1S1", "Standard Smooth L1S1", 0, 1, 0.1f),
        /*  98 */ floatRow ("standardAutoEnvTransL1S1", "Standard Auto Env Trans L1S1", 1, 50, 18),
        /*  99 */ boolRow ("standardAutoEnvEnabledL1S1", "Standard Auto Attack L1S1", false),
        /* 100 */ boolRow ("standardAutoReleaseEnabledL1S1", "Standard Auto Release L1S1", false),
        /* 101 */ choiceRow ("standardAutoEnvModeL1S1", "Standard Auto Env Mode L1S1", { "PRE_IN", "POST_IN" }, 1),
        /* 102 */ floatRow ("standardLookaheadL2S1", "Standard Lookahead L2S1", 0.001f, 15, 1.2f),
        /* 103 */ floatRow ("standardAttackL2S1", "Standard Attack L2S1", 0.001f, 5, 0.16f),
        /* 104 */ floatRow ("standardReleaseL2S1", "Standard Release L2S1", 1, 100, 9),
        /* 105 */ floatRow ("standardSmoothAmountL2S1", "Standard Smooth L2S1", 0, 1, 0.5f),
        /* 106 */ floatRow ("standardAutoEnvTransL2S1", "Standard Auto Env Trans L2S1", 1, 50, 10),
        /* 107 */ boolRow ("standardAutoEnvEnabledL2S1", "Standard Auto Attack L2S1", false),
        /* 108 */ boolRow ("standardAutoReleaseEnabledL2S1", "Standard Auto Release L2S1", false),
        /* 109 */ choiceRow ("standardAutoEnvModeL2S1", "Standard Auto Env Mode L2S1", { "PRE_IN", "POST_IN" }, 0),

        // Enhanced limiter, both stages
        /* 110 */ floatRow ("enhancedLookaheadL1S1", "Enhanced Lookahead L1S1", 0.001f, 15, 0.62f),
        /* 111 */ floatRow ("enhancedAttackL1S1", "Enhanced Attack L1S1", 0.001f, 5, 0.3f),
        /* 112 */ floatRow ("enhancedReleaseL1S1", "Enhanced Release L1S1", 1, 100, 18),
        /* 113 */ floatRow ("enhancedRunningAvgSizeL1S1", "Enhanced Running Avg L1S1", 1, 256, 30),
        /* 114 */ floatRow ("enhancedRunningAvgWeightL1S1", "Enhanced Running Avg Weight L1S1", 0, 1, 0.45f),
        /* 115 */ floatRow ("enhancedMaxFilterLengthL1S1", "Enhanced Max Filter Length L1S1", 1, 512, 40),
        /* 116 */ floatRow ("enhancedMaxFilterHoldL1S1", "Enhanced Max Filter Hold L1S1", 0, 10, 0.3f),
        /* 117 */ floatRow ("enhancedLookaheadL2S1", "Enhanced Lookahead L2S1", 0.001f, 15, 0.62f),
        /* 118 */ floatRow ("enhancedAttackL2S1", "Enhanced Attack L2S1", 0.001f, 5, 0.3f),
        /* 119 */ floatRow ("enhancedReleaseL2S1", "Enhanced Release L2S1", 1, 100, 18),
        /* 120 */ floatRow ("enhancedRunningAvgSizeL2S1", "Enhanced Running Avg L2S1", 1, 256, 30),
        /* 121 */ floatRow ("enhancedRunningAvgWeightL2S1", "Enhanced Running Avg Weight L2S1", 0, 1, 0.45f),
        /* 122 */ floatRow ("enhancedMaxFilterLengthL2S1", "Enhanced Max Filter Length L2S1", 1, 512, 40),
        /* 123 */ floatRow ("enhancedMaxFilterHoldL2S1", "Enhanced Max Filter Hold L2S1", 0, 10, 0.3f),

        // ZARO max filter
        /* 124 */ boolRow ("isZaroMaxFilter", "ZARO Max Filter", false),
        /* 125 */ intRow ("zaroMaxFilterBufferLength", "ZARO Max Filter Buffer", 8, 512, 30),
        /* 126 */ intRow ("zaroMaxFilterHoldSamples", "ZARO Max Filter Hold", 1, 256, 1),

        // Analyser and display settings
        /* 127 */ boolRow ("buff_defense", "Buffer Defense", true, ParameterClass::nonAutomatable),
        /* 128 */ choiceRow ("fft_attack", "FFT Attack", { "1ms", "10ms", "20ms", "30ms", "40ms", "50ms", "75ms", "100ms" }, 1, ParameterClass::nonAutomatable),
        /* 129 */ choiceRow ("fft_release", "FFT Release", { "10ms", "50ms", "100ms", "150ms", "200ms", "250ms", "300ms", "350ms", "400ms", "450ms", "500ms" }, 1, ParameterClass::nonAutomatable),
        /* 130 */ choiceRow ("fft_size", "FFT Size", { "1024", "2048", "4096", "8192", "16384" }, 0, ParameterClass::nonAutomatable),
        /* 131 */ choiceRow ("window_type", "Window Type", { "Rectangular", "Triangular", "Hann", "Hamming", "Blackman", "Blackman-Harris", "Flat Top", "Kaiser" }, 2, ParameterClass::nonAutomatable),
        /* 132 */ choiceRow ("fft_averaging", "FFT Averaging", { "0.02", "0.1", "0.2", "0.3", "0.5", "0.7", "0.9", "1.0" }, 1, ParameterClass::nonAutomatable),
        /* 133 */ floatRow ("fft_hold", "FFT Hold", 0, 1000, 0, ParameterClass::nonAutomatable),
        /* 134 */ choiceRow ("spectrogram_fft_size", "Spectrogram FFT Size", { "1024", "2048" }, 0, ParameterClass::nonAutomatable),
        /* 135 */ choiceRow ("spectrogram_window_type", "Spectrogram Window Type", { "Rectangular", "Triangular", "Hann", "Hamming", "Blackman", "Blackman-Harris", "Flat Top", "Kaiser" }, 2, ParameterClass::nonAutomatable),
        /* 136 */ choiceRow ("spectrogram_averaging", "Spectrogram Averaging", { "0.02", "0.1", "0.2", "0.3", "0.5", "0.7", "0.9", "1.0" }, 3, ParameterClass::nonAutomatable),
        /* 137 */ choiceRow ("spectrogram_release", "Spectrogram Release", { "10ms", "50ms", "100ms", "150ms", "200ms", "250ms", "300ms", "350ms", "400ms", "450ms", "500ms" }, 1, ParameterClass::nonAutomatable),
        /* 138 */ choiceRow ("spectrogram_history", "Spectrogram History", { "30", "45", "60", "75", "90", "120", "150", "180", "240", "300", "360", "420", "480", "540" }, 10, ParameterClass::nonAutomatable),
        /* 139 */ choiceRow ("spectrogram_slices", "Spectrogram Slices", { "40", "60", "80", "100", "120", "160", "200", "240", "280", "320", "360" }, 5, ParameterClass::nonAutomatable),
        /* 140 */ choiceRow ("spectrogram_fade", "Spectrogram Fade", { "5%", "10%", "15%", "20%", "25%", "30%", "35%", "38%", "40%", "45%", "50%", "60%", "70%", "80%", "90%", "100%" }, 15, ParameterClass::nonAutomatable),
        /* 141 */ choiceRow ("spectrogram_intensity", "Spectrogram Intensity", { "40%", "50%", "60%", "70%", "80%", "90%", "100%" }, 6, ParameterClass::nonAutomatable),
        /* 142 */ choiceRow ("spectrogram_projection", "Spectrogram Projection", { "Classic", "True 3D" }, 1, ParameterClass::nonAutomatable),
        /* 143 */ choiceRow ("spectrogram_placement", "Spectrogram Placement", { "Envelope Grid", "Envelope Fit", "Front Grid", "Front Anchor" }, 0, ParameterClass::nonAutomatable),
        /* 144 */ floatRow ("spectrogram_yaw", "Spectrogram Yaw", -180, 180, -60, ParameterClass::nonAutomatable),
        /* 145 */ floatRow ("spectrogram_pitch", "Spectrogram Pitch", -180, 180, 25, ParameterClass::nonAutomatable),
        /* 146 */ floatRow ("spectrogram_roll", "Spectrogram Roll", 0, 360, 0, ParameterClass::nonAutomatable),
        /* 147 */ floatRow ("spectrogram_depth", "Spectrogram Depth", 0, 540, 320, ParameterClass::nonAutomatable),
        /* 148 */ floatRow ("spectrogram_perspective", "Spectrogram Perspective", 0.5f, 2.5f, 1.15f, ParameterClass::nonAutomatable),
        /* 149 */ choiceRow ("spectrogram_db_floor", "Spectrogram dB Floor", { "-40", "-60", "-80", "-100", "-120" }, 3, ParameterClass::nonAutomatable),
        /* 150 */ floatRow ("polar_sample_yaw", "Polar Sample Yaw", -180, 180, 0, ParameterClass::nonAutomatable),
        /* 151 */ floatRow ("polar_sample_pitch", "Polar Sample Pitch", -180, 180, 18, ParameterClass::nonAutomatable),
        /* 152 */ floatRow ("polar_sample_roll", "Polar Sample Roll", 0, 360, 0, ParameterClass::nonAutomatable),
        /* 153 */ floatRow ("polar_sample_perspective", "Polar Sample Perspective", 0.5f, 2.5f, 1.15f, ParameterClass::nonAutomatable),
        /* 154 */ boolRow ("polar_sample_3d", "Polar Sample 3D", false, ParameterClass::nonAutomatable),
        /* 155 */ floatRow ("windowWidth", "Window Width", 760, 1100, 760, ParameterClass::nonAutomatable),
        /* 156 */ floatRow ("windowHeight", "Window Height", 650, 800, 650, ParameterClass::nonAutomatable),
        /* 157 */ floatRow ("party_mode", "Party Mode", 0, 1, 1, ParameterClass::nonAutomatable),
        /* 158 */ choiceRow ("controlPanelWidthIncrement", "Control Panel Width", { "230", "330", "430", "530", "630", "730" }, 1, ParameterClass::nonAutomatableMeta),
        /* 159 */ choiceRow ("yAxisRange", "Y-Axis Range", { "-20", "-40", "-60", "-80", "-100" }, 4, ParameterClass::nonAutomatable),
        /* 160 */ floatRow ("waveform_y_range", "Waveform Y Range", 0, 9, 2, ParameterClass::nonAutomatable),
        /* 161 */ boolRow ("waveformInputRaw", "Waveform Input Raw", false, ParameterClass::nonAutomatable),
        /* 162 */ boolRow ("waveformOutput", "Waveform Output", true, ParameterClass::nonAutomatable),
        /* 163 */ boolRow ("waveformGainReduction", "Waveform Gain Reduction", true, ParameterClass::nonAutomatable),
        /* 164 */ boolRow ("waveformON", "Waveform Graph ON", true, ParameterClass::nonAutomatable),

        // Interface state
        /* 165 */ boolRow ("tooltip_enabled", "Tooltip Enabled", true, ParameterClass::nonAutomatable),
        /* 166 */ boolRow ("arrow_meter", "Arrow Meter Toggle", false, ParameterClass::nonAutomatable),
        /* 167 */ boolRow ("loudnessMeterEnabled", "Loudness Meter Enabled", false, ParameterClass::meta),
        /* 168 */ boolRow ("stereoButton", "Stereo Button", false, ParameterClass::nonAutomatable),
        /* 169 */ boolRow ("leftButton", "Left Button", false, ParameterClass::nonAutomatable),
        /* 170 */ boolRow ("rightButton", "Right Button", false, ParameterClass::nonAutomatable),
        /* 171 */ boolRow ("midButton", "Mid Button", true, ParameterClass::nonAutomatable),
        /* 172 */ boolRow ("sidesButton", "Sides Button", true, ParameterClass::nonAutomatable),
        /* 173 */ boolRow ("lissajousButton", "Lissajous Button", false, ParameterClass::nonAutomatable),
        /* 174 */ boolRow ("polarSampleButton", "Polar Sample Button", false, ParameterClass::nonAutomatable),
        /* 175 */ boolRow ("polarLevelButton", "Polar Level Button", false, ParameterClass::nonAutomatable),
        /* 176 */ boolRow ("spectrumButton", "Spectrum Button", false, ParameterClass::nonAutomatable),
        /* 177 */ boolRow ("spectrogramButton", "Spectrogram Button", false, ParameterClass::nonAutomatable),
        /* 178 */ boolRow ("waveformGraphButton", "Waveform Graph Button", false, ParameterClass::nonAutomatable),
        /* 179 */ boolRow ("meteringWindowButton", "Metering Window Button", false, ParameterClass::nonAutomatable),
        /* 180 */ boolRow ("loudnessWindowButton", "Loudness Window Button", false, ParameterClass::nonAutomatable),
        /* 181 */ boolRow ("nav1_button", "Nav 1 Button", true, ParameterClass::nonAutomatableMeta),
        /* 182 */ boolRow ("nav2_button", "Nav 2 Button", true, ParameterClass::nonAutomatableMeta),
        /* 183 */ boolRow ("nav3_button", "Nav 3 Button", false, ParameterClass::nonAutomatableMeta),
        /* 184 */ boolRow ("nav4_button", "Nav 4 Button", false, ParameterClass::nonAutomatableMeta),
        /* 185 */ boolRow ("nav5_button", "Nav 5 Button", false, ParameterClass::nonAutomatableMeta),
        /* 186 */ boolRow ("nav6_button", "TEST", false, ParameterClass::nonAutomatableMeta),
        /* 187 */ boolRow ("nav7_button", "Help Button", false, ParameterClass::nonAutomatableMeta),
        /* 188 */ boolRow ("nav8_button", "Meter Button", true, ParameterClass::nonAutomatableMeta),
        /* 189 */ boolRow ("right_column_open", "Right Column Open", false, ParameterClass::nonAutomatableMeta),
        /* 190 */ boolRow ("graph_inspector_active", "Graph Inspector Active", false, ParameterClass::nonAutomatableMeta),
        /* 191 */ boolRow ("nav11_button", "PostDSPEQ Button", true, ParameterClass::nonAutomatableMeta),
        /* 192 */ boolRow ("globalNavButton", "Global Button", true, ParameterClass::nonAutomatable),
        /* 193 */ boolRow ("pass2NavButton", "Pass 2 Button", false, ParameterClass::nonAutomatableMeta),
        /* 194 */ boolRow ("autoNavButton", "Auto Button", false, ParameterClass::nonAutomatableMeta),
        /* 195 */ boolRow ("safetyNavButton", "Safety Button", false, ParameterClass::nonAutomatableMeta),
        /* 196 */ boolRow ("accountButton", "Account Button", false, ParameterClass::nonAutomatable),
        /* 197 */ boolRow ("reserveTestButton", "Reserve Test Button", false),
        /* 198 */ choiceRow ("reserveStereoMode", "Reserve Stereo Mode", { "STEREO", "LEFT", "RIGHT" }, 0),
        /* 199 */ boolRow ("bgAnimationPaused", "Background Animation Paused", true, ParameterClass::nonAutomatable),
        /* 200 */ choiceRow ("backgroundStyle", "Background Style", { "Orbs", "Diamonds", "Scanlines", "Starburst", "Aurora", "Matrix", "Rings", "Hexagons", "Stripes", "Bokeh", "Grain", "Orbs B", "Diamonds B", "Scanlines B", "Starburst B", "Aurora B", "Matrix B", "Rings B", "Hexagons B", "Stripes B", "Bokeh B", "Grain B", "Crossfeed", "Quorvale", "Sound Ripples", "Synth Terrain", "Brisvane Pulse" }, 25, ParameterClass::nonAutomatable),
        /* 201 */ boolRow ("force_reset", "Force Reset", false, ParameterClass::nonAutomatableMeta),
        /* 202 */ choiceRow ("reset_level", "Reset Level", { "None", "Minimal", "Medium", "Full" }, 1, ParameterClass::nonAutomatable),

        // Gain locks, factory drive mode, profile drives
        /* 203 */ boolRow ("input_lock", "Input Gain Lock", false),
        /* 204 */ boolRow ("output_lock", "Output Gain Lock", false),
        /* 205 */ boolRow ("drive_lock", "Drive Lock", false),
        /* 206 */ choiceRow ("factory_drive_mode", "Factory Preset Drive", { "Baseline", "Neutral", "Personalized" }, 1, ParameterClass::nonAutomatableMeta),
        /* 207 */ floatRow ("htProfile0DriveDb", "Profile 1 Drive dB", -1, 20, 0, ParameterClass::meta),
        /* 208 */ floatRow ("htProfile1DriveDb", "Profile 2 Drive dB", -1, 20, 0, ParameterClass::meta),
    };

    // Drive curves (209 to 256): each point's drive, then its reduction
    for (const auto& curve : driveCurves)
    {
        // Each pass adds two rows, so a curve takes twelve and the four curves take 48. The drive
        // of point p in curve c, both counted from 0, lands at 209 + 12 * c + 2 * p and its
        // reduction one further on. For point 3 of "standard", c is 2, which gives 209 + 24 + 6 =
        // 239 for the drive and 240 for the reduction.
        for (int point = 0; point < 6; ++point)
        {
            // Points count from 0 in the identifier, so a curve has "Point0" to "Point5". The
            // first operand has to be a juce::String, since two character pointers cannot be
            // added. For the example above the stem is "standardPoint3", completed below to
            // "standardPoint3Drive" and "standardPoint3Reduction".
            const auto idStem = juce::String (curve.identifierWord) + "Point" + juce::String (point);
            // The visible name follows the same zero-based numbering, with spaces between its
            // parts: "Standard Point 3 Drive".
            const auto nameStem = juce::String (curve.nameWord) + " Point " + juce::String (point);
            // The drive goes in before the reduction, which is what puts drives at odd and
            // reductions at even positions from 209 on. The range of 0 to 20 is the same as that
            // of the "drive" row, and the curve's own value serves as the default: 12 for point 3
            // of "standard".
            rows.push_back (floatRow ((idStem + "Drive"), (nameStem + " Drive"),
                                      0.0f, 20.0f, curve.drives[point]));
            // Reductions are signed, so the range is centred on 0. Point 3 of "standard" starts at
            // -0.74, while the same point of "zaroPass1" starts at 0.19. As no class is passed,
            // the curve rows are plain.
            rows.push_back (floatRow ((idStem + "Reduction"), (nameStem + " Reduction"),
                                      -1.0f, 1.0f, curve.reductions[point]));
        }
    }

    // Kept apart from the first list because these rows stand behind the generated ones: 209
    // literal rows and 48 curve rows put the first of them at 257. Moved into the first list they
    // would push the curve rows up and make the numbers above wrong. The three thresholds serve
    // the ZARO, Standard and Enhanced types of the second stage; the Simple type has its own in
    // row 77.
    const std::vector<MainParameterDefinition> lastRows {
        // Interface language
        /* 257 */ intRow ("current_language", "Current Language", 0, 6, 0),

        // Stage-2 thresholds
        /* 258 */ floatRow ("thresholdLimiter2Slot1", "Threshold ZARO L2S1", -30, 0, 0),
        /* 259 */ floatRow ("standardThresholdL2S1", "Threshold Standard L2S1", -30, 0, 0),
        /* 260 */ floatRow ("enhancedThresholdL2S1", "Threshold Enhanced L2S1", -30, 0, 0),
    };
    // Must come after the loop, or the four rows would take positions 209 to 212 and the curves
    // would start at 213. The rows are copied, since lastRows is const.
    rows.insert (rows.end(), lastRows.begin(), lastRows.end());
    return rows;
}
} // namespace

// The one entry point to the table. It hands out a const reference to the shared vector, so
// callers neither copy the rows nor change them for others. The reference, and pointers to single
// rows, stay valid until static objects are destroyed at program exit, because the vector is never
// altered after it is built.
const std::vector<MainParameterDefinition>& mainParameterDefinitions()
{
    // Built on the first call and kept from then on. The language guarantees that this happens
    // once, even if two threads arrive together; the second waits until the table is complete. The
    // first call therefore bears the whole cost of allocating the rows and their strings, and
    // later ones merely return the reference. driveCurves consists of literals alone, so it is
    // ready even if the first call comes from another static object's initialisation.
    static const std::vector<MainParameterDefinition> definitions = buildDefinitions();
    return definitions;
}
