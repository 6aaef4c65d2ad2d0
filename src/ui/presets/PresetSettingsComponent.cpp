/*
 * Shows a small frosted panel with a single choice, the factory drive mode, held in a parameter of
 * the value tree. A pick in the dropdown is written to that parameter with host notification,
 * while a change of the parameter is passed to modeRelay instead of touching the controls
 * directly. Texts and selection belong together: refilling the dropdown in a new language is
 * followed by selecting the current mode again. The constructor registers with the locale manager,
 * the tree and the dropdown, and the destructor undoes the same three.
 */
#include "ui/presets/PresetSettingsComponent.h"

#include "presets/PresetService.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"

namespace
{
// The listener registration, its removal, the write and the change check all use this id, so it
// must match the parameter in the tree.
const char* const factoryDriveModeId = "factory_drive_mode";

const char* const closeIconSvg =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
    "<path d=\"M0 0h24v24H0z\" fill=\"none\"/>"
    "<path fill=\"#ffffff\" d=\"M19 6.41L17.59 5 12 10.59 6.41 5 5 6.41 10.59 12 5 17.59 6.41 19 12 13.41 17.59 19 19 17.59 13.41 12z\"/>"
    "</svg>";
} // namespace

PresetSettingsComponent::PresetSettingsComponent (juce::AudioProcessorValueTreeState& mainTree) : valueTreeState (mainTree)
{
    // The panel does not claim to fill its bounds, so what lies behind it is drawn first and can
    // show around and through the frost.
    setOpaque (false);
    frost.applyPanelStyle();

    closeButton = std::make_unique<ToggleIconButtonComponent>();
    // Closing is a plain press, so the button must not keep an on state.
    closeButton->setClickingTogglesState (false);
    closeButton->setIconFromSvg (closeIconSvg);
    closeButton->designStyle = ToggleIconButtonComponent::DesignStyle::OutlineRing;
    // The callback is tested at click time, so it may be assigned after construction or left
    // empty.
    closeButton->onClick = [this]
    {
        if (onClose)
            onClose();
    };
    addAndMakeVisible (*closeButton);

    titleLabel.setFont (juce::Font (18.0f, juce::Font::bold));
    titleLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (titleLabel);

    factoryDriveLabel.setFont (juce::Font (12.0f, juce::Font::bold));
    factoryDriveLabel.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (factoryDriveLabel);

    factoryDriveDropdown = std::make_unique<RoundedDropDownContainer> (juce::String());
    factoryDriveDropdown->fontHeight = 13.0f;
    factoryDriveDropdown->addListener (this);
    addAndMakeVisible (*factoryDriveDropdown);

    descriptionLabel.setFont (juce::Font (12.5f, juce::Font::plain));
    descriptionLabel.setJustificationType (juce::Justification::topLeft);
    descriptionLabel.setMinimumHorizontalScale (0.9f);
    addAndMakeVisible (descriptionLabel);

    LocaleManager::getInstance().addLocaleListener (this);
    valueTreeState.addParameterListener (factoryDriveModeId, this);

    // Needs the dropdown to exist already, since it fills the items and selects the mode.
    updateLocalizedText();
    applyThemeColours();
    // Comes last because it runs resized at once, which positions the children created above.
    setSize (440, 268);
}

// The locale manager and the tree hold plain listener pointers, so both must be told before this
// object goes away.
PresetSettingsComponent::~PresetSettingsComponent()
{
    LocaleManager::getInstance().removeLocaleListener (this);
    valueTreeState.removeParameterListener (factoryDriveModeId, this);
    if (factoryDriveDropdown != nullptr)
        factoryDriveDropdown->removeListener (this);
}

void PresetSettingsComponent::paint (juce::Graphics& g)
{
    frost.setBounds (getLocalBounds());
    frost.paint (g);
}

