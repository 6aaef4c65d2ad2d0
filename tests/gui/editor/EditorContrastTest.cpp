#include "EditorTestSupport.h"
#include "bars/BarsTestSupport.h"
#include "presets/PresetBrowserTestSupport.h"
#include "processor/ZaroLimiterProcessor.h"
#include "support/DrawnText.h"
#include "support/ScopedThemeSeeds.h"
#include "support/StandaloneFakes.h"
#include "support/TestSupport.h"
#include "support/TextContrast.h"
#include "support/UiTestHarness.h"
#include "ui/backgrounds/CrossfeedImageBackground.h"
#include "ui/backgrounds/HeroBackground.h"
#include "ui/bars/TopBarPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/RightSlidePanelHost.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/presets/PresetPanel.h"
#include "ui/settings/OptimizationDataPanel.h"
#include "ui/theme_editor/ColorPanel.h"

#include <gtest/gtest.h>

namespace editor_contrast_test
{
using namespace mendora::test;
using Editor = ZAROLimiterAudioProcessorEditorV2;

constexpr int numStyles = 27;

void settleDrawer (RightSlidePanelHost* host)
{
    if (host != nullptr)
        host->advance (RightSlidePanelHost::nowMs() + 2000);
    pumpMessages (20);
}

/** Waits until the editor's background shows the style with its pictures in place: the hero
    styles' wave layer and the crossfeed's recoloured layers come from worker threads. */
void waitForBackground (Editor& main, int style)
{
    auto* container = main.getBackground();
    ASSERT_NE (container, nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return container->getCurrentStyleIndex() == style && container->getBackground() != nullptr; }, 3000)) << style;
    auto* picture = container->getBackground();
    if (auto* hero = dynamic_cast<QuorvaleHeroBackground*> (picture))
    {
        ASSERT_TRUE (pumpUntil ([&] { return hero->getPainter().isLayerReady(); }, 10000)) << style;
    }
    // Under the default accents the crossfeed keeps its own layers; otherwise the recolouring
    // starts when the style is first painted and ends with its new picture installed.
    if (auto* crossfeed = dynamic_cast<CrossfeedImageBackground*> (picture))
    {
        ASSERT_TRUE (pumpUntil ([&] { return ! crossfeed->isRemapInFlight(); }, 30000)) << style;
    }
    pumpMessages (20);
}

void selectStyle (ZAROLimiterAudioProcessor& processor, int style)
{
    auto* parameter = processor.apvts.getParameter ("backgroundStyle");
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) style));
}

/** The texts of one part of the editor that a person reads: inactive controls are left out, as
    the contrast rules leave them out, and so is a part drawn on a card of its own inside it. */
std::vector<ui::DrawnLine> activeLines (const std::vector<ui::DrawnLine>& lines, juce::Component& part, juce::Component* leftOut)
{
    std::vector<ui::DrawnLine> kept;
    for (const auto& line : lines)
    {
        const auto inPart = line.painter == &part || part.isParentOf (line.painter);
        const auto excluded = leftOut != nullptr && (line.painter == leftOut || leftOut->isParentOf (line.painter));
        if (inPart && ! excluded && line.painter->isEnabled() && line.text.trim().isNotEmpty())
            kept.push_back (line);
    }
    return kept;
}

juce::StringArray lowContrastIn (Editor& main, juce::Component& part, const juce::String& where, juce::Component* leftOut = nullptr)
{
    auto& root = *main.getTopLevelComponent();
    const auto lines = activeLines (ui::recordDrawnText (root), part, leftOut);
    EXPECT_FALSE (lines.empty()) << where;
    const auto withoutText = ui::renderWithoutText (root);
    juce::StringArray faults;
    for (const auto& fault : ui::findLowContrast (lines, withoutText))
        faults.add (where + ": " + fault);
    return faults;
}

