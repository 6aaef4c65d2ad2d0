#pragma once

#include "ui/widgets/LockButtonComponent.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <vector>

/** Measured background of the correction graph: a warpable logarithmic frequency axis, a level
    axis the user can pan and zoom, a lock that stops the owner re-fitting the level range,
    and a slider that bends the frequency scale around 1 kHz. Nothing is saved. */
class GridComponent : public juce::Component,
                      public juce::Slider::Listener
{
public:
    struct XAxisConfig
    {
        float minHz = 20.0f;
        float maxHz = 20000.0f;
        std::vector<float> gridFrequencies { 20.0f, 50.0f, 100.0f, 200.0f, 500.0f, 1000.0f, 2000.0f, 5000.0f, 10000.0f, 20000.0f };
    };

    GridComponent();
    ~GridComponent() override;

    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseDown (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseUp (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void paint (juce::Graphics&) override;
    void resized() override;
    void sliderValueChanged (juce::Slider*) override;

    void setYAxisRange (float min, float max, bool interactive);
    float chooseDbGridStep (float span, bool fine) const;
    float frequencyToX (float hz) const;
    void drawGrid (juce::Graphics&);

    void configureYAxis (float min, float max, float step, const juce::String& unit, bool autoLock);
    void setLabelColour (juce::Colour colour);
    void configureXAxis (const XAxisConfig& config);
    void setDrawPlotPanel (bool shouldDraw);
    void setMargins (float left, float top, float right, float bottom);
    void setLockButtonBounds (juce::Rectangle<int> bounds);

    float getYMin() const { return yMin; }
    float getYMax() const { return yMax; }
    float getYStep() const { return yStep; }
    bool isYAxisLocked() const { return yAxisLocked; }
    bool isYRangeSet() const { return yRangeSet; }
    float getFrequencyWarp() const { return frequencyWarp; }
    juce::Rectangle<float> getPlotBounds() const { return plotBounds; }
    LockButtonComponent& getLockButton() { return *lockButton; }
    juce::Slider& getWarpSlider() { return *warpSlider; }
    juce::Rectangle<int> getWarpSliderBox() const;
    /** Plots narrower than this put the warp slider under the frequency labels, not among them. */
    static constexpr int minimumPlotWidthSharingSliderRow = 500;
    static constexpr int sliderRowHeight = 20;
    static constexpr int minimumPlotHeightBesideSliderRow = 100;
    bool isWarpSliderInOwnRow() const { return sliderHasOwnRow; }
    /** The row under the plot where the frequency labels are drawn, as wide as they reach. */
    juce::Rectangle<int> getFrequencyLabelArea() const;

    /** "500", "1k", "1.5k": frequencies from 1 kHz up in kHz. */
    static juce::String frequencyLabel (float hz);
    /** "-2 dB", "0.5 dB": one decimal below a step of 1. */
    static juce::String levelLabel (float value, float step, const juce::String& unit);

private:
    bool inLevelStrip (juce::Point<int> p) const;
    bool inWarpSliderBox (juce::Point<int> p) const;
    void applyUserRange (float newMin, float newMax);
    /** Shows the asked range at the current plot height: the step for its span, and the range
        snapped outward to that step when the owner asked for a snapped range. */
    void showAskedRange();
    void updateHover (juce::Point<int> p);

    float yMin = 0.0f, yMax = 100.0f;
    float yStep = 10.0f;
    // The level range as last asked for (by the owner or by a pan or zoom), before any snapping.
    // The shown range is worked out from it at each size, so the same size always shows the
    // same axis whatever sizes came before.
    struct AskedRange
    {
        float min = 0.0f, max = 100.0f;
        bool snapped = false; // owner's range: snapped outward to the step; a user's: kept as is
    } asked;
    juce::String yUnit { "%" };
    bool autoLockOnUserChange = false;
    XAxisConfig xAxis;
    juce::Rectangle<float> plotBounds;
    bool sliderHasOwnRow = false;
    float frequencyWarp = 0.0f;
    bool yRangeSet = false;
    float leftMargin = 50.0f;
    bool hoverAxis = false, hoverWarpSlider = false, dragging = false;
    int dragStartY = 0;
    float dragStartMin = 0.0f, dragStartMax = 0.0f;
    bool yAxisLocked = false;
    float topMargin = 30.0f, bottomMargin = 30.0f, rightMargin = 20.0f;
    bool hasLabelColour = false;
    juce::Colour labelColour { juce::Colours::white };
    bool drawPlotPanel = false;
    std::unique_ptr<LockButtonComponent> lockButton;
    juce::Rectangle<int> lockButtonBounds;
    std::unique_ptr<juce::Slider> warpSlider;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (GridComponent)
};
