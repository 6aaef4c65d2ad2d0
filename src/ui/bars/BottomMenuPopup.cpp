/*
 * Builds the menu card, sizes it to its captions, and turns entry clicks into opening or closing
 * the editor's drawers. The editor is not passed in but found by walking up the parent chain at
 * click time, so the card has to sit inside it for the drawer entries to work. Whether a drawer is
 * open is read from the editor's slots, not remembered here. After handling one of its own buttons
 * the card calls onDismiss, and its owner does the hiding. The audio settings entry exists in the
 * standalone application alone, so its pointer may be null elsewhere.
 */
#include "ui/bars/BottomMenuPopup.h"
#include "ui/foundation/DisplayCase.h"

#include "services/UserManualWindow.h"
#include "ui/bars/BarIcons.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"
#include "ui/foundation/TooltipStrings.h"
#include "ui/foundation/MessageThreadDeferral.h"

namespace
{
// A template because the two pill classes are passed as their own types and setStateTexts is not
// part of juce::Button. Unchanged text returns early and saves a repaint.
template <typename ButtonType>
void setPillText (ButtonType& button, const juce::String& text)
{
    if (button.getButtonText() == text)
        return;
    button.setStateTexts (text, text);
    button.repaint();
}

// A slot whose host has not been created counts as closed, so the first click opens it.
bool isOpen (const ZAROLimiterAudioProcessorEditorV2::DrawerSlot& slot)
{
    return slot.host != nullptr && slot.host->isOpen;
}
} // namespace

BottomMenuPopup::BottomMenuPopup (juce::AudioProcessorValueTreeState& tree)
    : parameters (tree), standalone (DeliverableKind::isStandaloneApplication())
{
    LocaleManager::getInstance().addLocaleListener (this);

    addAndMakeVisible (backdrop);
    addAndMakeVisible (backdropOverlay);

    closeButton = std::make_unique<HorizontalButton> ("CloseButton");
    const auto close = LocaleStrings::getLocalizedText (LocaleStrings::account_overlay_dismiss_button, parameters);
    closeButton->setStateTexts (close, close);
    dataButton = std::make_unique<HorizontalButton> ("DataButton");

    auto makeEntry = [] (const char* name, const char* icon)
    {
        auto button = std::make_unique<HorizontalButtonWToggle> (name);
        button->setMainIconFromSvg (icon);
        return button;
    };
    accountButton = makeEntry ("AccountButton", BarIcons::person);
    settingsButton = makeEntry ("SettingsButton", BarIcons::gear);
    colourButton = makeEntry ("ColourButton", BarIcons::palette);
    // Stays null in a plug-in build, and the loops below skip it.
    if (standalone)
        audioSettingsButton = makeEntry ("AudioSettingsButton", BarIcons::gear);
    manualButton = makeEntry ("ManualButton", BarIcons::question);

    // The casts give the list one element type; the mixed pointer types would not deduce
    // otherwise.
    for (juce::Button* button : { (juce::Button*) closeButton.get(), (juce::Button*) dataButton.get(), (juce::Button*) accountButton.get(),
                                  (juce::Button*) settingsButton.get(), (juce::Button*) colourButton.get(),
                                  (juce::Button*) audioSettingsButton.get(), (juce::Button*) manualButton.get() })
        if (button != nullptr)
        {
            // Entries act as plain push buttons. Whether the next click opens or closes is decided
            // from the drawer slot, so a toggle state here could drift from it.
            button->setClickingTogglesState (false);
            button->addListener (this);
            addAndMakeVisible (*button);
        }

    setBorderThickness (1.4f);
    // These two calls dereference the buttons, so they follow the creation of all of them.
    refreshThemeColours();
    localeChanged();
}

BottomMenuPopup::~BottomMenuPopup()
{
    // This closes every active JUCE popup menu in the process, not just ones opened from this
    // card.
    juce::PopupMenu::dismissAllActiveMenus();
    LocaleManager::getInstance().removeLocaleListener (this);
    onDismiss = nullptr;
}

