#pragma once

#include "ui/analysers/drawing/AxisLabelThinning.h"
#include "ui/analysers/drawing/LayeredFrame.h"
#include "ui/analysers/waveform/WaveformIntake.h"
#include "ui/analysers/waveform/WaveformModel.h"
#include "ui/analysers/waveform/WaveformTransportToolbar.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/OnScreenWatcher.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/foundation/ZezUdeLookAndFeel.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>

namespace WaveformYAxis
{
/** The floors of the y-range positions 0 to 9. */
inline constexpr auto kDbAnchors = WaveformModel::dbAnchors;

/** The strip over the dB scale: the wheel moves the floor, hovering highlights it. */
class InteractionZone : public juce::Component
{
public:
    void mouseEnter (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel) override;

    std::function<void (const juce::MouseWheelDetails&)> onWheel;
    std::function<void (bool)> onHoverChanged;
};
} // namespace WaveformYAxis

/** A scrolling history of the input level, the output level and the gain reduction in dB over
    a window of 0.5 to 60 seconds, with a movable floor, peak callouts on the output, and a
    toolbar that pauses, steps back up to 5 seconds and zooms.

    It takes in the processor's waveform ring through the cursor of its consumer mode (views
    of one mode share a cursor and split the records); 1,024 records make one history point.
    While it is switched on and shows, its clock (16 ms, one display frame) checks the pointer,
    follows new points with the peak callouts and repaints when there are new points, and the
    processor's analysis thread does the intake (the clock does it where there is none). Out
    of sight nothing runs. */
