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

    /** While on, feed writes only the rings that have readers (see SequencedRing::addReader),
        plus the meter ring, which the metering always reads. The editor turns it on: its views
        register as readers while they show. A processor nobody manages feeds every ring. */
    void setFeedOnlyRingsRead (bool shouldFeedOnlyRingsRead) noexcept
    {
        feedOnlyRingsRead.store (shouldFeedOnlyRingsRead, std::memory_order_release);
    }
    bool isFeedingOnlyRingsRead() const noexcept { return feedOnlyRingsRead.load (std::memory_order_acquire); }

    StereoSampleRing vectorscopeRing { 2 };
    SharedVisualization::SharedFFTBuffer fftBuffer;
    WaveformSampleRing waveformRing;
    MeterSampleRing meterRing;
    StereoSampleRing polarSampleRing { 3 };
    StereoSampleRing polarLevelRing { 3 };
    std::atomic<std::uint64_t> runningSampleCount { 0 };

private:
    std::atomic<bool> feedOnlyRingsRead { false };
};