int BottomMenuPopup::getPreferredHeight() const noexcept
{
    // Matches resized exactly. Five entries need 16 for margins, 30 for the close row and its gap,
    // 5 * 30 for the pills and 4 * 8 between them, which is 228 = 38 * 6. With the sixth entry it
    // is 266 = 38 * 7. Change the two methods together.
    return 38 * ((standalone ? 6 : 5) + 1);
}

int BottomMenuPopup::getPreferredWidth() const
{
    // 240 is the minimum. The 16 added to a caption width is the 8 px margin on both sides that
    // resized takes off again, so an entry needing 250 px makes the card 266 wide.
    int width = 240;
    for (auto* entry : { accountButton.get(), settingsButton.get(), colourButton.get(), audioSettingsButton.get(), manualButton.get() })
        if (entry != nullptr)
            width = std::max (width, entry->getWidthForCaption (30) + 16);
    if (dataButton != nullptr)
        width = std::max (width, dataButton->getWidthForCaption (30, 0) + 16);
    return width;
}

void BottomMenuPopup::resized()
{
    const int width = getWidth(), height = getHeight();
    backdrop.setBounds (0, 0, width, height);
    backdropOverlay.setBounds (0, 0, width, height);
    // The overlay goes to the back first and the backdrop after it, leaving the backdrop lowest,
    // the overlay above it and the buttons on top.
    backdropOverlay.toBack();
    backdrop.toBack();

    closeButton->setBounds (width - 32, 8, 24, 24);

    int remaining = std::max (0, height - 16);
    int y = 8;
    // Hands out height from a shrinking budget, so a card that is too short clips its last entries
    // instead of overflowing. At height 100 the budget is 84: the close row leaves 54, the first
    // entry takes 30, the gap 8, the second entry gets 16 and the rest get 0.
    auto take = [&] (int amount)
    {
        const int used = std::min (remaining, amount);
        remaining -= used;
        y += used;
        return used;
    };
    take (24);
    take (6);

    const int entryWidth = std::max (0, width - 16);
    bool first = true;
    for (juce::Button* entry : { (juce::Button*) dataButton.get(), (juce::Button*) accountButton.get(), (juce::Button*) settingsButton.get(),
                                 (juce::Button*) colourButton.get(), (juce::Button*) audioSettingsButton.get(), (juce::Button*) manualButton.get() })
    {
        if (entry == nullptr)
            continue;
        // The gap is added before an existing entry other than the first, so a missing audio
        // settings entry leaves no hole.
        if (! first)
            take (8);
        first = false;
        // Read before take advances y; C++ does not fix the order in which the arguments of
        // setBounds are evaluated.
        const int top = y;
        entry->setBounds (8, top, entryWidth, take (30));
    }
}

void BottomMenuPopup::buttonClicked (juce::Button* button)
{
    const bool ours = button != nullptr
                      && (button == closeButton.get() || button == dataButton.get() || button == accountButton.get()
                          || button == settingsButton.get() || button == colourButton.get()
                          || (audioSettingsButton != nullptr && button == audioSettingsButton.get()) || button == manualButton.get());
    if (! ours)
        return;

    // The manual needs no editor, so it is handled before the parent search. The close button
    // matches neither branch and goes straight to the dismissal.
    if (button == manualButton.get())
    {
        openUserManual();
    }
    else if (button != closeButton.get())
    {
        // Null when the card is not inside the editor; the click then just dismisses the card.
        if (auto* editor = findParentComponentOfClass<ZAROLimiterAudioProcessorEditorV2>())
        {
            if (button == dataButton.get())
                isOpen (editor->getOptimizationDataSlot()) ? editor->hideOptimizationDataDrawer() : editor->openOptimizationDataDrawer();
            else if (button == accountButton.get())
                isOpen (editor->getAccountSlot()) ? editor->hideAccountPanelPopup() : editor->showAccountPanelPopup();
            else if (button == settingsButton.get())
                isOpen (editor->getSettingsGeneralSlot()) ? editor->hideSettingsGeneralDrawer() : editor->openSettingsGeneralDrawer();
            else if (button == colourButton.get())
                isOpen (editor->getColorSlot()) ? editor->hideColorPanelPopup() : editor->showColorPanelPopup();
            else if (button == audioSettingsButton.get())
                isOpen (editor->getAudioSettingsSlot()) ? editor->hideAudioSettingsDrawer() : editor->openAudioSettingsDrawer();
        }
    }

    // Comes last, after the drawer has been switched, because the callback changes the state of
    // the card's owner.
    if (onDismiss)
        onDismiss();
}

