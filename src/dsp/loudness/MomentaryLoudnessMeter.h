#pragma once

#include "dsp/loudness/LoudnessMomentary.h"

#include <atomic>

namespace ZARO_LoudnessMomentary
{
/** Momentary loudness of a stereo signal, measured on the audio thread itself. */
class MomentaryLoudnessMeter
{
public:
    MomentaryLoudnessMeter();

    /** Audio thread: measures n frames (right may be null: left counts for both) and returns the
        latest momentary loudness in LUFS, -100 while none exists. */
    float processSamples (const float* left, const float* right, int numFrames);

    /** Host side, never while processSamples runs. */
    void prepare (double rate);
    void release();

    /** Message thread (the loudness panel), while the audio thread may measure: the restart is
        handed to the audio thread and served before its next measurement. */
    void reset();

    float getLastMomentary() const noexcept { return lastMomentary; }
    double getSampleRate() const noexcept { return sampleRate; }
    bool isInitialised() const noexcept { return initialised; }

private:
    void initialiseState();
    void restart();

    MomentaryLoudnessState stateRecord {};
    MomentaryLoudnessState* stateHandle = &stateRecord;
    double blockBuffer[1024] {};
    float lastMomentary = -100.0f;
    double sampleRate = 48000.0;
    bool initialised = false;
    std::atomic<bool> resetRequested { false };

    MomentaryLoudnessMeter (const MomentaryLoudnessMeter&) = delete;
    MomentaryLoudnessMeter& operator= (const MomentaryLoudnessMeter&) = delete;
};
} // namespace ZARO_LoudnessMomentary
