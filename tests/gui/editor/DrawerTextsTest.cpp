/*
 * Builds the drawer panels directly, without an editor, and reads one or two visible texts from
 * each in English and again after a switch to German. Each case pairs a function that reads the
 * live text with the two expected strings, so the same list serves both passes. A language scope
 * puts the shared locale manager into English before the panels exist and again after they are
 * gone.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "support/FakeSystemVolume.h"
#include "support/TestSupport.h"
#include "ui/settings/AudioSettingsDrawerPanel.h"
#include "ui/theme_editor/ColorPanel.h"
#include "services/FreeAccountPanelComponent.h"
#include "ui/settings/OptimizationDataPanel.h"
#include "ui/settings/SettingsGeneralPanel.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/LocaleManager.h"
#include "ui/foundation/LocaleStrings.h"

#include <gtest/gtest.h>

namespace drawer_texts_test
{
using namespace mendora::test;

// The locale manager is a singleton, so a language left behind would leak into later tests.
// Declare this before the panels: locals are destroyed in reverse order, so English is reloaded
// after they are gone, also when the test returns early.
struct LanguageScope
{
    LanguageScope()
    {
        LocaleManager::getInstance().setTableSource ({});
        LocaleManager::getInstance().loadLocale ("en");
        pumpMessages (20);
    }
    ~LanguageScope()
    {
        LocaleManager::getInstance().loadLocale ("en");
        pumpMessages (20);
    }
};

// Every drawer listens for the language and sets its texts again from the new table.
TEST (DrawerTexts, EachDrawerFollowsALanguageChange)
{
    LanguageScope english;
    ScopedFakeSystemVolume fake;
    DeliverableKind::ScopedOverride kind (true);
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.getValueTreeState();

    AudioSettingsDrawerPanel audio (state);
    SettingsGeneralPanel general (state);
    OptimizationDataPanel data (state, processor);
    ColorPanel colour (state);
    FreeAccountPanelComponent account (&state, false);
    juce::Component accountDrawer; // the panel refreshes its texts only while it sits in a drawer
    accountDrawer.addChildComponent (account);

    // shown is called anew for each comparison and captures the panels by reference, so it reads
    // the current text. The expected strings are UTF-8, which is why they go through fromUTF8.
    // Where a table from LocaleStrings is used, index 4 is the German entry, the same number the
    // language parameter is set to below.
    struct Case { const char* drawer; std::function<juce::String()> shown; const char* english; const char* german; };
    const std::vector<Case> cases {
        { "audio card", [&] { return audio.card->titleLabel.getText(); }, "Audio Settings", "Audio-Einstellungen" },
        { "audio section", [&] { return audio.outputVolumeSection->titleLabel.getText(); }, "Output Volume", "Ausgangslautstärke" },
        { "general", [&] { return general.forceVolumeSliderCard.titleLabel.getText(); }, "ALWAYS SHOW VOLUME SLIDER",
          "LAUTSTÄRKEREGLER IMMER ANZEIGEN" },
        { "general, system card", [&] { return general.bufferDefenseCard.titleLabel.getText(); }, "BUFFER DEFENSE", "PUFFERSCHUTZ" },
        { "data", [&] { return data.titleLabel.getText(); }, "OPTIMIZATION DATA", LocaleStrings::optimization_data_panel_title[4] },
        { "data rows", [&] { return data.optimizationPanel->cpuLoadName.getText(); }, "CPU Load", LocaleStrings::optimizationpanel_cpu_load[4] },
        { "colour", [&] { return colour.doneButton->getButtonText(); }, "Done", "Fertig" },
        { "account", [&] { return account.checkForUpdatesButton->getButtonText(); }, "CHECK FOR UPDATES", "NACH UPDATES SUCHEN" },
    };
    // The English pass shows that the German texts found later come from the switch and not from
    // construction.
    for (const auto& c : cases)
        EXPECT_EQ (c.shown(), juce::String::fromUTF8 (c.english)) << c.drawer;

    // The table texts follow the language parameter, the locale files the locale manager; the
    // editor's language menu moves both.
    auto* language = state.getParameter ("current_language");
    // setValueNotifyingHost takes a value from 0 to 1, so the plain language number 4 is converted
    // first.
    language->setValueNotifyingHost (language->convertTo0to1 (4.0f));
    LocaleManager::getInstance().loadLocale ("de");
    pumpMessages (50);
    for (const auto& c : cases)
        EXPECT_EQ (c.shown(), juce::String::fromUTF8 (c.german)) << c.drawer;
    language->setValueNotifyingHost (0.0f);
}
} // namespace drawer_texts_test
