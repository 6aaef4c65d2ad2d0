#pragma once

#include "ui/analysers/graph_panel/AnalyserFeedTarget.h"
#include "ui/analysers/stereo/StereoFieldFrame.h"
#include "ui/analysers/stereo/VectorscopeComponent.h"
#include "ui/foundation/OnScreenWatcher.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** What a host builds to show the vectorscope: the scope under the title "Lissajous", with
    the correlation and balance meters. The host switches it with setActive and hands it the
    tap of its ring cursor (analyseFrom), from which the scope and the meters' windows are fed
    off the message thread, or single pairs (pushSample); its own 33 ms timer moves the meters
    while it is on screen. */
class SharedVectorscopeContainer : public juce::Component,
                                   public juce::Timer,
                                   public Theme::ThemeRefreshable,
                                   public AnalyserFeedTarget
{
public:
    SharedVectorscopeContainer (juce::AudioProcessorValueTreeState& tree, bool unused = false);
    ~SharedVectorscopeContainer() override;

    void setActive (bool shouldBeActive) override;
    bool isActive() const noexcept override { return scope.isActive(); }
    void pushSample (float left, float right) override;
    void analyseFrom (ZAROVisualization::StereoRingTap& tap) override { scope.analyseFrom (tap); }

    void paint (juce::Graphics&) override {}
    void resized() override;
    void timerCallback() override;
    void refreshThemeColours() override;

    VectorscopeComponent& getScope() noexcept { return scope; }
    StereoFieldFrame& getFrame() noexcept { return frame; }

private:
    VectorscopeComponent scope;
    StereoFieldFrame frame { "Lissajous" };

    // The meters' clock runs while the container is on screen.
    void followScreen();
    OnScreenWatcher onScreen { *this, [this] { followScreen(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedVectorscopeContainer)
};
