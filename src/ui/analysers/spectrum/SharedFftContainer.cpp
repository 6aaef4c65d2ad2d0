/*
 * Binds a spectrum view and its settings card to the parameters of one value tree. A single table
 * of rows drives the card: a row's position is also its Setting value and its index into the
 * captions, drop-downs and attachments. A change of a drop-down arrives in dropdownChanged, which
 * finds the row, and applySetting turns the selected item into a call on the analyser. The
 * constructor creates captions and drop-downs first, because building the overlay dereferences
 * them. Visibility and layout go together: showing or hiding the card also lays it out again.
 */
#include "ui/analysers/spectrum/SharedFftContainer.h"

#include "ui/analysers/spectrum/SpectrumLayout.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/widgets/WidgetIcons.h"

namespace
{
namespace TC = TemplateConstantsV2;

const char* const gearIcon =
    "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" viewBox=\"0 0 24 24\">"
    "<path fill=\"#FFFFFF\" fill-rule=\"evenodd\" d=\"M10.3 2h3.4l.5 2.6a7.6 7.6 0 0 1 1.9 1.1l2.5-.9 1.7 2.9-2 1.7a7.7 7.7 0 0 1 0 2.2"
    "l2 1.7-1.7 2.9-2.5-.9a7.6 7.6 0 0 1-1.9 1.1l-.5 2.6h-3.4l-.5-2.6a7.6 7.6 0 0 1-1.9-1.1l-2.5.9-1.7-2.9 2-1.7a7.7 7.7 0 0 1 0-2.2"
    "l-2-1.7 1.7-2.9 2.5.9a7.6 7.6 0 0 1 1.9-1.1zM12 8.6a3.4 3.4 0 1 0 0 6.8 3.4 3.4 0 0 0 0-6.8z\"/></svg>";

// One line of the settings card. The parameter id serves twice, as the constructor argument of the
// drop-down and as the parameter it is attached to; the preselected item is a zero-based index.
struct SettingRow
{
    const char* captionKey;
    const char* parameterId;
    juce::StringArray items;
    int preselected;
};

// The rows must stay in the order of the Setting enum, since callers index them by a cast Setting.
// For the three time rows the item texts are only shown: the value applied comes from the
// analyser's own list at the same index, so a new or moved item needs the same change there.
const std::array<SettingRow, SharedFftContainer::numSettings>& settingRows()
{
    static const std::array<SettingRow, SharedFftContainer::numSettings> rows { {
        { "spectrogram_setting_fft_size", "fft_size", { "1024", "2048", "4096", "8192", "16384" }, 0 },
        { "spectrogram_setting_window", "window_type",
          { "Rectangular", "Triangular", "Hann", "Hamming", "Blackman", "Blackman-Harris", "Flat Top", "Kaiser" }, 2 },
        { "spectrogram_setting_average", "fft_averaging", { "0.02", "0.1", "0.2", "0.3", "0.5", "0.7", "0.9", "1.0" }, 0 },
        { "spectrogram_setting_attack", "fft_attack", { "1ms", "10ms", "20ms", "30ms", "40ms", "50ms", "75ms", "100ms" }, 0 },
        { "spectrogram_setting_release", "fft_release",
          { "10ms", "50ms", "100ms", "150ms", "200ms", "250ms", "300ms", "350ms", "400ms", "450ms", "500ms" }, 0 },
    } };
    return rows;
}
} // namespace

SharedFftContainer::SharedFftContainer (juce::AudioProcessorValueTreeState& state, bool)
    : tree (state)
{
    for (auto& caption : captions)
        caption = std::make_unique<juce::Label>();
    for (int s = 0; s < numSettings; ++s)
        dropDowns[(size_t) s] = std::make_unique<RoundedDropDownContainer> (settingRows()[(size_t) s].parameterId);

    // The analyser's flag is already true by default, so this call changes no state and only gets
    // the repaint timer running.
    analyser.setEnabled (true);

    // Channel buttons and the dB range follow their parameters; a missing parameter leaves its
    // control unbound.
    std::vector<std::unique_ptr<juce::AudioProcessorValueTreeState::ButtonAttachment>> buttonAttachments;
    // The order must match the analyser's channel numbering (stereo, left, right, mid, side), as
    // both loops below use one index for the id and the button.
    const char* const buttonIds[] = { "stereoButton", "leftButton", "rightButton", "midButton", "sidesButton" };
    for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
        if (tree.getParameter (buttonIds[c]) != nullptr)
            buttonAttachments.push_back (std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
                tree, buttonIds[c], analyser.getChannelButton (c)));
    std::unique_ptr<juce::AudioProcessorValueTreeState::ComboBoxAttachment> rangeAttachment;
    if (tree.getParameter ("yAxisRange") != nullptr)
        rangeAttachment = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (tree, "yAxisRange",
                                                                                                     analyser.getRangeDropDown());
    analyser.adoptAttachments (std::move (buttonAttachments), std::move (rangeAttachment));

    // Brings each button to its parameter's current state, where a raw value above 0.5 means on.
    // The notification lets the button's listeners react, but a button already in that state sends
    // none.
    for (int c = 0; c < SpectrumAnalyser::numChannels; ++c)
        if (auto* value = tree.getRawParameterValue (buttonIds[c]))
            analyser.getChannelButton (c).setToggleState (value->load() > 0.5f, juce::sendNotification);

    // The tree goes in before localeChanged, which needs it to pick the language of the button
    // texts.
    analyser.setParameterTree (&tree);
    analyser.localeChanged();
    // The analyser also listens to these three parameters itself, so their values reach it from
    // the tree as well as through applySetting.
    for (auto* id : { "fft_averaging", "fft_attack", "fft_release" })
        tree.addParameterListener (id, &analyser);

    addAndMakeVisible (analyser);
    setupSettingsOverlay();
    for (auto& caption : captions)
        caption->setColour (juce::Label::textColourId, TC::WindowContainer::CONTROL_LABEL);
}

