#pragma once

#include "ui/analysers/drawing/LayeredFrame.h"
#include "ui/analysers/stereo/PolarLevelAnalysis.h"
#include "ui/analysers/stereo/StereoTapFeed.h"
#include "ui/foundation/OnScreenWatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Where the stereo energy sits, as rays and trails over a half disc: mono straight up, left
    and right only on the 45-degree diagonals, opposite polarity along the baseline.

    Its ring of analysed pairs (and the windows of the meters beside it) is filled on the
    processor's analysis thread from the tap its host hands it, while it is switched on and on
    screen; pushSample fills them on the calling thread instead. The trails live with the paint. */
class PolarLevelComponent : public juce::Component,
                            public juce::Timer
{
public:
    PolarLevelComponent();
    ~PolarLevelComponent() override;

    void pushSample (float left, float right);

    /** The tap of the ring cursor its host reads; the display takes every record from it while
        it is switched on and on screen. */
    void analyseFrom (ZAROVisualization::StereoRingTap& tap);
    bool isAnalysingOnThread() const noexcept { return feed.isRunning(); }

    /** A change empties the ring and trails and starts (16 ms, while on screen) or stops the
        repaint timer. */
    void setEnabled (bool shouldBeEnabled);
    bool isAnalysing() const noexcept { return feed.getModel().view.isEnabled(); }

    /** Whether pairs arrived that the display has not painted yet. */
    bool hasNewPairs() { return feed.latest().meters.pairs != pairsPainted; }

    /** The meters' targets from the pairs the display took. */
    SharedMetering::StereoMeterStatistics::Targets latestMeterTargets() { return feed.latest().meters; }
    juce::int64 getPairsTaken() const noexcept { return feed.getRecordsTaken(); }

    static juce::Path createHalfCirclePlotPath (float centreX, float centreY, float radius);

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    /** The analysis of the pairs taken (for reading while no tap feeds the display). */
    const PolarLevelAnalysis& getAnalysis() const noexcept { return feed.getModel().view; }
    const AnalyserLayers::LayerPair& getLayers() const noexcept { return frame.getLayers(); }

private:
    void updateRunning();
    /** The box of this paint's trails and rays (their centre lines). */
    juce::Rectangle<float> drawnArea (float cx, float cy) const;

    /** How far strokes reach past their centre lines: a trail's mitred corners three times its
        width, and a pixel of edge. */
    static constexpr float strokeReach = 4.0f;

    StereoTapFeed<WithStereoMeters<PolarLevelAnalysis>> feed;
    PolarLevelAnalysis trails; // the paint's: trails and rays of the taken ring
    PolarLevelAnalysis::Frame rays;
    LayeredFrame frame;
    std::uint32_t pairsPainted = 0;
    juce::Rectangle<float> drawnSinceTick; // what the paints since the last tick's repaint drew
    OnScreenWatcher onScreen { *this, [this] { updateRunning(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarLevelComponent)
};