// The texts a person reads in the correction panel, the optimisation drawer, the theme editor
// and its colour picker (one left open through the theme switch, one opened after it) stand out
// from the picture actually drawn behind them, in each of the ten factory themes (light mode
// comes with the light background seeds of themes 8 and 10) on each of the 27 background
// styles: 4.5:1 for body text, 3:1 for large text. The correction graph draws on a card of its
// own and is not part of this check.
TEST (EditorContrast, TextsStandOutInEveryThemeOnEveryBackground)
{
    // The factory themes go to the process-wide theme manager: the last one is light.
    const auto themeFound = ui::ScopedSeeds::keepingCurrent();
    StandaloneFakesScope fakes;
    bars::ScopedDeliverable deliverable (true);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    ASSERT_TRUE (editors::loadStudioCurve (processor));
    auto editor = editors::openEditor (processor);
    ASSERT_NE (editor, nullptr);
    ui::TestWindow shown (*editor, editor->getWidth(), editor->getHeight());
    auto& main = *editor->getMainEditor();
    auto& correction = *main.getPostDSPEQPanel();

    main.showColorPanelPopup();
    settleDrawer (main.getColorSlot().host.get());
    auto* colours = dynamic_cast<ColorPanel*> (main.getColorSlot().panel);
    ASSERT_NE (colours, nullptr);
    ColorPanel::showPickerForRow (colours->panelTintRow);
    main.hideColorPanelPopup();
    settleDrawer (main.getColorSlot().host.get());

    juce::StringArray faults;
    for (int theme = 0; theme < ColorPanel::numFactoryThemes; ++theme)
    {
        colours->applyFactoryTheme (theme);
        pumpMessages (20);
        for (int style = 0; style < numStyles; ++style)
        {
            selectStyle (processor, style);
            waitForBackground (main, style);
            const auto where = "theme " + juce::String (theme + 1) + " style " + juce::String (style);

            faults.addArray (lowContrastIn (main, correction, where + " correction panel", &correction.getFilterGraph()));

            // Audio runs: the status line reads "OK" in its success colour.
            main.openOptimizationDataDrawer();
            settleDrawer (main.getOptimizationDataSlot().host.get());
            processor.blockDiagnostics.lastBlockMillisecondCounter = (std::uint64_t) juce::Time::getMillisecondCounter();
            auto* diagnostics = dynamic_cast<OptimizationDataPanel*> (main.getOptimizationDataSlot().panel);
            ASSERT_NE (diagnostics, nullptr);
            diagnostics->optimizationPanel->updateMetricsDisplay();
            EXPECT_TRUE (diagnostics->optimizationPanel->statusLabel.getText().startsWith ("OK")) << where;
            faults.addArray (lowContrastIn (main, *main.getOptimizationDataSlot().host, where + " optimisation"));
            main.hideOptimizationDataDrawer();
            settleDrawer (main.getOptimizationDataSlot().host.get());

            main.showColorPanelPopup();
            settleDrawer (main.getColorSlot().host.get());
            ASSERT_NE (colours->pickerCallout, nullptr);
            if (style == 0)
                faults.addArray (lowContrastIn (main, *colours->pickerCallout, where + " picker open through the switch"));
            colours->dismissPicker();
            pumpMessages (20);
            faults.addArray (lowContrastIn (main, *main.getColorSlot().host, where + " theme editor"));
            ColorPanel::showPickerForRow (colours->panelTintRow);
            pumpMessages (20);
            faults.addArray (lowContrastIn (main, *colours->pickerCallout, where + " new picker"));
            main.hideColorPanelPopup();
            settleDrawer (main.getColorSlot().host.get());
        }
    }
    colours->dismissPicker();

    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
}
// Every text of the preset table (the header, the factory-reset row's title and "Reset", the
// Source texts and the names) stands out from what is drawn behind it in each of the ten factory
// themes (the warning orange is lost on the light themes' grey), with no row selected and with
// each row selected: by the colours drawn and by the pixels of the rendered window.
TEST (EditorContrast, PresetTableTextsStandOutInEveryTheme)
{
    presets::makerFolder().deleteRecursively();
    presets::addPreset (presets::correctionFolder (false), "My headphones", presets::uuidA);
    presets::addPreset (presets::correctionFolder (true), "Studio reference", presets::uuidB);

    const auto themeFound = ui::ScopedSeeds::keepingCurrent();
    StandaloneFakesScope fakes;
    bars::ScopedDeliverable deliverable (true);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    auto editor = editors::openEditor (processor);
    ASSERT_NE (editor, nullptr);
    ui::TestWindow shown (*editor, editor->getWidth(), editor->getHeight());
    auto& main = *editor->getMainEditor();

    main.showColorPanelPopup();
    settleDrawer (main.getColorSlot().host.get());
    auto* colours = dynamic_cast<ColorPanel*> (main.getColorSlot().panel);
    ASSERT_NE (colours, nullptr);
    main.hideColorPanelPopup();
    settleDrawer (main.getColorSlot().host.get());

    auto& page = *main.getPresetPanel();
    auto* library = main.getLibraryPanel();
    juce::StringArray faults;
    for (int theme = 0; theme < ColorPanel::numFactoryThemes; ++theme)
    {
        colours->applyFactoryTheme (theme);
        pumpMessages (20);
        main.getTopBar()->getPresetButton()->triggerClick();
        ASSERT_TRUE (pumpUntil ([&] { return library->progress >= 1.0f && page.isPageOpen(); }, 3000)) << theme;
        pumpMessages (50);
        ASSERT_FALSE (page.presetRows.empty());
        ASSERT_EQ (page.presetRows.front().kind, 3); // the factory-reset entry
        ASSERT_GE (presets::rowOf (page, "Studio reference"), 0);

        auto& table = *page.getPresetTable()->getTableListBox();
        for (int selected = -1; selected < (int) page.presetRows.size(); ++selected)
        {
            if (selected < 0)
                table.deselectAllRows();
            else
                table.selectRow (selected);
            pumpMessages (10);
            auto& root = *main.getTopLevelComponent();
            const auto lines = activeLines (ui::recordDrawnText (root), *page.getPresetTable(), nullptr);
            for (const char* text : { "Restore Factory Defaults", "Reset", "Factory", "User", "Studio reference", "My headphones" })
                EXPECT_EQ (std::count_if (lines.begin(), lines.end(), [text] (const ui::DrawnLine& line) { return line.text == text; }), 1)
                    << text << " theme " << theme;
            EXPECT_EQ (std::count_if (lines.begin(), lines.end(), [&table] (const ui::DrawnLine& line)
                                      { return line.painter == &table.getHeader() && line.text == "Name Source"; }), 1)
                << "the header, theme " << theme;
            const auto where = "theme " + juce::String (theme + 1) + " row " + juce::String (selected) + " selected: ";
            for (const auto& fault : ui::findLowContrast (lines, ui::renderWithoutText (root)))
                faults.add (where + fault);
            const auto onScreen = root.createComponentSnapshot (root.getLocalBounds(), true, 1.0f);
            for (const auto& fault : ui::findLowRenderedContrast (lines, onScreen))
                faults.add (where + fault);
        }
        table.deselectAllRows();

        library->hide();
        ASSERT_TRUE (pumpUntil ([&] { return library->progress <= 0.0f; }, 3000)) << theme;
        pumpMessages (20);
    }

    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
    presets::makerFolder().deleteRecursively();
}
} // namespace editor_contrast_test
