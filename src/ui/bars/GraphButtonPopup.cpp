/*
 * Offers eight toggles that open and close analyser windows, laid out in two columns under a close
 * button. The table toggleSpecs drives it: a row's index selects the button, its texts, its
 * parameter and its window kind. Clicks and parameter changes both reach buttonClicked, since the
 * attachments flip the buttons with a notification, and openOrClose then acts through the
 * processor. The loudness toggle also carries a nested power switch tied to a separate parameter,
 * whose changes return through a relay.
 */
#include "ui/bars/GraphButtonPopup.h"

#include "processor/ZaroLimiterProcessor.h"
#include "ui/editor/ChildWindowHelper.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/TooltipStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"

namespace
{
const char* const loudnessMeterId = "loudnessMeterEnabled";

// One row per toggle. constructorText is shown until localeChanged replaces it with the localised
// caption.
struct ToggleSpec
{
    const char* componentName;
    const char* constructorText;
    const char* const* textTable;    // null: read "windowbuttonpanel_spectrogram" from the locale manager
    const char* const* tooltipTable; // null: read "tooltip_window_spectrogram"
    AnalyserWindowSlots::Kind kind;
};

// The order matters: rows 0 to 4 fill the left column and 5 to 7 the right, and row 7 has to stay
// last because getToggle maps that index to loudnessToggle. The row of nulls is the spectrogram,
// recognised by its kind.
const ToggleSpec toggleSpecs[GraphButtonPopup::toggleCount] = {
    { "Vectorscope", "VECTORSCOPE", LocaleStrings::windowbuttonpanel_vectorscope, TooltipStrings::window_vectorscope, AnalyserWindowSlots::vectorscope },
    { "PolarSample", "POLAR SAMPLE", LocaleStrings::windowbuttonpanel_polar_sample, TooltipStrings::window_polar_sample, AnalyserWindowSlots::polarSample },
    { "PolarLevel", "POLAR LEVEL", LocaleStrings::windowbuttonpanel_polar_level, TooltipStrings::window_polar_level, AnalyserWindowSlots::polarLevel },
    { "FFT", "SPECTRUM", LocaleStrings::windowbuttonpanel_spectrum, TooltipStrings::window_spectrum, AnalyserWindowSlots::spectrum },
    { nullptr, nullptr, nullptr, nullptr, AnalyserWindowSlots::spectrogram },
    { "Waveform", "WAVEFORM", LocaleStrings::windowbuttonpanel_waveform, TooltipStrings::window_waveform, AnalyserWindowSlots::waveform },
    { "Metering", "METERING", LocaleStrings::windowbuttonpanel_metering, TooltipStrings::window_metering, AnalyserWindowSlots::metering },
    { "Loudness", "LOUD", LocaleStrings::windowbuttonpanel_loudness, TooltipStrings::window_loudness, AnalyserWindowSlots::loudness },
};

// Takes the base class because getToggle returns one, so the concrete pill type has to be found by
// casting before setStateTexts can be called.
void setPopupPillText (juce::Button& button, const juce::String& text)
{
    if (button.getButtonText() == text)
        return;
    if (auto* pill = dynamic_cast<HorizontalButton*> (&button))
        pill->setStateTexts (text, text);
    else if (auto* toggle = dynamic_cast<HorizontalButtonWToggle*> (&button))
        toggle->setStateTexts (text, text);
    button.repaint();
}
} // namespace

