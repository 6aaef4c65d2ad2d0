#pragma once

#include "services/SafeHyperlinkButton.h"
#include "ui/foundation/LocaleListener.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/widgets/HorizontalButton.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>
#include <memory>

/** The about and support panel of the account drawer: the maker's contact links, the running
    version with a check-for-updates button, the product notice and the trademark notices, and
    a close button. It paints nothing itself; the drawer host draws the frosted card behind it.
    The links open through ExternalLinkLauncher only. Message thread only. */
class FreeAccountPanelComponent : public juce::Component,
                                  public Theme::ThemeRefreshable,
                                  public LocaleListener
{
public:
    /** Neither argument changes the panel; the editor passes its main parameter tree. */
    FreeAccountPanelComponent (juce::AudioProcessorValueTreeState* state, bool unused);
    ~FreeAccountPanelComponent() override;

    void paint (juce::Graphics&) override;
    void resized() override;
    void refreshThemeColours() override;
    /** Refreshes the localised texts from a posted call (any thread may call it). */
    void localeChanged() override;

    void applyThemeColours();

    std::function<void()> onCheckForUpdates;
    std::function<void()> onClose;

    juce::Label titleLabel, contactHeader;
    SafeHyperlinkButton emailLink, chatLink, websiteLink;
    juce::Label softwareHeader;
    std::unique_ptr<HorizontalButton> checkForUpdatesButton;
    juce::Label versionLabel, productNoticeLabel, vstNoticeLabel, asioNoticeLabel;
    std::unique_ptr<juce::TextButton> closeButton;

    static constexpr int initialWidth = 480;
    static constexpr int initialHeight = 500;

private:
    void refreshLocalisedTexts();

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (FreeAccountPanelComponent)
};
