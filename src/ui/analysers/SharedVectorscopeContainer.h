#pragma once

#include "ui/analysers/StereoFieldFrame.h"
#include "ui/analysers/VectorscopeComponent.h"
#include "ui/foundation/ThemeRefreshable.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** What a host builds to show the vectorscope: the scope under the title "Lissajous", with
    the correlation and balance meters. The host switches it with setActive and hands it every
    drained pair through pushSample; its own 33 ms timer moves the meters and repaints. */
class SharedVectorscopeContainer : public juce::Component,
                                   public juce::Timer,
                                   public Theme::ThemeRefreshable
{
public:
    SharedVectorscopeContainer (juce::AudioProcessorValueTreeState& tree, bool unused = false);
    ~SharedVectorscopeContainer() override;

    void setActive (bool shouldBeActive);
    bool isActive() const noexcept { return scope.isActive(); }
    void pushSample (float left, float right);

    void visibilityChanged() override;
    void paint (juce::Graphics&) override {}
    void resized() override;
    void timerCallback() override;
    void refreshThemeColours() override;

    VectorscopeComponent& getScope() noexcept { return scope; }
    StereoFieldFrame& getFrame() noexcept { return frame; }

private:
    VectorscopeComponent scope;
    StereoFieldFrame frame { "Lissajous" };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedVectorscopeContainer)
};