GraphButtonPopup::GraphButtonPopup (juce::AudioProcessorValueTreeState& tree, ZAROLimiterAudioProcessor& owner)
    : parameters (tree), processor (owner)
{
    LocaleManager::getInstance().addLocaleListener (this);

    addAndMakeVisible (backdrop);
    addAndMakeVisible (backdropOverlay);

    closeButton = std::make_unique<HorizontalButton> ("CloseButton");
    closeButton->setStateTexts (juce::String::fromUTF8 ("✕"), juce::String::fromUTF8 ("✕"));
    closeButton->setClickingTogglesState (false);
    closeButton->addListener (this);
    addAndMakeVisible (*closeButton);

    // Covers the seven plain pills; the eighth is built separately because it is of another class.
    for (int i = 0; i < 7; ++i)
    {
        const auto& spec = toggleSpecs[i];
        // This row has no strings in the table, so its name and caption come from the locale.
        const bool spectrogram = spec.kind == AnalyserWindowSlots::spectrogram;
        const auto name = spectrogram ? localeText ("spectrogram_title") : juce::String (spec.componentName);
        const auto text = spectrogram ? localeText ("windowbuttonpanel_spectrogram") : juce::String (spec.constructorText);
        windowToggles[(size_t) i] = std::make_unique<HorizontalButton> (name);
        windowToggles[(size_t) i]->setStateTexts (text, text);
        windowToggles[(size_t) i]->setClickingTogglesState (true);
        addAndMakeVisible (*windowToggles[(size_t) i]);
    }

    loudnessToggle = std::make_unique<HorizontalButtonWToggle> ("Loudness");
    loudnessToggle->setStateTexts ("LOUD", "LOUD");
    loudnessToggle->setClickingTogglesState (true);
    loudnessToggle->setNestedToggleVisible (true);
    loudnessToggle->setNestedToggleKind (HorizontalButtonWToggle::NestedToggleKind::Power);
    // The switch is set before its callback is installed, so taking over the stored value cannot
    // write back to the parameter.
    if (auto* p = parameters.getParameter (loudnessMeterId))
        loudnessToggle->setNestedToggleOn (p->getValue() > 0.5f);
    loudnessToggle->onNestedPowerToggled = [this] (bool on)
    {
        if (auto* p = parameters.getParameter (loudnessMeterId))
            p->setValueNotifyingHost (on ? 1.0f : 0.0f);
    };
    addAndMakeVisible (*loudnessToggle);

    // A kind whose parameter does not exist gets no attachment, but its button still opens and
    // closes the window through buttonClicked.
    for (int i = 0; i < toggleCount; ++i)
        if (parameters.getParameter (AnalyserWindowSlots::parameterId (toggleSpecs[i].kind)) != nullptr)
            attachments[(size_t) i] = std::make_unique<juce::AudioProcessorValueTreeState::ButtonAttachment> (
                parameters, AnalyserWindowSlots::parameterId (toggleSpecs[i].kind), *getToggle (i));

    // Listening only now: the attachments' initial values open no window.
    for (int i = 0; i < toggleCount; ++i)
        getToggle (i)->addListener (this);

    setBorderThickness (1.4f);
    // The children inherit this look unless they have their own. The destructor has to clear it
    // before the member goes away.
    setLookAndFeel (&lookAndFeel);

    if (parameters.getParameter (loudnessMeterId) != nullptr)
    {
        parameters.addParameterListener (loudnessMeterId, this);
        // Remembers the registration so that the destructor removes the listener just when one was
        // added.
        listensToLoudnessMeter = true;
    }
    refreshThemeColours();
}

GraphButtonPopup::~GraphButtonPopup()
{
    if (listensToLoudnessMeter)
        parameters.removeParameterListener (loudnessMeterId, this);
    LocaleManager::getInstance().removeLocaleListener (this);
    setLookAndFeel (nullptr);
    if (loudnessToggle != nullptr)
        loudnessToggle->onNestedPowerToggled = nullptr;
    // The attachments refer to the toggles and unregister from them on destruction, so they go
    // while the buttons still exist.
    for (auto& attachment : attachments)
        attachment.reset();
}

// Indices 0 to 6 are the plain pills and 7 is the loudness toggle; anything else gives null.
juce::Button* GraphButtonPopup::getToggle (int index) const noexcept
{
    if (index >= 0 && index < 7)
        return windowToggles[(size_t) index].get();
    return index == 7 ? loudnessToggle.get() : nullptr;
}

void GraphButtonPopup::resized()
{
    const int width = getWidth(), height = getHeight();
    backdrop.setBounds (0, 0, width, height);
    backdropOverlay.setBounds (0, 0, width, height);
    backdropOverlay.toBack();
    backdrop.toBack();

    const int contentWidth = std::max (width - 16, 0);
    // At width 300 contentWidth is 284 and the button starts at 268, so it ends at 292, 8 px from
    // the edge.
    closeButton->setBounds (contentWidth - 16, 8, 24, 24);

    int remaining = std::max (height - 16, 0);
    int y = 8;
    auto take = [&] (int amount)
    {
        const int used = std::min (amount, remaining);
        remaining -= used;
        y += used;
        return used;
    };
    take (24);
    take (6);

    // At width 300 both columns are 138 wide and the right one starts at 154. At width 301 the
    // left stays at 138 and the right gets 139, so the odd pixel goes to the right.
    const int leftWidth = std::min (contentWidth, (contentWidth - 8) / 2);
    const int rightX = 8 + leftWidth + 8;
    const int rightWidth = std::max (contentWidth - leftWidth - 8, 0);

    std::array<juce::Rectangle<int>, 5> rows;
    for (int row = 0; row < 5; ++row)
    {
        // Taken before take moves y on. If the height runs out, later rows shrink to what remains
        // and then to 0.
        const int rowY = y;
        const int h = take (30);
        rows[(size_t) row] = { 8, rowY, leftWidth, h };
        take (8);
    }

    for (int row = 0; row < 5; ++row)
        getToggle (row)->setBounds (rows[(size_t) row]);
    // Toggles 5 to 7 reuse the height and position of the first three rows, which keeps the
    // columns aligned.
    for (int row = 0; row < 3; ++row)
        getToggle (5 + row)->setBounds (rows[(size_t) row].withX (rightX).withWidth (rightWidth));
}