// Lays the controls out from the top inside a 20 pixel margin. At 440 by 268 the content is 400
// wide and 228 high: the header takes 30, the label sits at y 64, the dropdown at 88, and the
// description starts at 134 with the 114 pixels left, ending at 248.
void PresetSettingsComponent::resized()
{
    const int width = getWidth(), height = getHeight();
    const int contentWidth = juce::jmax (width - 40, 0);
    int remaining = juce::jmax (height - 40, 0);
    int y = 20;

    const int header = juce::jmin (remaining, 30);
    if (closeButton != nullptr)
    {
        // For a width of 440 the button spans x 396 to 420, flush with the right margin, and the
        // title ends at 388, 8 pixels before it.
        closeButton->setBounds (contentWidth - 4, 20 + (header - 24) / 2, 24, 24);
        titleLabel.setBounds (20, 20, juce::jmax (contentWidth - 32, 0), header);
    }
    else
    {
        titleLabel.setBounds (20, 20, contentWidth, header);
    }
    y += header;
    remaining -= header;

    // Cuts a strip off the top of what is left. When the panel is too low, later strips shrink to
    // zero height instead of running past the margin.
    const auto take = [&] (int wanted)
    {
        const int piece = juce::jmin (wanted, remaining);
        const int top = y;
        y += piece;
        remaining -= piece;
        return juce::Rectangle<int> (20, top, contentWidth, piece);
    };

    take (14);
    factoryDriveLabel.setBounds (take (18));
    take (6);
    const auto dropdownArea = take (34);
    if (factoryDriveDropdown != nullptr)
        factoryDriveDropdown->setBounds (dropdownArea);
    take (12);
    // The argument is copied before the lambda reduces remaining, so the description gets all the
    // space left.
    descriptionLabel.setBounds (take (remaining));
}

void PresetSettingsComponent::refreshThemeColours() { applyThemeColours(); }

void PresetSettingsComponent::applyThemeColours()
{
    titleLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY);
    // Alpha 0xD9 is 217 of 255, about 85 percent, which sets the label slightly behind the title.
    factoryDriveLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::PRIMARY.withAlpha ((juce::uint8) 0xD9));
    descriptionLabel.setColour (juce::Label::textColourId, TemplateConstantsV2::Text::HINT);
    if (closeButton != nullptr)
        closeButton->refreshThemeColours();
    if (factoryDriveDropdown != nullptr)
        factoryDriveDropdown->refreshThemeColours();
    repaint();
}

void PresetSettingsComponent::localeChanged()
{
    // When the helper takes the call over, this pass stops and the posted lambda enters the method
    // again on the message thread.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (PresetSettingsComponent& self) { self.localeChanged(); }))
        return;

    updateLocalizedText();
    repaint();
}

void PresetSettingsComponent::updateLocalizedText()
{
    const auto text = [this] (const char* const* table) { return LocaleStrings::getLocalizedText (table, valueTreeState); };

    titleLabel.setText (text (LocaleStrings::presetsettings_title), juce::dontSendNotification);
    factoryDriveLabel.setText (text (LocaleStrings::presetsettings_factory_drive_label), juce::dontSendNotification);
    descriptionLabel.setText (text (LocaleStrings::presetsettings_factory_drive_desc), juce::dontSendNotification);
    if (closeButton != nullptr)
        closeButton->setTooltip (text (LocaleStrings::presetsettings_close_tooltip));

    if (factoryDriveDropdown != nullptr)
    {
        // The order is part of the meaning: the item index 0, 1 or 2 is what dropdownChanged
        // writes as the parameter's value, so reordering the texts would change the mode a pick
        // selects.
        factoryDriveDropdown->setItems ({ text (LocaleStrings::presetsettings_mode_baseline),
                                          text (LocaleStrings::presetsettings_mode_neutral),
                                          text (LocaleStrings::presetsettings_mode_personalized) });
        factoryDriveDropdown->setTooltip (text (LocaleStrings::presetsettings_factory_drive_label));
        // Refilling the items does not carry the choice over, so it is read from the tree again.
        selectCurrentMode();
    }
}

void PresetSettingsComponent::selectCurrentMode()
{
    if (factoryDriveDropdown == nullptr)
        return;

    // Sent without notification, so that showing the stored mode does not come back as a user's
    // pick and write the parameter.
    factoryDriveDropdown->setSelectedItemIndex (PresetService::getFactoryDriveMode (valueTreeState), juce::dontSendNotification);
    factoryDriveDropdown->syncComboThemeColours();
    factoryDriveDropdown->scheduleAsyncComboThemeSync();
}

void PresetSettingsComponent::dropdownChanged (RoundedDropDownContainer* dropdown, int selectedIndex)
{
    // Accepts just the three modes; an index of -1, for no selection, must not reach the
    // parameter.
    if (dropdown != factoryDriveDropdown.get() || selectedIndex < 0 || selectedIndex > 2)
        return;

    // The setter expects a normalised value, hence the conversion: with a range of 0 to 2, index 1
    // becomes 0.5. A tree without the parameter returns null and the pick is dropped.
    if (auto* parameter = valueTreeState.getParameter (factoryDriveModeId))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) selectedIndex));
}

// Parameter callbacks may arrive on the audio thread, so no component is touched here. The posted
// value is a constant 0 and says nothing about the mode, which has to be read from the tree.
void PresetSettingsComponent::parameterChanged (const juce::String& parameterID, float)
{
    if (parameterID == factoryDriveModeId)
        modeRelay.post (0.0f);
}
