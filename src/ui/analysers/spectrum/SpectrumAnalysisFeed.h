#pragma once

#include "processor/visualization/StereoRingTap.h"
#include "processor/visualization/TapSubscription.h"
#include "processor/visualization/TripleBuffer.h"
#include "ui/analysers/spectrum/SpectrumAnalyser.h"

#include <array>
#include <vector>

/** One spectrum view's analysis, run off the message thread: while the view is showing, the
    analysis thread hands it every record of the view's ring tap, and each new set of level
    curves reaches the paint through a triple buffer. A slow paint or a stalled message loop
    therefore never makes the analysis fall behind the ring; records the ring lost anyway are
    skipped (the analyser waits for a whole frame after the break), never analysed as signal.

    Settings come from the message thread and take the analysis lock, which the analysis thread
    holds only while it analyses one block. pushSample analyses on the calling thread instead,
    for hosts without a tap, tests and benchmarks. */
class SpectrumAnalysisFeed : private ZAROVisualization::StereoRingSubscriber
{
public:
    /** The curves one paint draws: the level curves of one moment and the analysed channels. */
    struct Levels
    {
        std::array<std::vector<float>, SpectrumAnalyser::numChannels> curves;
        unsigned analysedMask = 0;

        bool isAnalysed (int channel) const noexcept { return (analysedMask & (1u << channel)) != 0; }
        bool anyAnalysed() const noexcept { return analysedMask != 0; }
    };

    SpectrumAnalysisFeed();
    ~SpectrumAnalysisFeed() override;

    /** Message thread. The tap to analyse from while running (null: none). A different tap
        while running moves the subscription. */
    void setTap (ZAROVisualization::StereoRingTap* tap) { subscription.setTap (tap); }
    ZAROVisualization::StereoRingTap* getTap() const noexcept { return subscription.getTap(); }

    /** Message thread. Subscribes to the tap while true; each new start counts as a break in
        the signal. */
    void setRunning (bool shouldRun) { subscription.setRunning (shouldRun); }
    bool isRunning() const noexcept { return subscription.isRunning(); }

    /** Analyses one pair now, on the calling thread. */
    void pushSample (float left, float right);

    /** Message thread: changes the analyser under the analysis lock and publishes its curves,
        which a reset or a size change alters without a frame. */
    template <typename Change>
    void change (Change&& applyChange)
    {
        const juce::ScopedLock sl (analysisLock);
        applyChange (analyser);
        publishLevels();
    }

    /** Paint side: adopts the newest published curves; true when there were new ones. */
    bool acquireLevels() noexcept { return published.acquire(); }
    bool hasNewLevels() const noexcept { return published.hasNewResult(); }
    const Levels& getLevels() const noexcept { return published.front(); }

    /** The analyser. Its settings change only on the message thread, so reading them there is
        safe; its curves and FIFOs belong to the analysis thread while running (read
        getLevels instead). */
    SpectrumAnalyser& getAnalyser() noexcept { return analyser; }
    const SpectrumAnalyser& getAnalyser() const noexcept { return analyser; }

private:
    void takeRecords (const Pair* pairs, int count) override;
    void recordsLost() override;
    void publishLevels();

    SpectrumAnalyser analyser;
    juce::CriticalSection analysisLock;
    juce::uint32 publishedFrames = 0;
    ZAROVisualization::TripleBuffer<Levels> published;

    ZAROVisualization::TapSubscription subscription { *this }; // last: it stops first

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrumAnalysisFeed)
};