void GraphButtonPopup::buttonClicked (juce::Button* button)
{
    if (button == nullptr)
        return;

    if (button == closeButton.get())
    {
        if (onClose)
            onClose();
        return;
    }

    for (int i = 0; i < toggleCount; ++i)
        if (button == getToggle (i))
        {
            // The state has already been flipped when the listener is called, so it is the wanted
            // state and not the previous one.
            openOrClose (i, button->getToggleState());
            return;
        }
}

void GraphButtonPopup::openOrClose (int index, bool on)
{
    const auto kind = toggleSpecs[index].kind;

    if (on)
    {
        auto* window = processor.openAnalyserWindow (kind);
        // Opening may yield no window, hence the check. A new window is ordered against the
        // top-level component, which is the window holding this popup.
        if (window != nullptr)
            ChildWindowHelper::orderWindowAboveParent (window, getTopLevelComponent());
        return;
    }

    if (kind == AnalyserWindowSlots::spectrogram)
        return processor.closeSpectrogramWindow();
    if (kind == AnalyserWindowSlots::waveform)
        return processor.closeWaveformWindow();
    if (kind == AnalyserWindowSlots::metering)
        return processor.closeMeteringWindow();
    if (kind == AnalyserWindowSlots::loudness)
        return processor.closeLoudnessMeterWindow();

    // The first four kinds are closed here rather than by the processor.
    auto& windows = processor.getAnalyserWindows();
    // Without a window there is nothing to close, and the parameter is left as it is.
    if (windows.get (kind) == nullptr)
        return;
    // The parameter is cleared before the window is deleted. The threshold skips the host
    // notification when the value is already zero, as it can be after the attachment has handled
    // the click.
    if (auto* p = parameters.getParameter (AnalyserWindowSlots::parameterId (kind)); p != nullptr && p->getValue() > 0.01f)
        p->setValueNotifyingHost (0.0f);
    windows.deleteWindow (kind);
}

void GraphButtonPopup::parameterChanged (const juce::String& parameterID, float newValue)
{
    if (parameterID != loudnessMeterId || loudnessToggle == nullptr)
        return;

    // May run on the audio thread, so the value is handed to the relay and the button is not
    // touched here.
    loudnessMeterRelay.post (newValue);
}

void GraphButtonPopup::applyLoudnessMeterSwitch (bool on)
{
    // Acts on a difference alone, so a change that began at the switch itself does not set it
    // again.
    if (loudnessToggle != nullptr && loudnessToggle->isNestedToggleOn() != on)
        loudnessToggle->setNestedToggleOn (on);
}

void GraphButtonPopup::localeChanged()
{
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (GraphButtonPopup& self)
                                                     {
                                                         // By the time the queued call runs the popup may
                                                         // have been taken off its parent, in which case the
                                                         // update is dropped.
                                                         if (self.getParentComponent() != nullptr)
                                                             self.localeChanged();
                                                     }))
        return;

    for (int i = 0; i < toggleCount; ++i)
    {
        const auto& spec = toggleSpecs[i];
        auto* toggle = getToggle (i);
        if (i < 7)
        {
            // Adding a child that is already present keeps it in place, so this just makes sure it
            // is visible.
            addAndMakeVisible (*toggle);
            toggle->setClickingTogglesState (true);
        }
        setPopupPillText (*toggle, spec.textTable != nullptr ? LocaleStrings::getLocalizedText (spec.textTable, parameters)
                                                        : localeText ("windowbuttonpanel_spectrogram"));
    }

    for (int i = 0; i < toggleCount; ++i)
    {
        const auto& spec = toggleSpecs[i];
        // A null table again marks the spectrogram, whose tooltip is looked up by key.
        getToggle (i)->setTooltip (spec.tooltipTable != nullptr ? TooltipStrings::getTooltipText (spec.tooltipTable, parameters)
                                                                : localeText ("tooltip_window_spectrogram"));
    }
    repaint();
}

void GraphButtonPopup::refreshThemeColours()
{
    closeButton->refreshThemeColours();
    for (auto& toggle : windowToggles)
        toggle->refreshThemeColours();
    loudnessToggle->refreshThemeColours();
    repaint();
}