SharedFftContainer::~SharedFftContainer()
{
    // Each attachment refers to a combo box inside a drop-down and unregisters from it when
    // destroyed, so the attachments go while the drop-downs still exist.
    for (auto& attachment : attachments)
        attachment.reset();
    for (auto& dropDown : dropDowns)
        dropDown->removeListener (this);
}

void SharedFftContainer::configureSettingsLabel (juce::Label& label, const juce::String& text)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (juce::Font (11.0f));
    label.setColour (juce::Label::textColourId, TC::WindowContainer::CONTROL_LABEL);
    label.setJustificationType (juce::Justification::centred);
    addAndMakeVisible (label);
}

void SharedFftContainer::setupSettingsOverlay()
{
    settingsButton = std::make_unique<ToggleIconButtonComponent>();
    settingsButton->setIconFromSvg (gearIcon);
    settingsButton->iconPadding = 4.0f;
    settingsButton->setClickingTogglesState (true);
    settingsButton->setTooltip (localeText ("fft_settings_tooltip"));
    // The button has already flipped its toggle state when onClick runs, so the new state is the
    // wanted visibility. The SafePointer becomes null once the container is deleted, which makes a
    // late click harmless.
    settingsButton->onClick = [safe = juce::Component::SafePointer<SharedFftContainer> (this)]
    {
        if (safe != nullptr)
            safe->setSettingsOverlayVisible (safe->settingsButton->getToggleState());
    };
    addAndMakeVisible (*settingsButton);

    closeButton = std::make_unique<ToggleIconButtonComponent>();
    closeButton->setIconFromSvg (WidgetIcons::closeCross());
    closeButton->iconPadding = 6.0f;
    closeButton->setClickingTogglesState (true);
    closeButton->setTooltip (localeText ("fft_close_settings_tooltip"));
    closeButton->onClick = [safe = juce::Component::SafePointer<SharedFftContainer> (this)]
    {
        if (safe != nullptr)
            safe->setSettingsOverlayVisible (false);
    };
    addAndMakeVisible (*closeButton);

    for (auto& panel : panels)
    {
        panel = std::make_unique<RoundedPanelBase>();
        addAndMakeVisible (*panel);
    }

    for (int s = 0; s < numSettings; ++s)
    {
        const auto& row = settingRows()[(size_t) s];
        configureSettingsLabel (*captions[(size_t) s], localeText (row.captionKey));

        auto& dropDown = *dropDowns[(size_t) s];
        addAndMakeVisible (dropDown);
        dropDown.setItems (row.items);
        dropDown.fontHeight = 12.0f;
        dropDown.getComboBox().setLookAndFeel (&dropDown.getDropDownLookAndFeel());
        dropDown.syncComboThemeColours();
        dropDown.scheduleAsyncComboThemeSync();
        // Selected before the listener is added, so the preselection does not call
        // dropdownChanged.
        dropDown.setSelectedItemIndex (row.preselected);
        dropDown.addListener (this);
    }

    // The items must be in place by now: an attachment scales the normalised parameter value by
    // the item count. With the five FFT sizes, 0.5 gives index 2, "4096". A row without a
    // parameter keeps a null attachment, and its drop-down still works through the listener.
    for (int s = 0; s < numSettings; ++s)
        if (tree.getParameter (settingRows()[(size_t) s].parameterId) != nullptr)
            attachments[(size_t) s] = std::make_unique<juce::AudioProcessorValueTreeState::ComboBoxAttachment> (
                tree, settingRows()[(size_t) s].parameterId, dropDowns[(size_t) s]->getComboBox());

    // An attachment that found its parameter on the preselected item sent nothing: apply every
    // row once, so the analyser runs with what the drop-downs show.
    for (int s = 0; s < numSettings; ++s)
        applySetting ((Setting) s);

    setSettingsOverlayVisible (false);
}

