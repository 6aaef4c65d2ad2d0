#pragma once

#include "ui/analysers/graph_panel/AnalyserFeedTarget.h"
#include "ui/analysers/stereo/PolarLevelComponent.h"
#include "ui/analysers/stereo/StereoFieldFrame.h"
#include "ui/foundation/OnScreenWatcher.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** What a host builds to show the polar level display: the display under the title "Polar
    Level", with the correlation and balance meters. Hosts hand it the tap of their ring cursor
    (analyseFrom), from which the display and the meters' windows are fed off the message
    thread, or single pairs (pushSample). */
class SharedPolarLevelContainer : public juce::Component,
                                  public juce::Timer,
                                  public Theme::ThemeRefreshable,
                                  public AnalyserFeedTarget
{
public:
    SharedPolarLevelContainer (juce::AudioProcessorValueTreeState& tree, bool unused = false);
    ~SharedPolarLevelContainer() override;

    /** The display's switch (PolarLevelComponent::setEnabled). */
    void setActive (bool shouldBeActive) override { display.setEnabled (shouldBeActive); }
    bool isActive() const noexcept override { return display.isAnalysing(); }

    /** One pair for the display and the meters' windows. */
    void pushSample (float left, float right) override;
    void analyseFrom (ZAROVisualization::StereoRingTap& tap) override { display.analyseFrom (tap); }

    void paint (juce::Graphics&) override {}
    void resized() override;
    void timerCallback() override;
    void refreshThemeColours() override;

    PolarLevelComponent& getDisplay() noexcept { return display; }
    StereoFieldFrame& getFrame() noexcept { return frame; }

private:
    juce::AudioProcessorValueTreeState& tree;
    PolarLevelComponent display;
    StereoFieldFrame frame { "Polar Level" };

    // The meters' clock runs while the container is on screen.
    void followScreen();
    OnScreenWatcher onScreen { *this, [this] { followScreen(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedPolarLevelContainer)
};
