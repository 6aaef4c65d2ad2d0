/*
 * Wraps the live diagnostics view in a titled frame with a close button. The constructor builds
 * the inner panel before it applies texts and colours, since the colour pass reaches into that
 * panel. Closing is only reported through onCloseRequested; nothing here hides the component.
 * prepareToShow() brings the figures up to date on request, without waiting for the inner panel's
 * timer.
 */
#include "ui/editor/OptimizationDataPanel.h"

#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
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
    // The safe pointer turns null once the panel is deleted, and an unset callback is skipped, so
    // a click then does nothing.
    closeButton.onClick = [safe = juce::Component::SafePointer<OptimizationDataPanel> (this)]
    {
        if (safe != nullptr && safe->onCloseRequested)
            safe->onCloseRequested();
    };
    addAndMakeVisible (closeButton);

    optimizationPanel = std::make_unique<OptimizationPanel> (state, processor);
    addAndMakeVisible (*optimizationPanel);

    // Has to follow the creation of optimizationPanel, which refreshThemeColours() dereferences
    // without a check.
    localeChanged();
    refreshThemeColours();
}

OptimizationDataPanel::~OptimizationDataPanel() { LocaleManager::getInstance().removeLocaleListener (this); }

void OptimizationDataPanel::resized()
{
    // At 400 x 300 the margins leave 372 x 280; the title row and gap take 42, so the inner panel
    // gets 372 x 238.
    auto area = getLocalBounds().reduced (14, 10);
    auto titleRow = area.removeFromTop (32);
    closeButton.setBounds (titleRow.removeFromRight (32));
    titleLabel.setBounds (titleRow);
    area.removeFromTop (10);
    optimizationPanel->setBounds (area);
}

void OptimizationDataPanel::refreshThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    closeButton.refreshThemeColours();
    optimizationPanel->refreshThemeColours();
    repaint();
}

void OptimizationDataPanel::localeChanged()
{
    titleLabel.setText (LocaleManager::getInstance().getString ("optimization_data_panel_title"), juce::dontSendNotification);
    closeButton.setTooltip (LocaleStrings::getLocalizedText (LocaleStrings::account_overlay_dismiss_button, valueTreeState));
}

void OptimizationDataPanel::prepareToShow()
{
    // Off the message thread the call posts itself and returns, so the figures are not yet
    // refreshed when the caller continues.
    if (! juce::MessageManager::existsAndIsCurrentThread())
    {
        juce::MessageManager::callAsync ([safe = juce::Component::SafePointer<OptimizationDataPanel> (this)]
                                         {
                                             if (safe != nullptr)
                                                 safe->prepareToShow();
                                         });
        return;
    }
    optimizationPanel->refreshMetrics();
}