void SharedFftContainer::dropdownChanged (RoundedDropDownContainer* dropDown, int)
{
    for (int s = 0; s < numSettings; ++s)
        if (dropDowns[(size_t) s].get() == dropDown)
            applySetting ((Setting) s);
}

// Reads the selection from the combo box, so it serves a user's change and the first pass in
// setupSettingsOverlay alike.
void SharedFftContainer::applySetting (Setting setting)
{
    const auto& combo = dropDowns[(size_t) setting]->getComboBox();
    // Item ids start at 1 and 0 means no selection: "Hann" has id 3 and gives index 2, while an
    // empty selection gives -1 and fails the range checks.
    const auto index = combo.getSelectedId() - 1;
    const auto& items = settingRows()[(size_t) setting].items;
    const auto valid = juce::isPositiveAndBelow (index, items.size());

    // Checked against the analyser's list rather than the item texts, so an index beyond the list
    // yields the fallback.
    const auto timeAt = [&] (const auto& list, float fallback)
    { return juce::isPositiveAndBelow (index, (int) list.size()) ? list[(size_t) index] : fallback; };

    switch (setting)
    {
        // The size is passed as text, and without a valid selection the analyser keeps the size it
        // has.
        case fftSize:
            if (valid)
                analyser.setFftSizeFromText (items[index]);
            break;
        // Falls back to index 2, "Hann", which is also the preselected row item.
        case window: analyser.setWindowMethod (valid ? index : 2); break;
        case averaging: analyser.setAveragingTime (timeAt (SpectrumAnalyser::averagingTimes(), 0.1f)); break;
        case attack: analyser.setAttackTime (timeAt (SpectrumAnalyser::attackTimes(), 0.01f)); break;
        case release: analyser.setReleaseTime (timeAt (SpectrumAnalyser::releaseTimes(), 0.05f)); break;
        case numSettings: break;
    }
}

void SharedFftContainer::setSettingsOverlayVisible (bool shouldBeVisible)
{
    overlayVisible = shouldBeVisible;
    // Keeps the gear in step when the card is closed by the cross. Otherwise the gear would stay
    // on, and the next click would switch it off instead of opening the card. No notification is
    // sent, so this does not come back through onClick.
    settingsButton->setToggleState (shouldBeVisible, juce::dontSendNotification);

    for (auto& panel : panels)
        panel->setVisible (shouldBeVisible);
    closeButton->setVisible (shouldBeVisible);
    for (int s = 0; s < numSettings; ++s)
    {
        captions[(size_t) s]->setVisible (shouldBeVisible);
        dropDowns[(size_t) s]->setVisible (shouldBeVisible);
    }
    resized();
    repaint();
}

void SharedFftContainer::resized()
{
    analyser.setBounds (getLocalBounds());
    // Until setupSettingsOverlay has run there are no buttons or panels to place, only the
    // analyser.
    if (settingsButton == nullptr)
        return;

    const auto geometry = SpectrumLayout::overlayGeometry (getWidth(), getHeight());
    settingsButton->setBounds (geometry.settingsButton);
    // The panels share one rectangle and lie on top of each other.
    for (auto& panel : panels)
        panel->setBounds (geometry.panel);
    closeButton->setBounds (geometry.closeButton);
    for (int s = 0; s < numSettings; ++s)
    {
        captions[(size_t) s]->setBounds (geometry.captions[(size_t) s]);
        dropDowns[(size_t) s]->setBounds (geometry.dropDowns[(size_t) s]);
    }

    // Restores the stacking on every layout: captions and drop-downs above the panels, then the
    // two buttons above everything. Passing false leaves the keyboard focus where it is.
    for (int s = 0; s < numSettings; ++s)
    {
        captions[(size_t) s]->toFront (false);
        dropDowns[(size_t) s]->toFront (false);
    }
    settingsButton->toFront (false);
    closeButton->toFront (false);
}

// A label stores the colour it was given, so a theme change has to set it again.
void SharedFftContainer::refreshThemeColours()
{
    for (auto& caption : captions)
        caption->setColour (juce::Label::textColourId, TC::WindowContainer::CONTROL_LABEL);
    settingsButton->refreshThemeColours();
    closeButton->refreshThemeColours();
    for (auto& dropDown : dropDowns)
        dropDown->refreshThemeColours();
    repaint();
}
