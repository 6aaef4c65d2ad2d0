/*
 * Frames an OptimizationPanel with a title and a close button, and passes theme changes, language
 * changes and the request for fresh figures down to it. The close button only calls onClose, so
 * hiding the drawer is up to whoever sets that callback. localeChanged and prepareToShow may be
 * called on another thread and then run again on the message thread before they touch a component.
 */
#include "ui/settings/OptimizationDataPanel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"
#include "ui/widgets/WidgetIcons.h"

OptimizationDataPanel::OptimizationDataPanel (juce::AudioProcessorValueTreeState& state, ZAROLimiterAudioProcessor& processor)
    : valueTreeState (state)
{
    LocaleManager::getInstance().addLocaleListener (this);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);

    titleLabel.setFont (juce::Font (15.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    titleLabel.setInterceptsMouseClicks (false, false);
    addAndMakeVisible (titleLabel);

    closeButton.setClickingTogglesState (false);
    closeButton.setIconFromSvg (WidgetIcons::closeCross());
    closeButton.designStyle = ToggleIconButtonComponent::DesignStyle::OutlineRing;
    closeButton.onClick = [safe = juce::Component::SafePointer<OptimizationDataPanel> (this)]
    {
        if (safe != nullptr && safe->onClose)
            safe->onClose();
    };
    addAndMakeVisible (closeButton);

    optimizationPanel = std::make_unique<OptimizationPanel> (state, processor);
    addAndMakeVisible (*optimizationPanel);

    // Both calls dereference optimizationPanel without a check, so they have to come after it is
    // created.
    localeChanged();
    refreshThemeColours();
}

OptimizationDataPanel::~OptimizationDataPanel()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    closeButton.onClick = nullptr;
    onClose = nullptr;
}

void OptimizationDataPanel::resized()
{
    const auto width = juce::jmax (0, getWidth() - 24), height = juce::jmax (0, getHeight() - 24);
    const auto titleHeight = juce::jmin (height, 34);
    const auto buttonRoom = juce::jmin (width, 30);
    // The button stays 30 by 30 and is centred on the room it gets. With a width of 20, x is 12 +
    // 20 - 20 - 5 = 7, so it sticks out by 5 on either side instead of shrinking.
    closeButton.setBounds (12 + width - buttonRoom - (30 - buttonRoom) / 2, 12 + (titleHeight - 30) / 2, 30, 30);
    titleLabel.setBounds (12, 12, (width - buttonRoom) - juce::jmin (width - buttonRoom, 8), titleHeight);
    const auto gap = juce::jmin (height - titleHeight, 12);
    optimizationPanel->setBounds (12, 12 + titleHeight + gap, width, height - titleHeight - gap);
}

void OptimizationDataPanel::refreshThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    closeButton.refreshThemeColours();
    // The metric colours are fitted to a picture of what lies behind the panel. A new theme
    // changes that picture, so it is marked for renewal.
    optimizationPanel->markBackdropStale();
    optimizationPanel->repaint();
    repaint();
}

void OptimizationDataPanel::localeChanged()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (OptimizationDataPanel& self) { self.localeChanged(); }))
        return;
    titleLabel.setText (LocaleStrings::getLocalizedText (LocaleStrings::optimization_data_panel_title, valueTreeState),
                        juce::dontSendNotification);
    closeButton.setTooltip (LocaleStrings::getLocalizedText (LocaleStrings::account_overlay_dismiss_button, valueTreeState));
    // This also runs the panel's updateMetricsDisplay, so the figures and the translated status
    // text are renewed in the same pass.
    optimizationPanel->localeChanged();
}

void OptimizationDataPanel::prepareToShow()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (OptimizationDataPanel& self) { self.prepareToShow(); }))
        return;
    if (optimizationPanel != nullptr)
        optimizationPanel->updateMetricsDisplay();
}
