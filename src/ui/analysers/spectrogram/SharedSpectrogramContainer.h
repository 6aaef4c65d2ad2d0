#pragma once

// The spectrogram: a history of spectra of the processor's spectrum ring, analysed on the analysis
// thread from the tap a host hands over, drawn as slices in a box the view controls turn.
// Its settings are the spectrogram parameters; it holds no processor, only the tap it is given.

#include "ui/analysers/graph_panel/AnalyserFeedTarget.h"
#include "ui/analysers/spectrogram/SpectrogramComponent.h"
#include "ui/analysers/spectrogram/SpectrogramOverlayLayout.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/OnScreenWatcher.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <memory>

/** What every spectrogram host embeds: the spectrogram filling it, a gear button that opens a
    card of eleven analysis and display settings (bound to the host parameters, so every
    container of a processor shows the same choices), and a small panel of five view sliders
    that fades in while the pointer is over the container.

    Hosts create it with the main parameter tree and keep it fed from their timers: setActive
    (true), setSampleRate (the processor's rate) and analyseFrom (the tap of their reader of
    the processor's spectrum ring). Message thread only. */
class SharedSpectrogramContainer : public juce::Component,
                                   public AnalyserFeedTarget,
                                   public juce::Timer,
                                   public Theme::ThemeRefreshable,
                                   public LocaleListener
{
public:
    static constexpr int fadeIntervalMs = 55;
    static constexpr float fadeStep = 0.14f;
    static constexpr int settingsRowCount = SpectrogramOverlayLayout::settingsRowCount;

    /** The rows of the settings card, in card order. */
    enum SettingsRow
    {
        fftSizeRow,
        windowRow,
        averageRow,
        releaseRow,
        historyRow,
        slicesRow,
        fadeRow,
        intensityRow,
        dbFloorRow,
        projectionRow,
        placementRow
    };

    /** A thin track with a round thumb; yaw and pitch fill from their centre value. */
    class MiniSliderLnF : public juce::LookAndFeel_V4
    {
    public:
        void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos, float minSliderPos,
                               float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;
    };

    /** A slider that moves by how far the pointer travels from where it was pressed (180 px
        sweep the whole range, Shift makes it finer); pressing alone never changes the value. */
    class RelativeDragSlider : public juce::Slider
    {
    public:
        ~RelativeDragSlider() override = default;

        void mouseDown (const juce::MouseEvent&) override;
        void mouseDrag (const juce::MouseEvent&) override;
        void mouseDoubleClick (const juce::MouseEvent&) override;

        static constexpr float pixelsPerSpan = 180.0f;
        static constexpr float fineFactor = 0.22f;

    private:
        juce::Point<float> dragStartPosition;
        double dragStartValue = 0.0;
    };

    /** A name, an editable value and a slider under both. */
    class SpectrogramViewControlRow : public juce::Component,
                                      public juce::SettableTooltipClient
    {
    public:
        SpectrogramViewControlRow (const juce::String& name, MiniSliderLnF& sliderLookAndFeel);
        ~SpectrogramViewControlRow() override;

        void mouseDoubleClick (const juce::MouseEvent&) override;
        void resized() override;
        void setTooltip (const juce::String& text) override;
        /** The width the row needs for its name, narrowed as far as it may be, and its value. */
        int getWidthToFit() const;

        /** Fills the track from the centre value instead of from the minimum. */
        void setCenterValue (double centre);
        void updateValueText();
        void applyThemeColours();

        /** Reads typed text: a number at its start is clamped to the range and set; text
            without any digit restores the value's text. */
        void commitTypedValue (const juce::String& typed);

        /** The number at the start of the text (sign, digits, point, exponent); 0 when the text
            does not start with one. */
        static double leadingNumber (const juce::String& text);

        juce::Label nameLabel;
        juce::Label valueLabel;
        RelativeDragSlider slider;
        double defaultValue = 0.0;
        int decimals = 1;

    private:
        JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SpectrogramViewControlRow)
    };

    /** The translucent card behind the view rows. */
    class ViewControlPanel : public juce::Component
    {
    public:
        void paint (juce::Graphics&) override;
    };

    explicit SharedSpectrogramContainer (juce::AudioProcessorValueTreeState& parameterTree);
    ~SharedSpectrogramContainer() override;

    /** The hosts' calls. Analysis on or off (a change clears the history), the processor's
        rate (ignored unless positive and finite), and the tap of the host's reader, which the
        spectrogram analyses from while it is on and showing. */
    void setActive (bool shouldBeActive) override { spectrogram.setEnabled (shouldBeActive); }
    bool isActive() const override { return spectrogram.isAnalysisEnabled(); }
    void setSampleRate (double rate) override { spectrogram.setSampleRate (rate); }
    void analyseFrom (ZAROVisualization::StereoRingTap& tap) override { spectrogram.analyseFrom (tap); }

    SpectrogramComponent& getSpectrogram() noexcept { return spectrogram; }

    void setSettingsOverlayVisible (bool visible);
    bool isSettingsOverlayVisible() const noexcept { return settingsOverlayVisible; }

    /** One step of the view-control fade (the 55 ms timer calls it). */
    void updateViewControlOverlayFade();
    void applyThemeColours();

    float getViewControlAlpha() const noexcept { return viewControlAlpha; }
    bool areViewControlsShown() const noexcept { return viewControlsShown; }
    bool areViewControlsInteractive() const noexcept { return viewControlsInteractive; }
    juce::Rectangle<int> getViewControlPanelBounds() const noexcept { return viewControlPanelBounds; }

    /** The eight window names in the current language. */
    juce::StringArray getWindowItems() const;

    void paint (juce::Graphics&) override;
    void resized() override;
    void timerCallback() override;
    void localeChanged() override;
    void refreshThemeColours() override;

