#pragma once

#include "ui/analysers/drawing/AxisLabelThinning.h"
#include "ui/analysers/drawing/LayeredFrame.h"
#include "ui/analysers/spectrogram/SpectrogramAnalyser.h"
#include "ui/analysers/spectrogram/SpectrogramRenderPlan.h"
#include "ui/analysers/spectrogram/SpectrogramViewModel.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/OnScreenWatcher.h"
#include "ui/foundation/ParameterValueRelay.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <utility>
#include <vector>

/** The 3-D waterfall spectrogram: analyses the output ring through the tap its host gives it
    (on the analysis thread, while enabled and showing), keeps a history of spectra and draws
    the newest of them as slices in a box that the view controls turn. Its own controls choose
    the stored channel, the display floor and (with the mouse wheel over the strip at the
    bottom left) the frequency-axis warp.

    Message thread only (the analysis aside), except parameterChanged, which hands a value
    changed on another thread to the message thread. */
class SpectrogramComponent : public juce::Component,
                             public juce::Timer,
                             public juce::Button::Listener,
                             public juce::AudioProcessorValueTreeState::Listener,
                             public Theme::ThemeRefreshable,
                             public LocaleListener
{
public:
    static constexpr int repaintIntervalMs = 55;

    /** Draws the display-floor selector as a bare outlined pill with a chevron. */
    class ArrowOnlyComboBoxLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        ~ArrowOnlyComboBoxLookAndFeel() override = default;

        void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;
        juce::Font getPopupMenuFont() override;
        void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                           int buttonW, int buttonH, juce::ComboBox&) override;
    };

    SpectrogramComponent();
    ~SpectrogramComponent() override;

    //==============================================================================
    /** Analysis on or off (hides Component::setEnabled: hosts call it before every drain and
        with the visibility of their view). Every change clears the history. */
    void setEnabled (bool shouldBeEnabled);
    bool isAnalysisEnabled() const noexcept { return analysis.isAnalysisEnabled(); }

    /** Analyses from this tap while enabled and showing (the same tap again changes nothing). */
    void analyseFrom (ZAROVisualization::StereoRingTap& tap);
    bool isAnalysingOnThread() const noexcept { return analysis.isRunning(); }

    /** The processor's rate; a rate that is not positive and finite is ignored. */
    void setSampleRate (double rate) { analysis.setSampleRate (rate); }
    double getSampleRate() const noexcept { return analysis.getSampleRate(); }

    void configureFft (int order, int windowType);
    void setWindowType (int windowType) { analysis.setWindowType (windowType); }
    void setAveragingTime (float seconds) { analysis.setAveragingTime (seconds); }
    void setReleaseTime (float seconds) { analysis.setReleaseTime (seconds); }
    void setDbFloor (float db);
    void setVisibleHistoryFrames (int frames);
    void setRenderedSlices (int slices);
    void setFadeOpacity (float opacity);
    void setIntensityAlpha (float alpha);
    void setChannelMode (int mode);
    void resetSpectrogramHistory() { analysis.resetSpectrogramHistory(); }

    /** Follows the thirteen view and smoothing parameters of the tree from now on. */
    void listenToParameters (juce::AudioProcessorValueTreeState& tree);
    void removeSpectrogramParameterListeners();

    /** Applies one parameter's plain value (a choice index or a float) on the message thread. */
    void applyParameterValue (const juce::String& parameterId, float value);

    const SpectrogramAnalyser& getAnalysis() const noexcept { return analysis; }
    SpectrogramAnalyser& getAnalysis() noexcept { return analysis; }
    const SpectrogramViewModel& getView() const noexcept { return view; }
    float getGridWarp() const noexcept { return view.gridWarp; }
    bool isWarpStripHovered() const noexcept { return warpStripHovered; }

    //==============================================================================
    void paint (juce::Graphics&) override;
    void resized() override;
    void mouseMove (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails&) override;
    void refreshThemeColours() override;
    void buttonClicked (juce::Button*) override;
    void timerCallback() override;
    void parameterChanged (const juce::String& parameterId, float newValue) override;
    void localeChanged() override;

    /** The chart layout and projection of the current size and view, as paint uses them. */
    SpectrogramChartLayout getChartLayout() const { return SpectrogramChartLayout::forSize (getWidth(), getHeight()); }
    SpectrogramProjectionContext makeProjectionContext() const { return view.makeProjectionContext (getChartLayout()); }

    /** The level and frequency labels the axes draw at the current size and view: as many as
        fit without touching, both ends of the level axis and the 20 kHz end always, the 20 Hz
        end unless it would touch the floor label at the corner the axes share. Unthinned, all
        the candidates. Their axis is levelAxis or frequencyAxis. */
    enum LabelAxis { levelAxis = 0, frequencyAxis = 1 };
    std::vector<AxisLabelThinning::Label> getAxisLabels (bool thinned = true) const;
    static juce::Font axisLabelFont (const SpectrogramChartLayout& layout);

    /** The font the title is measured and drawn with at a size. */
    static juce::Font titleFont (float size);

    /** Slices the last paint chose, in drawing order, and how many of them it stroked. */
    const std::vector<SpectrogramRenderPlan::RenderedFrameSlice>& getLastPaintSlices() const noexcept { return paintSlices; }
    int getLastPaintDrawnSliceCount() const noexcept { return lastDrawnSliceCount; }

    /** The part of the view that new rows change, which is all the repaint clock repaints: where
        slices can lie (the projected box, a little widened) and where the last paint's slices
        lay, within the chart's clip. */
    juce::Rectangle<int> getSliceArea() const;

    //==============================================================================
    std::array<std::unique_ptr<HorizontalButton>, SpectrogramAnalyser::channelCount> channelButtons;
    juce::ComboBox dbFloorSelector;
    juce::Slider gridWarpSlider;
    juce::Label titleLabel;

