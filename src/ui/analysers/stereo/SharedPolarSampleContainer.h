#pragma once

#include "ui/analysers/graph_panel/AnalyserFeedTarget.h"
#include "ui/analysers/stereo/PolarSampleComponent.h"
#include "ui/analysers/stereo/StereoFieldFrame.h"
#include "ui/foundation/OnScreenWatcher.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** What a host builds to show the polar sample display: the display under the title "Polar
    Sample", with the correlation and balance meters. It binds the display's "3D" toggle and
    perspective rows to the shared view parameters, so every display of an instance shows the
    same view. Hosts switch it with setActive and hand it the tap of their ring cursor
    (analyseFrom), from which the display and the meters' windows are fed off the message
    thread, or single pairs (pushSample). */
class SharedPolarSampleContainer : public juce::Component,
                                   public juce::Timer,
                                   public Theme::ThemeRefreshable,
                                   public AnalyserFeedTarget
{
public:
    SharedPolarSampleContainer (juce::AudioProcessorValueTreeState& tree, bool unused = false);
    ~SharedPolarSampleContainer() override;

    void setActive (bool shouldBeActive) override;
    bool isActive() const noexcept override { return display.isActive(); }
    void pushSample (float left, float right) override;
    void analyseFrom (ZAROVisualization::StereoRingTap& tap) override { display.analyseFrom (tap); }

    void paint (juce::Graphics&) override {}
    void resized() override;
    void timerCallback() override;
    void refreshThemeColours() override;

    PolarSampleComponent& getDisplay() noexcept { return display; }
    StereoFieldFrame& getFrame() noexcept { return frame; }

private:
    juce::AudioProcessorValueTreeState& tree;
    PolarSampleComponent display;
    StereoFieldFrame frame { "Polar Sample" };

    // The meters' clock runs while the container is on screen.
    void followScreen();
    OnScreenWatcher onScreen { *this, [this] { followScreen(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedPolarSampleContainer)
};