class WaveformComponent : public juce::Component,
                          public juce::Timer,
                          public juce::Slider::Listener,
                          public Theme::ThemeRefreshable,
                          public LocaleListener
{
public:
    /** The ring cursor a view drains. */
    enum class ConsumerMode
    {
        Spare = 0,
        PopOutWindow = 1,
        GraphTile = 2
    };

    WaveformComponent();
    ~WaveformComponent() override;

    /** Switches intake and the clock. Switching on drops the records that waited in the ring
        and starts a fresh point; the histories stay. Does not touch the component's own
        enablement. */
    void setEnabled (bool active);

    /** The processor's rate; hosts pass only rates above 0, and others are ignored. */
    void setSampleRate (double rate);

    // Set up by the container before the view is used.
    void setConsumerMode (ConsumerMode mode) noexcept;
    void setSampleRing (WaveformSampleRing* ring) noexcept;
    /** The processor's analysis thread, which does the intake while the view shows. */
    void setAnalysisThread (ZAROVisualization::AnalysisThread* thread);
    void setValueTreeState (juce::AudioProcessorValueTreeState* tree) noexcept { valueTreeState = tree; }

    /** Binds the trace buttons, the on switch and the y-range to their parameters (those that
        exist) and takes the floor from "waveform_y_range". */
    void attachToParameters();

    // Transport.
    void applyPause (bool shouldPause);
    void stepBack();
    void stepForward();
    void zoomIn();
    void zoomOut();
    /** Posted: clears the histories and callouts and resumes, while the view has a parent. */
    void resetWaveformData();
    void updatePeakCallouts();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void timerCallback() override;
    void sliderValueChanged (juce::Slider* slider) override;
    void localeChanged() override;
    void refreshThemeColours() override;

    /** The wheel rule over the dB scale. */
    void applyWheel (float deltaY);

    // State, for the toolbar, the drawing and tests.
    float getDbFloor() const noexcept { return dbFloor; }
    bool isPaused() const noexcept { return paused.load(); }
    bool isIntakeActive() const noexcept { return intakeActive.load(); }
    double getWindowSeconds() const noexcept { return windowSeconds; }
    double getScrollOffsetSeconds() const noexcept { return scrollOffsetSeconds.load(); }
    double getMaxScrollOffsetSeconds() const noexcept { return maxScrollOffsetSeconds.load(); }
    double getSampleRate() const noexcept { return sampleRate.load(); }
    double pointsPerSecond() const noexcept { return sampleRate.load() / WaveformModel::recordsPerPoint; }
    ConsumerMode getConsumerMode() const noexcept { return consumerMode; }
    const WaveformModel::Callouts& getCallouts() const noexcept { return callouts; }
    WaveformModel::History& getHistory() noexcept { return history; }
    WaveformTransportToolbar* getToolbar() const noexcept { return toolbar.get(); }
    HorizontalButton& getInputButton() const noexcept { return *inputButton; }
    HorizontalButton& getOutputButton() const noexcept { return *outputButton; }
    HorizontalButton& getGainReductionButton() const noexcept { return *gainReductionButton; }
    ToggleIconButtonComponent& getOnButton() const noexcept { return *onButton; }
    juce::Slider& getYRangeSlider() const noexcept { return *yRangeSlider; }
    WaveformYAxis::InteractionZone& getYAxisZone() const noexcept { return *yAxisZone; }
    bool isYAxisHovered() const noexcept { return yAxisHovered; }
    /** How often the card, scale and edge fades were drawn into their cached layers. */
    int getStaticLayerBuilds() const noexcept { return frame.getLayers().getBuildCount(); }
    bool isIntakeOnAnalysisThread() const noexcept { return intake.isRunning(); }
    juce::int64 getRecordsTaken() const noexcept { return intake.getRecordsTaken(); }

    /** Scroll limit from the recorded points, clamping the offset into it. */
    void recomputeScrollLimit();

    /** Plot geometry: the rectangle (65, 40, w - 75, h - 70) and the level to y mapping. */
    static juce::Rectangle<int> plotArea (int width, int height) { return { 65, 40, width - 75, height - 70 }; }
    float yForDb (float db) const noexcept;

    /** The dB values the scale labels and grid lines are drawn at: 2, 0, -2 ... down to the floor. */
    static std::vector<int> scaleValues (float floorDb);

    /** The scale labels drawn in the font: the top and the lowest value always, then 0 dB, the
        tens and the other values, each only where it keeps clear of those already kept. */
    static std::vector<AxisLabelThinning::Label> scaleLabels (int width, int height, float floorDb, const juce::Font& font);

    /** A peak callout as drawn: its leader from the peak, its box and its text's place. */
    struct CalloutPlacement
    {
        float x = 0.0f, y = 0.0f, alpha = 1.0f;
        juce::Rectangle<float> box;
        juce::Rectangle<int> textArea;
        juce::String text;
    };

    /** The callouts drawn now, loudest first; one whose box would run into a louder one's is
        left out, so that close peaks never pile their texts into each other. */
    std::vector<CalloutPlacement> calloutPlacements() const;

    /** How often the clock ticks (ms). */
    static constexpr int clockMs = 16;

private:
    void intakeTick();
    void updateIntake();
    void viewChanged();
    void syncToolbar();
    void checkHover();
    void runReset();
    static juce::uint32 staticColourKey();
    void paintStaticLayers (juce::Graphics& under, juce::Graphics& over);
    /** Adds the visible traces to the frame; false when there are none to draw. */
    bool addTraces();
    void paintScale (juce::Graphics& g);
    void paintCallouts (juce::Graphics& g);

    // Fields in the order of their roles: floor, histories, rate and switches, ring, tree.
    float dbFloor = -16.0f;
    WaveformModel::History history;
    std::atomic<double> sampleRate { 44100.0 };
    std::atomic<bool> intakeActive { true };
    ConsumerMode consumerMode = ConsumerMode::PopOutWindow;
    WaveformSampleRing* sampleRing = nullptr;
    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;
    ZezUdeLookAndFeel lookAndFeel;

    using ButtonAttachment = juce::AudioProcessorValueTreeState::ButtonAttachment;
    std::unique_ptr<HorizontalButton> inputButton, outputButton, gainReductionButton;
    std::unique_ptr<ButtonAttachment> inputAttachment, outputAttachment, gainReductionAttachment;
    std::unique_ptr<ToggleIconButtonComponent> onButton;
    std::unique_ptr<ButtonAttachment> onAttachment;
    std::unique_ptr<juce::Slider> yRangeSlider;
    std::unique_ptr<juce::AudioProcessorValueTreeState::SliderAttachment> yRangeAttachment;
    std::unique_ptr<WaveformYAxis::InteractionZone> yAxisZone;
    bool yAxisHovered = false;
    std::unique_ptr<WaveformTransportToolbar> toolbar;

    std::atomic<bool> paused { false };
    double windowSeconds = WaveformModel::defaultWindowSeconds;
    std::atomic<double> scrollOffsetSeconds { 0.0 };
    std::atomic<double> maxScrollOffsetSeconds { 0.0 };
    bool mouseInside = true;
    int hoverTickCount = 0;
    WaveformModel::Callouts callouts;

    LayeredFrame frame;

    // Scratch copies of the visible points, reused between paints.
    std::vector<float> visibleInput, visibleOutput, visibleGainReduction, columns, calloutPoints;

    WaveformIntake intake { history };
    std::int64_t pointsShown = -1;
    OnScreenWatcher onScreen { *this, [this] { updateIntake(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (WaveformComponent)
};
