#include "EditorTestSupport.h"
#include "bars/BarsTestSupport.h"
#include "processor/ZaroLimiterProcessor.h"
#include "standalone/CustomStandaloneFilterWindow.h"
#include "support/DrawnText.h"
#include "support/FakeSystemVolume.h"
#include "support/LocaleTestTables.h"
#include "support/StandaloneFakes.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/bars/BottomBarPanel.h"
#include "ui/bars/BottomMenuComponent.h"
#include "ui/correction/PostDSPEQPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/NavigationCardButton.h"
#include "ui/editor/RightSlidePanelHost.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <functional>

namespace editor_text_fit_test
{
using namespace mendora::test;
using Editor = ZAROLimiterAudioProcessorEditorV2;

/** One way the user sees the editor: how to get there and back, and the part of it on top
    (what lies under a drawer or the menu is hidden, not overlapped). */
struct View
{
    const char* name;
    std::function<void (Editor&)> open, close;
    std::function<juce::Component* (Editor&)> onTop = [] (Editor& e) -> juce::Component* { return &e; };
};

/** The lines a person can read in that part. A collapsed navigation card shows one line of its
    description, cut short by design (hovering unfolds it to three lines), so those are left out. */
std::vector<ui::DrawnLine> readableLines (const std::vector<ui::DrawnLine>& lines, juce::Component& onTop)
{
    std::vector<ui::DrawnLine> kept;
    for (const auto& line : lines)
    {
        if (line.painter != &onTop && ! onTop.isParentOf (line.painter))
            continue;
        if (dynamic_cast<NavigationCardButton::CardSurface*> (line.painter) != nullptr && ! line.font.isBold())
            continue;
        kept.push_back (line);
    }
    return kept;
}

/** The captions of the navigation tiles and the knob titles: rows whose texts shrank to about
    7 px ("MEDIDORES", "AJUDA", "DIVIDIR") and are held to a readable floor. */
std::vector<ui::DrawnLine> rowCaptions (const std::vector<ui::DrawnLine>& lines)
{
    std::vector<ui::DrawnLine> kept;
    for (const auto& line : lines)
        if ((dynamic_cast<NavigationCardButton::CardSurface*> (line.painter) != nullptr && line.font.isBold())
            || line.painter->getName() == "KnobLabel")
            kept.push_back (line);
    return kept;
}

void settle (RightSlidePanelHost* host)
{
    if (host != nullptr)
        host->advance (RightSlidePanelHost::nowMs() + 2000);
    pumpMessages (20);
}

View drawer (const char* name, void (Editor::*openIt)(), void (Editor::*hideIt)(), const Editor::DrawerSlot& (Editor::*slot)() const noexcept)
{
    return { name,
             [=] (Editor& e) { (e.*openIt)(); settle ((e.*slot)().host.get()); },
             [=] (Editor& e) { (e.*hideIt)(); settle ((e.*slot)().host.get()); },
             [=] (Editor& e) -> juce::Component* { return (e.*slot)().host.get(); } };
}

void setSosMode (Editor& e, bool sos)
{
    auto* parameter = e.getPostDSPEQPanel()->correctionState.getParameter ("postdsp_use_sos_filters");
    parameter->setValueNotifyingHost (sos ? 1.0f : 0.0f);
    pumpMessages (20);
}

/** Clears the loaded curve, as CLEAR does, and stores it again on leaving. */
void setCurveLoaded (Editor& e, bool loaded)
{
    auto& panel = *e.getPostDSPEQPanel();
    if (loaded)
        ASSERT_TRUE (editors::loadStudioCurve (panel.eqProcessor));
    else
        panel.clearCorrectionCurve();
    panel.refreshStatus();
    panel.updateCurvePreview();
    pumpMessages (20);
}

const std::vector<View>& views()
{
    static const std::vector<View> all {
        { "main", [] (Editor&) {}, [] (Editor&) {} },
        { "nocurve", [] (Editor& e) { setCurveLoaded (e, false); }, [] (Editor& e) { setCurveLoaded (e, true); } },
        { "sos", [] (Editor& e) { setSosMode (e, true); }, [] (Editor& e) { setSosMode (e, false); } },
        { "menu",
          [] (Editor& e) { e.getBottomBar()->getMenuComponent()->getMenuButton().triggerClick(); pumpMessages (20); },
          [] (Editor& e) { e.getBottomBar()->getMenuComponent()->getMenuButton().triggerClick(); pumpMessages (20); },
          [] (Editor& e) -> juce::Component* { return &e.getBottomBar()->getMenuComponent()->getPopup(); } },
        drawer ("account", &Editor::showAccountPanelPopup, &Editor::hideAccountPanelPopup, &Editor::getAccountSlot),
        drawer ("colour", &Editor::showColorPanelPopup, &Editor::hideColorPanelPopup, &Editor::getColorSlot),
        drawer ("audio", &Editor::openAudioSettingsDrawer, &Editor::hideAudioSettingsDrawer, &Editor::getAudioSettingsSlot),
        drawer ("settings", &Editor::openSettingsGeneralDrawer, &Editor::hideSettingsGeneralDrawer, &Editor::getSettingsGeneralSlot),
        drawer ("optimisation", &Editor::openOptimizationDataDrawer, &Editor::hideOptimizationDataDrawer, &Editor::getOptimizationDataSlot),
    };
    return all;
}

// The main view, every drawer, the menu and the bars, in each language at the default size, as
// the standalone program shows them with a correction curve loaded (and without one): no text is cut by an edge,
// shortened with dots, broken inside a word or drawn over another. A screenshot of each.
TEST (EditorTextFit, EveryTextFitsInEveryLanguageAtTheDefaultSize)
{
    StandaloneFakesScope fakes;
    ScopedFakeSystemVolume volume;
    bars::ScopedDeliverable deliverable (true);
    auto window = std::make_unique<CustomStandaloneFilterWindow> ("MendoraEQ", juce::Colours::black);

    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    ASSERT_TRUE (editors::loadStudioCurve (processor));
    auto editor = editors::openEditor (processor);
    ASSERT_NE (editor, nullptr);
    ASSERT_EQ (editor->getWidth(), 960);
    ASSERT_EQ (editor->getHeight(), 780);
    ui::TestWindow shown (*editor, editor->getWidth(), editor->getHeight());
    auto& main = *editor->getMainEditor();

    juce::StringArray faults;
    for (int language = 0; language < 7; ++language)
    {
        const auto code = locales::languageCodes()[language];
        main.getBottomBar()->handleLanguageMenuResult (language + 1);
        ASSERT_TRUE (pumpUntil ([&] { return LocaleManager::getInstance().getCurrentLocale() == code; }, 3000));
        pumpMessages (100);

        for (const auto& view : views())
        {
            view.open (main);
            juce::Image picture;
            const auto lines = readableLines (ui::recordDrawnText (*editor, &picture), *view.onTop (main));
            ui::savePng (picture, "text_fit_" + code + "_" + view.name);
            EXPECT_GT (lines.size(), 5u) << code << " " << view.name;
            for (const auto& fault : ui::findTextFaults (lines, ui::KnownTexts::ofInterface()))
                faults.add (code + " " + view.name + ": " + fault);
            view.close (main);
        }
    }

    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
}

// Every view in each language: no text is squeezed to fit where its neighbours of the same font
// keep their size (the panel subtitle beside the status, one navigation tile's caption beside the
// others, a setting card's title, a drawer's row descriptions and field captions), and the
// navigation tiles' captions and the knob titles keep 10 px at least.
TEST (EditorTextFit, NoTextIsShrunkBelowItsNeighboursInAnyLanguage)
{
    StandaloneFakesScope fakes;
    ScopedFakeSystemVolume volume;
    bars::ScopedDeliverable deliverable (true);
    auto window = std::make_unique<CustomStandaloneFilterWindow> ("MendoraEQ", juce::Colours::black);

    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    ASSERT_TRUE (editors::loadStudioCurve (processor));
    auto editor = editors::openEditor (processor);
    ASSERT_NE (editor, nullptr);
    ui::TestWindow shown (*editor, editor->getWidth(), editor->getHeight());
    auto& main = *editor->getMainEditor();

    juce::StringArray faults;
    for (int language = 0; language < 7; ++language)
    {
        const auto code = locales::languageCodes()[language];
        main.getBottomBar()->handleLanguageMenuResult (language + 1);
        ASSERT_TRUE (pumpUntil ([&] { return LocaleManager::getInstance().getCurrentLocale() == code; }, 3000));
        pumpMessages (100);

        for (const auto& view : views())
        {
            view.open (main);
            const auto lines = readableLines (ui::recordDrawnText (*editor), *view.onTop (main));
            for (const auto& fault : ui::findShrunkTexts (lines))
                faults.add (code + " " + view.name + ": " + fault);
            for (const auto& fault : ui::findTextsSmallerThan (rowCaptions (lines), 10.0f))
                faults.add (code + " " + view.name + ": " + fault);
            view.close (main);
        }
    }

    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
}
} // namespace editor_text_fit_test
