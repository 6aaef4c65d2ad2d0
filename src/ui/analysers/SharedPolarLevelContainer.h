#pragma once

#include "ui/analysers/PolarLevelComponent.h"
#include "ui/analysers/StereoFieldFrame.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** What a host builds to show the polar level display: the display under the title "Polar
    Level", with the correlation and balance meters. Hosts feed the display (getDisplay) and
    the meters pair by pair, or both at once through pushSample. */
class SharedPolarLevelContainer : public juce::Component,
                                  public juce::Timer,
                                  public Theme::ThemeRefreshable
{
public:
    SharedPolarLevelContainer (juce::AudioProcessorValueTreeState& tree, bool unused = false);
    ~SharedPolarLevelContainer() override;

    /** The display's switch (PolarLevelComponent::setEnabled). */
    void setActive (bool shouldBeActive) { display.setEnabled (shouldBeActive); }
    bool isActive() const noexcept { return display.isAnalysing(); }

    /** The display's pushSample followed by both meters' addSamplePair. */
    void pushSample (float left, float right);

    void visibilityChanged() override;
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

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedPolarLevelContainer)
};
