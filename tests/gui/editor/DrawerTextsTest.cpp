#include "processor/ZaroLimiterProcessor.h"
#include "support/FakeSystemVolume.h"
#include "support/TestSupport.h"
#include "ui/editor/AudioSettingsDrawerPanel.h"
#include "ui/theme_editor/ColorPanel.h"
#include "services/FreeAccountPanelComponent.h"
#include "ui/editor/OptimizationDataPanel.h"
#include "ui/editor/SettingsGeneralPanel.h"
#include "ui/foundation/DeliverableKind.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

using namespace mendora::test;

namespace
{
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
} // namespace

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

    struct Case { const char* drawer; std::function<juce::String()> shown; const char* english; const char* german; };
    const std::vector<Case> cases {
        { "audio card", [&] { return audio.card->titleLabel.getText(); }, "Audio Settings", "Audio-Einstellungen" },
        { "audio section", [&] { return audio.section->titleLabel.getText(); }, "Output Volume", "Ausgangslautstärke" },
        { "general", [&] { return general.forceVolumeCard.titleLabel.getText(); }, "Always Show Volume Slider",
          "Lautstärkeregler immer anzeigen" },
        { "general, new key", [&] { return general.bufferDefenseCard.titleLabel.getText(); }, "Buffer Defense", "Puffer-Schutz" },
        { "data", [&] { return data.titleLabel.getText(); }, "OPTIMIZATION DATA", "OPTIMIERUNGSDATEN" },
        { "colour", [&] { return colour.doneButton->getButtonText(); }, "Done", "Fertig" },
        { "account", [&] { return account.checkForUpdatesButton->getButtonText(); }, "CHECK FOR UPDATES", "NACH UPDATES SUCHEN" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.shown(), juce::String::fromUTF8 (c.english)) << c.drawer;

    LocaleManager::getInstance().loadLocale ("de");
    pumpMessages (50);
    for (const auto& c : cases)
        EXPECT_EQ (c.shown(), juce::String::fromUTF8 (c.german)) << c.drawer;
}