private:
    void setUpWidgets();
    void applyChannelButtonTexts();
    void applyWidgetColours();
    void updateWarpHover (juce::Point<int> position);

    void paintChart (juce::Graphics&, const SpectrogramProjectionContext&, const SpectrogramChartLayout&);
    std::pair<juce::uint32, float> chartLayerKey (const SpectrogramChartLayout&) const;
    void drawGridAndBox (juce::Graphics&, const SpectrogramProjectionContext&);
    void drawWarpStripHighlight (juce::Graphics&);
    void drawSpectrogramDebugAxes (juce::Graphics&, const SpectrogramProjectionContext&, const SpectrogramChartLayout&);
    std::vector<AxisLabelThinning::Label> axisLabelCandidates (const SpectrogramProjectionContext&, const SpectrogramChartLayout&) const;
    std::vector<AxisLabelThinning::Label> axisLabels (const SpectrogramProjectionContext&, const SpectrogramChartLayout&) const;
    void drawSlices (const SpectrogramProjectionContext&, juce::Rectangle<int> chartClip);
    void updateAnalysisThread();

    SpectrogramAnalyser analysis;
    juce::uint32 paintedRows = 0;
    OnScreenWatcher onScreenWatcher { *this, [this] { updateAnalysisThread(); } };
    SpectrogramViewModel view;
    juce::AudioProcessorValueTreeState* parameterTree = nullptr;
    std::unique_ptr<ArrowOnlyComboBoxLookAndFeel> selectorLookAndFeel;
    bool warpStripHovered = false;

    // Paint storage, reused from paint to paint. The frame holds the chart (floor, walls, box,
    // axes and labels) as a layer drawn again only when the size, the view or the theme changes,
    // and takes the slices on top of it.
    LayeredFrame frame;
    std::vector<float> paintRows;
    std::vector<SpectrogramRenderPlan::RenderedFrameSlice> paintSlices;
    juce::Array<int> sampledPointIndices;
    juce::Array<float> sampledPointPositions;
    juce::Array<juce::Point<float>> slicePoints;
    std::vector<float> sliceLevels;
    std::vector<juce::Point<float>> projectedPoints;
    int lastDrawnSliceCount = 0;
    juce::Rectangle<float> lastSliceBounds;

    // One per listened parameter, in the order of SpectrogramParameters::listenedParameterIds().
    std::vector<std::unique_ptr<ParameterValueRelay>> parameterRelays;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramComponent)
};
