#pragma once

#include "ui/analysers/LayeredFrame.h"
#include "ui/analysers/PolarLevelAnalysis.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Where the stereo energy sits, as rays and trails over a half disc: mono straight up, left
    and right only on the 45-degree diagonals, opposite polarity along the baseline. */
class PolarLevelComponent : public juce::Component,
                            public juce::Timer
{
public:
    PolarLevelComponent();
    ~PolarLevelComponent() override;

    void pushSample (float left, float right);

    /** A change empties the ring and trails and starts (16 ms) or stops the repaint timer. */
    void setEnabled (bool shouldBeEnabled);
    bool isAnalysing() const noexcept { return analysis.isEnabled(); }

    static juce::Path createHalfCirclePlotPath (float centreX, float centreY, float radius);

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    const PolarLevelAnalysis& getAnalysis() const noexcept { return analysis; }
    const AnalyserLayers::LayerPair& getLayers() const noexcept { return frame.getLayers(); }

private:
    PolarLevelAnalysis analysis;
    PolarLevelAnalysis::Frame rays;
    LayeredFrame frame;
    juce::CriticalSection dataLock;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PolarLevelComponent)
};
