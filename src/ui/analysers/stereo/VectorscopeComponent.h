#pragma once

#include "ui/analysers/drawing/LayeredFrame.h"
#include "ui/analysers/stereo/StereoTapFeed.h"
#include "ui/analysers/stereo/VectorscopePoints.h"
#include "ui/foundation/OnScreenWatcher.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Lissajous view of the output: the last 2,048 kept pairs as dots in a diamond turned by 45
    degrees, mono on the vertical axis and opposite polarity on the horizontal one.

    Its points (and the windows of the meters beside it) are filled on the processor's analysis
    thread from the tap its host hands it, while it is switched on and on screen; pushSample
    fills them on the calling thread instead. */
class VectorscopeComponent : public juce::Component,
                             public juce::Timer
{
public:
    VectorscopeComponent();
    ~VectorscopeComponent() override;

    void pushSample (float left, float right);

    /** The tap of the ring cursor its host reads; the scope takes every record from it while
        it is switched on and on screen. */
    void analyseFrom (ZAROVisualization::StereoRingTap& tap);
    bool isAnalysingOnThread() const noexcept { return feed.isRunning(); }

    /** Switches the scope on (empty ring, 33 ms repaints while on screen) or off (empty ring,
        no timer); false when nothing changed. */
    bool setActive (bool shouldBeActive);
    bool isActive() const noexcept { return feed.getModel().view.isActive(); }

    /** Whether pairs arrived that the scope has not painted yet. */
    bool hasNewPairs() { return feed.latest().meters.pairs != pairsPainted; }

    /** The meters' targets from the pairs the scope took. */
    SharedMetering::StereoMeterStatistics::Targets latestMeterTargets() { return feed.latest().meters; }
    juce::int64 getPairsTaken() const noexcept { return feed.getRecordsTaken(); }

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    /** The scope's own points (for reading while no tap feeds it). */
    const VectorscopePoints& getPoints() const noexcept { return feed.getModel().view; }
    const AnalyserLayers::LayerPair& getLayers() const noexcept { return frame.getLayers(); }

private:
    void paintLayers (juce::Graphics& under, juce::Graphics& over, float w, float h) const;
    void updateRunning();
    /** Bands of rows of the component, each as wide as the dots of these points in it reach. */
    juce::RectangleList<int> dotBands (const VectorscopePoints::Snapshot& points) const;

    StereoTapFeed<WithStereoMeters<VectorscopePoints>> feed;
    LayeredFrame frame;
    std::uint32_t pairsPainted = 0;
    juce::RectangleList<int> paintedBands; // where the last paint drew dots
    OnScreenWatcher onScreen { *this, [this] { updateRunning(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VectorscopeComponent)
};