// The returned pointer is for access and not for ownership, and it becomes invalid once the user
// closes the window.
UserManualWindow* BottomMenuPopup::openUserManual()
{
    auto code = LocaleManager::getInstance().getCurrentLocale();
    if (code.isEmpty())
        code = "en";

    auto* window = new UserManualWindow ("MendoraEQ - User Manual", TemplateConstantsV2::CorePalette::DARK_BG,
                                         juce::DocumentWindow::minimiseButton | juce::DocumentWindow::maximiseButton
                                             | juce::DocumentWindow::closeButton);
    // The dialog starts in English and is switched to the chosen language by showLanguage, after
    // it has been placed in the window.
    auto* dialog = new UserManualDialog ("en");
    // Hands ownership of the dialog to the window, so it must not be deleted separately.
    window->setContentOwned (dialog, true);
    window->setResizable (true, true);
    window->setUsingNativeTitleBar (true);
    window->centreWithSize (1000, 700);
    window->setResizeLimits (800, 600, 1400, 1000);
    dialog->showLanguage (code);

    window->setVisible (true);
    window->toFront (true);
    return window;
}

void BottomMenuPopup::localeChanged()
{
    // A true result means the call was passed on to the message thread, so this pass must not
    // touch the widgets.
    if (MessageThreadDeferral::deferToMessageThread (*this, [] (BottomMenuPopup& self) { self.localeChanged(); }))
        return;

    setPillText (*dataButton, LocaleStrings::getLocalizedText (LocaleStrings::navigationpanel_column4, parameters));
    setPillText (*accountButton, LocaleStrings::getLocalizedText (LocaleStrings::bottombarpanel_account, parameters));
    setPillText (*settingsButton, DisplayCase::toUpper (localeText ("mobile_topbar_settings")));
    setPillText (*colourButton, LocaleStrings::getLocalizedText (LocaleStrings::bottommenu_color, parameters));
    if (audioSettingsButton != nullptr)
        setPillText (*audioSettingsButton, DisplayCase::toUpper (localeText ("top_bar_audio_settings_button1")));
    setPillText (*manualButton, LocaleStrings::getLocalizedText (LocaleStrings::bottommenu_manual, parameters));

    dataButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::nav_data, parameters));
    accountButton->setTooltip (TooltipStrings::getTooltipText (TooltipStrings::account_button, parameters));
    settingsButton->setTooltip (localeText ("tooltip_mobiletopbar_settings"));
    if (audioSettingsButton != nullptr)
        audioSettingsButton->setTooltip (localeText ("top_bar_audio_settings_button1"));
    manualButton->setTooltip (localeText ("tooltip_verticaltabbar_manual"));
    repaint();
}

void BottomMenuPopup::refreshThemeColours()
{
    for (juce::Button* button : { (juce::Button*) closeButton.get(), (juce::Button*) dataButton.get(), (juce::Button*) accountButton.get(),
                                  (juce::Button*) settingsButton.get(), (juce::Button*) colourButton.get(),
                                  (juce::Button*) audioSettingsButton.get(), (juce::Button*) manualButton.get() })
        if (auto* themed = dynamic_cast<Theme::ThemeRefreshable*> (button))
            themed->refreshThemeColours();
    if (audioSettingsButton != nullptr)
        audioSettingsButton->setVisible (true);
    repaint();
}
