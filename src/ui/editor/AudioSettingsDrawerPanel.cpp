/*
 * Builds the drawer from an optional volume section, made only in the standalone program, and a
 * card that is always present. Layout, theme and locale changes are passed on to both children,
 * with a null check for the section alone. Showing and hiding only switch the section's activity,
 * and both calls move themselves to the message thread when made elsewhere.
 */
#include "ui/editor/AudioSettingsDrawerPanel.h"

#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/LocaleManager.h"

AudioSettingsDrawerPanel::AudioSettingsDrawerPanel (juce::AudioProcessorValueTreeState& state)
{
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
    LocaleManager::getInstance().addLocaleListener (this);

    if (DeliverableKind::isStandaloneApplication())
    {
        section = std::make_unique<DesktopOutputVolumeSection> (state);
        addAndMakeVisible (*section);
    }

    card = std::make_unique<CompactAudioSettingsPanel> (state);
    // The card's callback reads the panel's own onCloseRequested at call time, so the owner may
    // set it after construction. The safe pointer turns a late call into a no-op once the panel is
    // gone.
    card->onCloseRequested = [safe = juce::Component::SafePointer<AudioSettingsDrawerPanel> (this)]
    {
        if (safe != nullptr && safe->onCloseRequested)
            safe->onCloseRequested();
    };
    addAndMakeVisible (*card);
    card->setEmbedded (true);

    // Both calls use card without a null check, so they have to follow its creation.
    localeChanged();
    refreshThemeColours();
}

AudioSettingsDrawerPanel::~AudioSettingsDrawerPanel()
{
    LocaleManager::getInstance().removeLocaleListener (this);
}

void AudioSettingsDrawerPanel::resized()
{
    auto area = getLocalBounds();
    if (section != nullptr)
    {
        // A panel 100 high gives the section its full 74 and starts the card at 86; one 40 high
        // leaves the section 28. The outer jmax keeps the height from going negative below 12.
        const auto sectionHeight = juce::jmax (0, juce::jmin (74, getHeight() - 12));
        section->setBounds (12, 12, juce::jmax (0, getWidth() - 24), sectionHeight);
        area.setTop (section->getBottom());
    }
    card->setBounds (area);
}

void AudioSettingsDrawerPanel::refreshThemeColours()
{
    if (section != nullptr)
        section->refreshThemeColours();
    card->refreshThemeColours();
    repaint();
}

void AudioSettingsDrawerPanel::localeChanged()
{
    if (section != nullptr)
    {
        section->localeChanged();
        section->refreshDeviceLabel();
    }
    card->localeChanged();
}

void AudioSettingsDrawerPanel::prepareToShow()
{
    // Off the message thread the call posts itself and returns, so the section becomes active
    // later, or not at all if the panel is deleted first.
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<AudioSettingsDrawerPanel> (this)]
                                         {
                                             if (safe != nullptr)
                                                 safe->prepareToShow();
                                         });
        return;
    }

    if (section != nullptr)
        section->setActive (true);
}

void AudioSettingsDrawerPanel::prepareToHide()
{
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<AudioSettingsDrawerPanel> (this)]
                                         {
                                             if (safe != nullptr)
                                                 safe->prepareToHide();
                                         });
        return;
    }

    if (section != nullptr)
        section->setActive (false);
}
