#pragma once

#include "processor/visualization/AnalysisThread.h"
#include "processor/visualization/StereoRingTap.h"

#include <memory>
#include <vector>

class AnalyserRings;

namespace ZAROVisualization
{
/** The analysis thread of one processor and a tap on every reader cursor of its four stereo
    rings (the spectrum buffer, the vectorscope, polar sample and polar level rings). Views
    that analyse off the message thread subscribe to the tap of their ring and cursor; a tap
    without subscribers reads nothing, and the thread sleeps while no tap has one.

    Owned by the processor, created after its rings and destroyed before them; every view
    unsubscribes before the processor goes. */
class AnalyserTaps
{
public:
    explicit AnalyserTaps (AnalyserRings& rings);
    ~AnalyserTaps();

    /** The tap of a cursor; a cursor outside the ring's range gives its cursor 0. */
    StereoRingTap& spectrum (int consumer);
    StereoRingTap& vectorscope (int cursor);
    StereoRingTap& polarSample (int cursor);
    StereoRingTap& polarLevel (int cursor);

    AnalysisThread& getThread() noexcept { return thread; }

private:
    using TapList = std::vector<std::unique_ptr<StereoRingTap>>;

    template <typename Ring>
    TapList makeTaps (Ring& ring);
    static StereoRingTap& pick (TapList& taps, int cursor);

    AnalysisThread thread; // first: it outlives the taps that are its clients
    TapList spectrumTaps, vectorscopeTaps, polarSampleTaps, polarLevelTaps;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AnalyserTaps)
};
} // namespace ZAROVisualization
