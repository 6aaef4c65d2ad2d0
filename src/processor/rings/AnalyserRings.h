#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include "processor/rings/MeterSampleRing.h"
#include "processor/rings/SharedFFTBuffer.h"
#include "processor/rings/StereoSampleRing.h"
#include "processor/rings/WaveformSampleRing.h"

#include <atomic>
#include <cstdint>

/** The six analyser rings of one processor and the frame counter that stamps the waveform
    ring. Several megabytes, so the processor owns it on the heap; it is filled once at
    construction and never resized, cleared or reset afterwards. */
class AnalyserRings
{
public:
    AnalyserRings();

    /** Audio thread: one record per frame into every ring. The pairs follow the processor's
        input channel count: two or more take channels 0 and 1, one feeds both sides, none
        feeds nothing. Channels missing from either buffer are never read. */
    void feed (const juce::AudioBuffer<float>& input, const juce::AudioBuffer<float>& output,
               int processorInputChannels) noexcept;

    StereoSampleRing vectorscopeRing { 2 };
    SharedVisualization::SharedFFTBuffer fftBuffer;
    WaveformSampleRing waveformRing;
    MeterSampleRing meterRing;
    StereoSampleRing polarSampleRing { 3 };
    StereoSampleRing polarLevelRing { 3 };
    std::atomic<std::uint64_t> runningSampleCount { 0 };
};
