#pragma once

#include "ui/analysers/LayeredFrame.h"
#include "ui/analysers/VectorscopePoints.h"

#include <juce_gui_basics/juce_gui_basics.h>

/** Lissajous view of the output: the last 2,048 kept pairs as dots in a diamond turned by 45
    degrees, mono on the vertical axis and opposite polarity on the horizontal one. */
class VectorscopeComponent : public juce::Component,
                             public juce::Timer
{
public:
    VectorscopeComponent();
    ~VectorscopeComponent() override;

    void pushSample (float left, float right);

    /** Switches the scope on (empty ring, 33 ms repaints) or off (empty ring, no timer);
        false when nothing changed. */
    bool setActive (bool shouldBeActive);
    bool isActive() const noexcept { return points.isActive(); }

    void paint (juce::Graphics& g) override;
    void timerCallback() override;

    const VectorscopePoints& getPoints() const noexcept { return points; }
    const AnalyserLayers::LayerPair& getLayers() const noexcept { return frame.getLayers(); }

private:
    void paintLayers (juce::Graphics& under, juce::Graphics& over, float w, float h) const;

    VectorscopePoints points;
    LayeredFrame frame;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (VectorscopeComponent)
};
