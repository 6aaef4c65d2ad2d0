#pragma once

#include "ui/analysers/PolarSampleComponent.h"
#include "ui/analysers/StereoFieldFrame.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** What a host builds to show the polar sample display: the display under the title "Polar
    Sample", with the correlation and balance meters. It binds the display's "3D" toggle and
    perspective rows to the shared view parameters, so every display of an instance shows the
    same view. Hosts switch it with setActive and feed it with pushSample. */
class SharedPolarSampleContainer : public juce::Component,
                                   public juce::Timer,
                                   public Theme::ThemeRefreshable
{
public:
    SharedPolarSampleContainer (juce::AudioProcessorValueTreeState& tree, bool unused = false);
    ~SharedPolarSampleContainer() override;

    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return display.isActive(); }
    void pushSample (float left, float right);

    void visibilityChanged() override;
    void paint (juce::Graphics&) override {}
    void resized() override;
    void timerCallback() override;
    void refreshThemeColours() override;

    PolarSampleComponent& getDisplay() noexcept { return display; }
    StereoFieldFrame& getFrame() noexcept { return frame; }
    juce::int64 getLastRepaintMs() const noexcept { return lastRepaintMs; }

private:
    juce::AudioProcessorValueTreeState& tree;
    PolarSampleComponent display;
    StereoFieldFrame frame { "Polar Sample" };
    juce::int64 lastRepaintMs = 0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedPolarSampleContainer)
};
