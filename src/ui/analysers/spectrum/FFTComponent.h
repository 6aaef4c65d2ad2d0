#pragma once

#include "ui/analysers/drawing/AnalyserLayers.h"
#include "ui/analysers/spectrum/SpectrumCanvas.h"
#include "ui/analysers/spectrum/SpectrumAnalysisFeed.h"
#include "ui/analysers/spectrum/SpectrumRepaintArea.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/OnScreenWatcher.h"
#include "ui/foundation/ParameterValueRelay.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>
#include <vector>

/** The spectrum view: five level curves (stereo, L, R, mid, side) over a logarithmic frequency
    grid and a dB grid, with a row of channel buttons, a drop-down for the bottom of the dB
    scale and a title. The owning container binds the controls to host parameters. Hosts switch
    the analysis with setEnabled and hand it the tap of their ring cursor (analyseFrom); the
    curves are then analysed on the analysis thread while the view is showing, and the repaint
    timer paints each new set. pushSample analyses on the caller's thread instead. */
class FFTComponent : public juce::Component,
                     public juce::Timer,
                     public juce::Button::Listener,
                     public juce::AudioProcessorValueTreeState::Listener,
                     public LocaleListener
{
public:
    /** The dB-range drop-down's look: a chevron in a pill, and a plain popup list. */
    class ArrowOnlyComboBoxLookAndFeel : public juce::LookAndFeel_V4
    {
    public:
        void drawPopupMenuBackground (juce::Graphics&, int width, int height) override;
        void drawPopupMenuItem (juce::Graphics&, const juce::Rectangle<int>& area, bool isSeparator, bool isActive,
                                bool isHighlighted, bool isTicked, bool hasSubMenu, const juce::String& text,
                                const juce::String& shortcutKeyText, const juce::Drawable* icon,
                                const juce::Colour* textColour) override;
        juce::Font getPopupMenuFont() override;
        void drawComboBox (juce::Graphics&, int width, int height, bool isButtonDown, int buttonX, int buttonY,
                           int buttonW, int buttonH, juce::ComboBox&) override;
    };

    FFTComponent();
    ~FFTComponent() override;

    // Feeding, from the hosts' timers.
    /** Analyses from this tap while enabled and showing (the same tap again changes nothing). */
    void analyseFrom (ZAROVisualization::StereoRingTap& tap);
    /** Whether the analysis thread is feeding the view now. */
    bool isAnalysingOnThread() const noexcept { return feed.isRunning(); }
    void pushSample (float left, float right);
    /** A change of the flag empties the analysis; every call (re)starts the repaint timer when
        enabled and it is not running, and stops it when disabled. Hides Component::setEnabled. */
    void setEnabled (bool shouldBeEnabled);
    bool isAnalysing() const noexcept { return enabled; }
    /** The stream's rate for the frequency axis (hosts pass the processor's rate when above 0). */
    void setSampleRate (double rate);

    // Settings, from the container.
    void setFftSizeFromText (const juce::String& sizeText);
    void setWindowMethod (int index);
    void setAveragingTime (float seconds);
    void setAttackTime (float seconds);
    void setReleaseTime (float seconds);

    /** The container's bindings: the tree (for the button texts' language) and the attachments,
        which the component owns and releases before its controls. */
    void setParameterTree (juce::AudioProcessorValueTreeState* tree);
    void adoptAttachments (std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttons,
                           std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> range);

    juce::String getSpectrumTitleText() const;

    void paint (juce::Graphics& g) override;
    void resized() override;
    void buttonClicked (juce::Button*) override;
    void timerCallback() override;
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    void localeChanged() override;

    /** The analyser (see SpectrumAnalysisFeed::getAnalyser for what may be read when). */
    SpectrumAnalyser& getAnalyser() noexcept { return feed.getAnalyser(); }
    const SpectrumAnalyser& getAnalyser() const noexcept { return feed.getAnalyser(); }
    /** The newest curves the analysis has handed over, which the next paint draws. */
    const SpectrumAnalysisFeed::Levels& adoptNewestLevels() noexcept
    {
        feed.acquireLevels();
        return feed.getLevels();
    }
    HorizontalButton& getChannelButton (int channel) { return *channelButtons[(size_t) channel]; }
    juce::ComboBox& getRangeDropDown() noexcept { return rangeDropDown; }
    juce::Label& getTitleLabel() noexcept { return titleLabel; }
    float getDbFloor() const noexcept { return dbFloor; }
    const AnalyserLayers::LayerPair& getLayers() const noexcept { return layers; }

    /** Hash of the five colours the layers are drawn from. */
    static juce::uint32 layerColourSignature();

private:
    void applyTimeSetting (const juce::String& parameterID, float choice);
    void paintLayers (juce::Graphics& grid, juce::Graphics& frame, float width, float height) const;
    void updateAnalysisThread();
    /** Takes the newest curves in and works out the column values of each channel to draw. */
    void prepareCurves();
    /** The next paint draws the newest curves over the whole view. */
    void repaintWithNewestCurves();

    SpectrumAnalysisFeed feed;
    bool enabled = true;
    OnScreenWatcher onScreenWatcher { *this, [this] { updateAnalysisThread(); } };

    std::array<std::unique_ptr<HorizontalButton>, SpectrumAnalyser::numChannels> channelButtons;
    juce::ComboBox rangeDropDown;
    ArrowOnlyComboBoxLookAndFeel rangeLookAndFeel;
    juce::Label titleLabel;
    float dbFloor = -100.0f;
    juce::Rectangle<int> curveArea; // the plot, which holds everything a new set of curves changes

    juce::AudioProcessorValueTreeState* parameterTree = nullptr;
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttonAttachments;
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> rangeAttachment;

    AnalyserLayers::LayerPair layers;
    SpectrumCanvas canvas;
    // The column values the view shows (or is about to show) and the ones it showed before;
    // while the repaint timer drives the view on screen, only it takes new curves in, so that
    // a paint of a part of the view never draws curves the rest of it does not show.
    SpectrumRepaintArea::Courses channelColumns, previousColumns;
    SpectrumRepaintArea::Courses composedColumns; // the ones the canvas's picture shows
    bool curvesPrepared = false;
    std::vector<SpectrumCanvas::Curve> curves;

    ParameterValueRelay averagingRelay { [this] (float value) { applyTimeSetting ("fft_averaging", value); } };
    ParameterValueRelay attackRelay { [this] (float value) { applyTimeSetting ("fft_attack", value); } };
    ParameterValueRelay releaseRelay { [this] (float value) { applyTimeSetting ("fft_release", value); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FFTComponent)
};
