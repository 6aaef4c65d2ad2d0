#pragma once

// The spectrum: level curves of the processor's spectrum ring, analysed on the analysis thread
// from the tap a host hands over, and the settings card bound to the spectrum parameters.
// It holds no processor, only the tap it is given.

#include "ui/analysers/graph_panel/AnalyserFeedTarget.h"
#include "ui/analysers/spectrum/FFTComponent.h"
#include "ui/foundation/RoundedPanelBase.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/RoundedDropDownContainer.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <memory>

/** What a host builds to show a spectrum: the view over its whole area, bound to the main
    tree's spectrum parameters, and a settings overlay (gear at the top right) with drop-downs
    for FFT size, window, averaging, attack and release. The view repaints itself when it has
    new curves; the container, which draws nothing, never repaints on a clock. */
class SharedFftContainer : public juce::Component,
                           public Theme::ThemeRefreshable,
                           public AnalyserFeedTarget,
                           private RoundedDropDownContainer::Listener
{
public:
    enum Setting { fftSize = 0, window, averaging, attack, release, numSettings };

    SharedFftContainer (juce::AudioProcessorValueTreeState& tree, bool unused = false);
    ~SharedFftContainer() override;

    /** The hosts' calls, passed to the analyser (FFTComponent::setEnabled, analyseFrom,
        pushSample and setSampleRate). */
    void setActive (bool shouldBeActive) override { analyser.setEnabled (shouldBeActive); }
    bool isActive() const noexcept override { return analyser.isAnalysing(); }
    void analyseFrom (ZAROVisualization::StereoRingTap& tap) override { analyser.analyseFrom (tap); }
    void pushSample (float left, float right) override { analyser.pushSample (left, right); }
    void setSampleRate (double rate) override { analyser.setSampleRate (rate); }

    void setSettingsOverlayVisible (bool shouldBeVisible);
    bool isSettingsOverlayVisible() const noexcept { return overlayVisible; }

    void paint (juce::Graphics&) override {}
    void resized() override;
    void refreshThemeColours() override;

    FFTComponent& getAnalyser() noexcept { return analyser; }
    ToggleIconButtonComponent& getSettingsButton() noexcept { return *settingsButton; }
    ToggleIconButtonComponent& getCloseButton() noexcept { return *closeButton; }
    RoundedDropDownContainer& getDropDown (Setting s) { return *dropDowns[(size_t) s]; }
    juce::Label& getCaption (Setting s) { return *captions[(size_t) s]; }
    RoundedPanelBase& getPanel (int index) { return *panels[(size_t) index]; }

private:
    void setupSettingsOverlay();
    void configureSettingsLabel (juce::Label& label, const juce::String& text);
    void dropdownChanged (RoundedDropDownContainer* dropDown, int selectedIndex) override;
    void applySetting (Setting setting);

    juce::AudioProcessorValueTreeState& tree;
    FFTComponent analyser;

    std::unique_ptr<ToggleIconButtonComponent> settingsButton, closeButton;
    std::array<std::unique_ptr<RoundedPanelBase>, 3> panels;
    std::array<std::unique_ptr<juce::Label>, numSettings> captions;
    std::array<std::unique_ptr<RoundedDropDownContainer>, numSettings> dropDowns;
    std::array<std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment>, numSettings> attachments;
    bool overlayVisible = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (SharedFftContainer)
};
