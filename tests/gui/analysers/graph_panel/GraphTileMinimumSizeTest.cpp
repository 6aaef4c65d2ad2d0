/*
 * Checks in a real editor window that visible graph tiles never fall below the minimum size of
 * their kind and that a shrunk panel returns to its old layout. The tables list arrangements,
 * window sizes and graph sets; the fixture's show() writes one combination into the processor's
 * state, has the panel reload it and returns that panel. The tests then drag dividers or resize
 * the panel and compare tile bounds. Each show() overwrites the layout stored for its mode, while
 * the editor itself stays open for the whole test.
 */
#include "bars/BarsTestSupport.h"
#include "editor/EditorTestSupport.h"
#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/analysers/graph_panel/GraphInspectorPanel.h"
#include "ui/analysers/graph_panel/GraphLayoutEngine.h"
#include "ui/analysers/graph_panel/GraphLayoutText.h"
#include "ui/analysers/graph_panel/GraphPanel.h"
#include "ui/editor/ColumnResizeDividerComponent.h"
#include "ui/editor/GraphLayoutStore.h"
#include "ui/editor/MasterEditor.h"
#include "ui/editor/ZAROLimiterAudioProcessorEditorV2.h"

#include <gtest/gtest.h>

namespace graph_tile_minimum_size_test
{
using namespace mendora::test;
using K = GraphKind;
using M = GraphLayout::MacroId;

// One way to lay the graphs out: which panel hosts them, whether the choice is pinned, and the
// macro stored with it.
struct PanelArrangement
{
    const char* name;
    bool split; // the inspector panel beside the correction view, else the graphs page
    bool pinned;
    M macro;
};

// The first two rows differ only in the pinned flag, so the same macro is tried both as a free and
// as a fixed choice.
constexpr PanelArrangement panelArrangements[] {
    { "auto", false, false, M::heroColumnBands },
    { "Column + Rows", false, true, M::heroColumnBands },
    { "Full Column", false, true, M::heroOverBandsFullColumn },
    { "split", true, false, M::stack },
};

struct WindowSize
{
    const char* name;
    int width, height;
};

// The editor's smallest and largest sizes.
constexpr WindowSize windowSizes[] { { "smallest", 900, 560 }, { "largest", 2550, 2040 } };

// Eight, three and five graphs, stored in this order, so that crowded and sparse panels are both
// laid out.
const std::vector<std::vector<K>> graphSets {
    { K::spectrogram, K::vectorscope, K::polarSample, K::polarLevel, K::spectrum, K::waveform, K::metering, K::loudness },
    { K::waveform, K::metering, K::loudness },
    { K::vectorscope, K::polarSample, K::spectrum, K::waveform, K::loudness },
};

juce::String kindList (const std::vector<K>& kinds)
{
    juce::StringArray names;
    for (auto k : kinds)
        names.add (GraphKinds::layoutName (k));
    return names.joinIntoString (",");
}

/** Every shown tile of the panel at its kind's minimum size or larger; the faults, one per line. */
juce::StringArray tilesBelowTheirMinimum (const GraphPanel& panel)
{
    juce::StringArray faults;
    for (const auto& tile : panel.getTiles())
    {
        // Hidden tiles are not held to a size, so a panel that shows nothing yields no faults; a
        // caller has to count the shown tiles itself.
        if (! tile->isVisible())
            continue;
        const auto least = GraphLayout::sizesOf (tile->kind);
        // One short side is enough: with a least size of, say, 200 x 100, a tile of 300 x 90 is
        // listed for its height alone.
        if (tile->getWidth() < least.minWidth || tile->getHeight() < least.minHeight)
            faults.add (panel.getGraphTitle (tile->kind) + " " + tile->getBounds().toString() + " below "
                        + juce::String (least.minWidth) + " x " + juce::String (least.minHeight));
    }
    return faults;
}

// Bounds by tile index. A hidden tile adds an empty rectangle instead of being left out, so the
// indices stay aligned and a tile that appears or vanishes shows up as a difference.
std::vector<juce::Rectangle<int>> tileBoundsOf (const GraphPanel& panel)
{
    std::vector<juce::Rectangle<int>> bounds;
    for (const auto& tile : panel.getTiles())
        bounds.push_back (tile->isVisible() ? tile->getBounds() : juce::Rectangle<int>());
    return bounds;
}

struct EditorWithGraphs : ::testing::Test
{
    EditorWithGraphs()
    {
        editor = editors::openEditor (processor);
        shown = std::make_unique<ui::TestWindow> (*editor, editor->getWidth(), editor->getHeight());
    }

    ~EditorWithGraphs() override
    {
        // The window refers to the editor and goes before it. Messages still queued then run while
        // the processor and the settings folder exist, as members are destroyed after this body.
        shown.reset();
        editor.reset();
        pumpMessages (10);
    }

    ZAROLimiterAudioProcessorEditorV2& main() { return *editor->getMainEditor(); }

