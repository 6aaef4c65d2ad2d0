#include "EditorTestSupport.h"
#include "bars/BarsTestSupport.h"
#include "processor/ZaroLimiterProcessor.h"
#include "support/DrawnText.h"
#include "support/LocaleTestTables.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/bars/BottomBarPanel.h"
#include "ui/correction/PostDSPEQPanel.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

namespace editor_compact_layout_test
{
using namespace mendora::test;

struct Arrangement
{
    const char* name;
    int width, height;
    bool split;
};

// The editor's smallest size (the standalone window adds its title bar: 900 x 588 on screen),
// the default size with the second column open, and both at once.
constexpr Arrangement arrangements[] {
    { "split", 960, 780, true },
    { "smallest", 900, 560, false },
    { "smallest_split", 900, 560, true },
};

// The correction view where it is narrowest or lowest, in every language: the panel keeps its
// state card, its rows are not cut by the column divider, its texts are whole and apart, the
// graph keeps a plot that shows the curve, and the warp slider covers no frequency label.
TEST (EditorCompactLayout, TheCorrectionViewStaysWholeWhereItIsSmallest)
{
    bars::ScopedDeliverable deliverable (false);
    ZAROLimiterAudioProcessor processor;
    bars::ScopedEnglish english (processor.apvts);
    ASSERT_TRUE (editors::loadStudioCurve (processor));
    auto editor = editors::openEditor (processor);
    ASSERT_NE (editor, nullptr);
    ui::TestWindow shown (*editor, editor->getWidth(), editor->getHeight());
    auto& main = *editor->getMainEditor();
    auto& panel = *main.getPostDSPEQPanel();
    auto& graph = panel.getFilterGraph();
    auto& grid = graph.getGrid();

    juce::StringArray faults;
    for (const auto& arrangement : arrangements)
    {
        editor->setSize (arrangement.width, arrangement.height);
        main.setRightColumnOpen (arrangement.split);
        pumpMessages (20);
        ASSERT_EQ (main.getWidth(), arrangement.width);
        ASSERT_EQ (main.getHeight(), arrangement.height);

        for (int run = 0; run < 21; ++run)
        {
            // Each language in FIR mode and in SOS mode, whose slots hold other controls, and
            // with no curve loaded, whose status text is the longest.
            const int language = run / 3;
            const bool sos = run % 3 == 1, noCurve = run % 3 == 2;
            const auto code = locales::languageCodes()[language];
            const juce::String variant = sos ? "_sos" : (noCurve ? "_nocurve" : "");
            const auto where = code + " " + arrangement.name + variant + ": ";
            main.getBottomBar()->handleLanguageMenuResult (language + 1);
            panel.correctionState.getParameter ("postdsp_use_sos_filters")->setValueNotifyingHost (sos ? 1.0f : 0.0f);
            if (noCurve)
                panel.clearCorrectionCurve();
            else if (! panel.eqProcessor.hasCurve.load())
            {
                ASSERT_TRUE (editors::loadStudioCurve (processor));
            }
            panel.refreshStatus();
            panel.updateCurvePreview();
            ASSERT_TRUE (pumpUntil ([&] { return LocaleManager::getInstance().getCurrentLocale() == code; }, 3000));
            pumpMessages (50);

            juce::Image picture;
            const auto lines = ui::recordDrawnText (*editor, &picture);
            ui::savePng (picture, "layout_" + code + "_" + arrangement.name + variant);

            std::vector<ui::DrawnLine> inPanel;
            for (const auto& line : lines)
                if (panel.isParentOf (line.painter))
                    inPanel.push_back (line);
            for (const auto& fault : ui::findTextFaults (inPanel, ui::KnownTexts::ofInterface()))
                faults.add (where + fault);

            if (! panel.statusCard.isVisible() || panel.statusCard.getWidth() < 200)
                faults.add (where + "the correction state card is " + panel.statusCard.getBounds().toString());
            if (! panel.statusLabel.isShowing() || panel.statusLabel.getWidth() < 150)
                faults.add (where + "the correction state text has " + panel.statusLabel.getBounds().toString());

            const auto panelArea = panel.getLocalBounds();
            for (auto* row : { panel.actionRow.get(), panel.knobRow.get(), panel.topologyRow.get() })
                if (! panelArea.contains (row->getBounds()))
                    faults.add (where + "a row reaches past the panel: " + row->getBounds().toString() + " in " + panelArea.toString());

            // Over 50 px of plot show the curve; the smallest editor with the second column open
            // leaves its main area 315 x 472, where the rows take 255 px and the graph gets the rest.
            const auto plot = grid.getPlotBounds();
            if (plot.getHeight() < (arrangement.split && arrangement.height < 600 ? 50.0f : 120.0f) || (! noCurve && graph.drawnPointCount (true) < 2))
                faults.add (where + "the graph's plot is " + plot.toString() + " with " + juce::String (graph.drawnPointCount (true)) + " points");

            const auto slider = main.getLocalArea (&grid, grid.getWarpSlider().getBounds()).toFloat();
            for (const auto& line : lines)
                if (line.painter == &grid)
                    for (const auto& glyph : line.glyphs)
                        if (glyph.ink.intersects (slider))
                        {
                            faults.add (where + "the warp slider covers \"" + line.text + "\"");
                            break;
                        }
        }
    }

    EXPECT_TRUE (faults.isEmpty()) << faults.size() << " faults:\n" << faults.joinIntoString ("\n");
}
} // namespace editor_compact_layout_test
