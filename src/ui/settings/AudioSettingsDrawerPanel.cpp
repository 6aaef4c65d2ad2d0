/*
 * Stacks the desktop volume section above the audio settings card and hands size, theme, language
 * and show or hide on to them. The constructor creates both children before it first calls
 * localeChanged and refreshThemeColours, as these use both without a null check. Showing and
 * hiding switch the section's polling, and the card's close request travels out through onClose.
 */
#include "ui/settings/AudioSettingsDrawerPanel.h"

#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/MessageThreadDeferral.h"

AudioSettingsDrawerPanel::AudioSettingsDrawerPanel (juce::AudioProcessorValueTreeState& tree) : state (tree)
{
    LocaleManager::getInstance().addLocaleListener (this);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);

    outputVolumeSection = std::make_unique<DesktopOutputVolumeSection> (state);
    addAndMakeVisible (*outputVolumeSection);

    card = std::make_unique<CompactAudioSettingsPanel> (state);
    card->onClose = [safe = juce::Component::SafePointer<AudioSettingsDrawerPanel> (this)]
    {
        if (safe != nullptr && safe->onClose)
            safe->onClose();
    };
    addAndMakeVisible (*card);

    localeChanged();
    refreshThemeColours();
}

AudioSettingsDrawerPanel::~AudioSettingsDrawerPanel()
{
    LocaleManager::getInstance().removeLocaleListener (this);
}

void AudioSettingsDrawerPanel::resized()
{
    const auto width = getWidth(), height = getHeight();
    const auto top = juce::jmin (12, height);

    outputVolumeSection->setVisible (true);
    // In a 300 by 400 drawer the section gets 276 by 74 at (12, 12), and the card starts at y 86
    // with 314 px left. At a height of 50 the section shrinks to 38 and the card to 0.
    outputVolumeSection->setBounds (12, top, juce::jmax (0, width - 24), juce::jmax (0, juce::jmin (74, height - top)));
    const auto sectionHeight = outputVolumeSection->getHeight();
    card->setBounds (0, top + sectionHeight, width, juce::jmax (0, height - top - sectionHeight));
}

void AudioSettingsDrawerPanel::refreshThemeColours()
{
    outputVolumeSection->refreshThemeColours();
    card->refreshThemeColours();
    repaint();
}

void AudioSettingsDrawerPanel::localeChanged()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (AudioSettingsDrawerPanel& self) { self.localeChanged(); }))
        return;
    // The section is no locale listener itself, so it hears of a new language through this call.
    outputVolumeSection->localeChanged();
    card->localeChanged();
}

void AudioSettingsDrawerPanel::prepareToShow()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (AudioSettingsDrawerPanel& self) { self.prepareToShow(); }))
        return;
    // The flag goes first: updatePollingState starts the timer only while polling is enabled.
    outputVolumeSection->setPollingEnabled (true);
    outputVolumeSection->syncFromSystemState();
    outputVolumeSection->updatePollingState();
}

void AudioSettingsDrawerPanel::prepareToHide()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (AudioSettingsDrawerPanel& self) { self.prepareToHide(); }))
        return;
    outputVolumeSection->setPollingEnabled (false);
    outputVolumeSection->updatePollingState();
}