    /** Shows the arrangement's panel with the graphs at the window size. */
    GraphPanel& show (const PanelArrangement& arrangement, const WindowSize& size, const std::vector<K>& kinds)
    {
        // Size and page come first, so the layout loaded below is worked out for the space the
        // test asks about.
        editor->setSize (size.width, size.height);
        main().setRightColumnOpen (arrangement.split);
        if (! arrangement.split)
            main().setGraphPanelVisible (true);

        // The inspector holds a graph panel of its own, while the graphs page is one itself. The
        // editor keeps ownership in both cases.
        GraphPanel* panel = arrangement.split ? dynamic_cast<GraphInspectorPanel*> (main().getGraphInspectorPanel())->getGraphPanel()
                                              : dynamic_cast<GraphPanel*> (main().getGraphPanel());
        GraphLayout::GraphLayoutState state;
        // The mode also picks the property key below, so it has to match the panel chosen above or
        // the reload would read another layout.
        state.mode = arrangement.split ? GraphLayout::PanelMode::Split : GraphLayout::PanelMode::Full;
        state.pinned = arrangement.pinned;
        state.macro = arrangement.macro;
        for (auto k : kinds)
        {
            GraphLayout::GraphEntry e;
            e.kind = k;
            state.graphs.push_back (e);
        }
        processor.getValueTreeState().state.setProperty (GraphLayout::Store::keyFor (state.mode),
                                                         juce::String (GraphLayout::serialize (state)), nullptr);
        // Reloads explicitly and lets pending messages run, so that callers measure the new layout
        // and not the one from the previous combination.
        panel->reloadLayoutFromProperty();
        pumpMessages (20);
        return *panel;
    }

    // Declaration order matters: members go in reverse, so the folder outlives the processor and
    // the processor outlives the editor opened on it.
    TemporaryHome home;
    bars::ScopedDeliverable deliverable { false };
    ZAROLimiterAudioProcessor processor;
    std::unique_ptr<MasterEditor> editor;
    std::unique_ptr<ui::TestWindow> shown;
};

// No arrangement, window size or divider position lays a tile out below what its content needs:
// a band divider dragged up piled the waveform's dB labels into one block and took the meters'
// bars, Full Column hid the loudness values and the split panel squeezed the waveform into a
// strip and the loudness panel to three of its five sections.
TEST_F (EditorWithGraphs, EveryTileKeepsItsMinimumSizeInEveryArrangementAndDividerPosition)
{
    // Four arrangements, two sizes and three graph sets make 24 combinations, all run in the same
    // editor.
    for (const auto& arrangement : panelArrangements)
        for (const auto& size : windowSizes)
            for (const auto& kinds : graphSets)
            {
                const auto where = juce::String (arrangement.name) + ", " + size.name + ", " + kindList (kinds);
                SCOPED_TRACE (where);
                auto& panel = show (arrangement, size, kinds);
                ASSERT_GT (panel.getWidth(), 0);

                // Guards the size check below, which would also pass on a panel with every tile
                // hidden.
                int shownTiles = 0;
                for (const auto& tile : panel.getTiles())
                    shownTiles += tile->isVisible() ? 1 : 0;
                EXPECT_GT (shownTiles, 0);
                EXPECT_EQ (tilesBelowTheirMinimum (panel).joinIntoString ("; "), "");

                // Every handle dragged far both ways, as a person would.
                const auto& handles = panel.getDividerHandles();
                for (size_t i = 0; i < handles.size(); ++i)
                {
                    // An offset of 90 is a modest drag; 4000 exceeds even the largest window, 2550
                    // x 2040, so the panel has to limit it. The layout is not reset between drags,
                    // so each one starts from what the last one left.
                    for (const int offset : { -90, 90, -4000, 4000 })
                    {
                        auto& handle = *handles[i];
                        // Tested again for each offset, as an earlier drag may have changed which
                        // handles are shown.
                        if (! handle.isVisible() || handle.onDragStart == nullptr)
                            continue;
                        handle.onDragStart();
                        handle.onDrag (offset);
                        // Checked before the drag ends, so the minimum has to hold while the
                        // divider is still held and not only after release.
                        EXPECT_EQ (tilesBelowTheirMinimum (panel).joinIntoString ("; "), "") << "handle " << i << " dragged " << offset;
                        handle.onDragEnd();
                    }
                }
            }
}

// A panel made very small and restored shows its tiles as before: VECTOR and P.SAMPLE stayed tiny.
TEST_F (EditorWithGraphs, APanelMadeSmallAndRestoredLaysItsTilesOutAsBefore)
{
    for (const auto& arrangement : panelArrangements)
    {
        SCOPED_TRACE (arrangement.name);
        auto& panel = show (arrangement, windowSizes[1], graphSets[0]);
        const auto before = tileBoundsOf (panel);
        // Kept apart from the tile bounds because a tile can regain its size while the content
        // inside it stays small.
        std::vector<juce::Rectangle<int>> contentBefore;
        for (const auto& tile : panel.getTiles())
            contentBefore.push_back (tile->content->getBounds());

        editor->setSize (windowSizes[0].width, windowSizes[0].height);
        pumpMessages (10);
        const auto parentBounds = panel.getBounds();
        // Set on the panel directly, far below what the editor gives it even at 900 x 560. Tiles
        // may be hidden at 120 x 90, but one still shown has to keep its minimum.
        panel.setBounds (parentBounds.withSize (120, 90));
        pumpMessages (10);
        EXPECT_EQ (tilesBelowTheirMinimum (panel).joinIntoString ("; "), "");
        // Undone in reverse order: first the panel's place in the small editor, then the editor's
        // large size, which has to bring back the first layout.
        panel.setBounds (parentBounds);
        editor->setSize (windowSizes[1].width, windowSizes[1].height);
        pumpMessages (20);

        EXPECT_EQ (tileBoundsOf (panel), before) << panel.getBounds().toString() << " / " << parentBounds.toString();
        // Compares content by index, hidden tiles included, so the panel has to keep its tiles in
        // the same order through the resizing.
        for (size_t i = 0; i < panel.getTiles().size(); ++i)
            EXPECT_EQ (panel.getTiles()[i]->content->getBounds(), contentBefore[i]) << panel.getGraphTitle (panel.getTiles()[i]->kind);
    }
}
} // namespace graph_tile_minimum_size_test
