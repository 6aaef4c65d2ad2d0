/*
 * Builds, lays out and colours a panel of labels, a link and two buttons. The constructor does the
 * one-time setup, then calls localeChanged and refreshThemeColours, which fill in texts and
 * colours and can run again after a change of language or theme. Button clicks go to the owner
 * through two optional callbacks, so the panel neither closes itself nor checks for updates. The
 * painted dividers take their place from the label bounds that resized sets.
 */
#include "ui/editor/FreeAccountPanelComponent.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/widgets/WidgetIcons.h"

namespace TC = TemplateConstantsV2;

namespace
{

#ifdef JucePlugin_VersionString
const juce::String productVersion { JucePlugin_VersionString };
#else
const juce::String productVersion { "1.0.0" };
#endif

#ifdef JucePlugin_ManufacturerWebsite
const juce::String supportAddress { JucePlugin_ManufacturerWebsite };
#else
const juce::String supportAddress { "https://mendora.example" };
#endif
} // namespace

FreeAccountPanelComponent::FreeAccountPanelComponent (juce::AudioProcessorValueTreeState* state, bool)
    : valueTreeState (state)
{
    // Paired with the removal in the destructor, which keeps the manager from calling a deleted
    // panel.
    LocaleManager::getInstance().addLocaleListener (this);
    setOpaque (false);

    titleLabel.setFont (juce::Font (18.0f, juce::Font::bold));
    for (auto* label : { &contactLabel, &softwareLabel })
        label->setFont (juce::Font (12.0f, juce::Font::bold));
    versionLabel.setFont (juce::Font (12.0f));
    legalLabel.setFont (juce::Font (11.0f));
    legalLabel.setJustificationType (juce::Justification::topLeft);
    for (auto* label : { &titleLabel, &contactLabel, &softwareLabel, &versionLabel, &legalLabel })
    {
        // Labels take no mouse input, so a click on a text reaches the panel itself.
        label->setInterceptsMouseClicks (false, false);
        addAndMakeVisible (*label);
    }

    // Shows the address without its scheme, while the link keeps the full form. An address lacking
    // "://" would give an empty text.
    supportLink.setButtonText (supportAddress.fromFirstOccurrenceOf ("://", false, false));
    supportLink.setURL (juce::URL (supportAddress));
    supportLink.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (supportLink);

    // The button is a command, so a click must not leave a toggled state behind.
    checkForUpdatesButton.setClickingTogglesState (false);
    // The weak pointer becomes null when the panel is deleted, and an unset callback makes the
    // click do nothing.
    checkForUpdatesButton.onClick = [safe = juce::Component::SafePointer<FreeAccountPanelComponent> (this)]
    {
        if (safe != nullptr && safe->onCheckForUpdates)
            safe->onCheckForUpdates();
    };
    addAndMakeVisible (checkForUpdatesButton);

    closeButton.setClickingTogglesState (false);
    closeButton.setIconFromSvg (WidgetIcons::closeCross());
    closeButton.designStyle = ToggleIconButtonComponent::DesignStyle::OutlineRing;
    closeButton.onClick = [safe = juce::Component::SafePointer<FreeAccountPanelComponent> (this)]
    {
        if (safe != nullptr && safe->onCloseRequested)
            safe->onCloseRequested();
    };
    addAndMakeVisible (closeButton);

    // The texts are first set here, after valueTreeState, because the close button's tooltip
    // depends on it.
    localeChanged();
    refreshThemeColours();
}

FreeAccountPanelComponent::~FreeAccountPanelComponent() { LocaleManager::getInstance().removeLocaleListener (this); }

void FreeAccountPanelComponent::paint (juce::Graphics& g)
{
    if (! drawerPresentation)
        g.fillAll (TC::MobileUI::OVERLAY_DIM);

    // Section dividers.
    g.setColour (TC::Text::PRIMARY.withAlpha (0.08f));
    // Each line lies 8 px above its label, inside the gap that resized leaves there: 20 px above
    // the software label, 24 px above the legal text.
    for (auto* label : { &softwareLabel, &legalLabel })
        g.fillRect (label->getX(), label->getY() - 8, label->getWidth(), 1);
}

void FreeAccountPanelComponent::resized()
{
    // Rows are cut from the top at fixed heights, so a longer translation does not move the rows
    // below. With enough height, the title row spans 12 to 48, and the contact label starts at 62,
    // the software label at 126 and the legal text at 230.
    auto area = getLocalBounds().reduced (16, 12);
    auto header = area.removeFromTop (36);
    // Cut off the right first, so that the title gets only the width that is left.
    closeButton.setBounds (header.removeFromRight (32).withSizeKeepingCentre (32, 32));
    titleLabel.setBounds (header);

    area.removeFromTop (14);
    contactLabel.setBounds (area.removeFromTop (20));
    supportLink.setBounds (area.removeFromTop (24));

    area.removeFromTop (20);
    softwareLabel.setBounds (area.removeFromTop (20));
    versionLabel.setBounds (area.removeFromTop (20));
    area.removeFromTop (6);
    checkForUpdatesButton.setBounds (area.removeFromTop (34).removeFromLeft (juce::jmin (220, area.getWidth())));

    area.removeFromTop (24);
    // At most 80 px high, and less when the panel is too short for that.
    legalLabel.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), 80)));
}

void FreeAccountPanelComponent::refreshThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    for (auto* label : { &contactLabel, &softwareLabel })
        label->setColour (juce::Label::textColourId, TC::Text::SECONDARY);
    versionLabel.setColour (juce::Label::textColourId, TC::Text::PRIMARY);
    legalLabel.setColour (juce::Label::textColourId, TC::Text::HINT);
    supportLink.setColour (juce::HyperlinkButton::textColourId, TC::CorePalette::ACCENT_PINK);
    checkForUpdatesButton.refreshThemeColours();
    closeButton.refreshThemeColours();
    // The dividers and backdrop are drawn by paint, so they change colour only with a repaint.
    repaint();
}

void FreeAccountPanelComponent::localeChanged()
{
    titleLabel.setText (localeText ("accountpanel_title"), juce::dontSendNotification);
    contactLabel.setText (localeText ("accountpanel_contact"), juce::dontSendNotification);
    softwareLabel.setText (localeText ("accountpanel_software_updates"), juce::dontSendNotification);
    versionLabel.setText (localeText ("update_version_prefix") + productVersion, juce::dontSendNotification);
    legalLabel.setText (LocaleManager::getInstance().getProductCopyrightString ("about"), juce::dontSendNotification);
    // Both states get the same text, because a click does not toggle this button.
    checkForUpdatesButton.setStateTexts (localeText ("accountpanel_check_for_updates"), localeText ("accountpanel_check_for_updates"));
    checkForUpdatesButton.updateButtonText();
    // The lookup needs a parameter state; without one, entry 0 of the same text is used.
    closeButton.setTooltip (valueTreeState != nullptr ? LocaleStrings::getLocalizedText (LocaleStrings::account_overlay_dismiss_button, *valueTreeState)
                                                   : juce::String::fromUTF8 (LocaleStrings::pickEntry (LocaleStrings::account_overlay_dismiss_button, 0)));
}
