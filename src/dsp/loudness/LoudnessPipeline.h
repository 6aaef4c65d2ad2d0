#pragma once

#include "dsp/loudness/LoudnessDisplayValues.h"
#include "dsp/loudness/LoudnessMeterModule.h"
#include "dsp/loudness/MomentaryLoudnessMeter.h"

/** How the processor feeds its two loudness modules and two momentary meters from a block and
    fills its display values. Channels are read only: left = channel 0, right = channel 1, or
    channel 0 for both with one channel; a block without channels is not measured. */
namespace LoudnessPipeline
{
struct Meters
{
    LoudnessMeterModule& inputModule;
    LoudnessMeterModule& outputModule;
    ZARO_LoudnessMomentary::MomentaryLoudnessMeter& inputMeter;
    ZARO_LoudnessMomentary::MomentaryLoudnessMeter& outputMeter;
    LoudnessDisplayValues& display;
};

/** Start of the block, on the copy of the incoming buffer. */
void measureInput (Meters meters, const float* const* channels, int numChannels, int numFrames,
                   bool loudnessMeterActive, bool inputLevelingActive);

/** End of the block, on the processed buffer; then the display values are filled (or left as
    they are with both switches off). */
void measureOutputAndPublish (Meters meters, const float* const* channels, int numChannels, int numFrames,
                              bool loudnessMeterActive, bool inputLevelingActive);

/** The twelve values from the two modules: the larger slot of each loudness figure, the two
    true-peak slots as they are. */
void fillFromModules (LoudnessDisplayValues& display, const LoudnessMeterModule& input, const LoudnessMeterModule& output);

/** Momentary-only metering: the two momentary values, 0 for the ranges, -100 elsewhere. */
void fillFromMomentary (LoudnessDisplayValues& display, float inputMomentary, float outputMomentary);

/** prepareToPlay: input module, output module, input meter, output meter. */
void prepare (Meters meters, double sampleRate, int blockSize);

/** The host's releaseResources: both modules, then both meters. */
void release (Meters meters);

/** The processor's destructor: the output then the input meter; the modules stop with their
    own destructors (output first, being declared after the input). */
void releaseForDestruction (Meters meters);

/** The loudness panel's reset (message thread): restarts handed to the measuring threads,
    then the display values take their reset values. */
void panelReset (Meters meters);
} // namespace LoudnessPipeline