private:
    struct SettingsRowHandler;

    void setupSettingsOverlay();
    void configureSettingsLabel (juce::Label& label, const juce::String& text);
    void configureViewControlSlider (SpectrogramViewControlRow& row, const juce::String& name, double minimum, double maximum,
                                     double step, double defaultValue, int decimals);
    void selectFromParameter (int row);
    void setViewSlidersFromParameters();
    void attachHandler (int row);
    void applySettingsRow (int row);
    void applyStoredAnalysisSettings();
    std::array<SpectrogramViewControlRow*, SpectrogramOverlayLayout::viewRowCount> viewRows() noexcept;

    juce::AudioProcessorValueTreeState& parameters;
    bool settingsOverlayVisible = false;
    bool viewControlsShown = true;
    float viewControlAlpha = 0.0f;
    bool viewControlsInteractive = false;

public:
    SpectrogramComponent spectrogram;
    std::unique_ptr<ToggleIconButtonComponent> settingsButton;
    std::unique_ptr<ToggleIconButtonComponent> closeSettingsButton;
    std::array<std::unique_ptr<RoundedPanelBase>, 3> settingsCards;
    /** The card's rows: in a small view they scroll inside the card (the wheel scrolls them
        wherever it is over the rows). */
    juce::Component settingsRowsContent;
    juce::Viewport settingsRowsView;
    MiniSliderLnF miniSliderLookAndFeel;
    std::unique_ptr<ViewControlPanel> viewControlPanel;
    std::array<juce::Label, settingsRowCount> settingsLabels;
    std::array<RoundedDropDownContainer, settingsRowCount> settingsDropdowns;
    SpectrogramViewControlRow yawRow { "Yaw", miniSliderLookAndFeel };
    SpectrogramViewControlRow pitchRow { "Pitch", miniSliderLookAndFeel };
    SpectrogramViewControlRow rollRow { "Roll", miniSliderLookAndFeel };
    SpectrogramViewControlRow viewDepthRow { "Depth", miniSliderLookAndFeel };
    SpectrogramViewControlRow perspectiveRow { "Perspective", miniSliderLookAndFeel };

private:
    juce::Rectangle<int> viewControlPanelBounds;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment>, SpectrogramOverlayLayout::viewRowCount> sliderAttachments;
    std::array<std::unique_ptr<SettingsRowHandler>, settingsRowCount> rowHandlers;

    // The overlay's fade clock runs only while the container is on screen.
    void followScreen();
    OnScreenWatcher onScreen { *this, [this] { followScreen(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedSpectrogramContainer)
};
