#pragma once

#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"
#include "ui/widgets/ToggleIconButtonComponent.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

/** The about and support panel: title, support link, the software section with its
    check-for-updates button, and the legal notice. */
class FreeAccountPanelComponent : public juce::Component,
                                  public Theme::ThemeRefreshable,
                                  public LocaleListener
{
public:
    /** The flag has no effect. */
    FreeAccountPanelComponent (juce::AudioProcessorValueTreeState* state, bool unused);
    ~FreeAccountPanelComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    void localeChanged() override;

    /** Inside a drawer: no dimmed backdrop of its own. */
    bool drawerPresentation = false;
    std::function<void()> onCloseRequested;
    std::function<void()> onCheckForUpdates;

    juce::Label titleLabel, contactLabel, softwareLabel, versionLabel, legalLabel;
    juce::HyperlinkButton supportLink;
    HorizontalButton checkForUpdatesButton { "checkForUpdates" };
    ToggleIconButtonComponent closeButton;

private:
    juce::AudioProcessorValueTreeState* valueTreeState = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FreeAccountPanelComponent)
};
