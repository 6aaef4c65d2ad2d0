// The graph layout engine at the graphs page's size: choosing the macro for eight analysers,
// and the work one tile-drag event costs the panel (the trial layout of the drop test on a
// moved copy of the state, then a full layout pass). JUCE's FlexBox laying out eight items in
// the same rectangle gives the scale.
#include <benchmark/benchmark.h>

#include "ui/analysers/graph_panel/GraphLayoutEngine.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace graph_layout_bench
{
constexpr GraphLayout::LayoutRect area { 8, 62, 1600, 900 };

GraphLayout::GraphLayoutState eightGraphs()
{
    GraphLayout::GraphLayoutState state;
    for (int k = 0; k < GraphKinds::hostableCount; ++k)
    {
        GraphLayout::GraphEntry e;
        e.kind = GraphKinds::fromIndex (k);
        state.graphs.push_back (e);
    }
    return state;
}

void BM_GraphLayoutSelectingMacroEight (benchmark::State& bench)
{
    const auto state = eightGraphs();
    for (auto _ : bench)
        benchmark::DoNotOptimize (GraphLayout::layoutSelectingMacro (state, area, { true, true }));
    bench.SetLabel ("8 graphs, 1600 x 900");
}
BENCHMARK (BM_GraphLayoutSelectingMacroEight)->Unit (benchmark::kMicrosecond);

void BM_GraphLayoutDragEvent (benchmark::State& bench)
{
    const auto state = eightGraphs();
    const auto current = GraphLayout::layoutSelectingMacro (state, area, { true, true });

    // The spectrum dragged over the column, appended there.
    std::vector<GraphKind> columnOrder;
    for (const auto& t : current.tiles)
        if (t.region == GraphLayout::RegionId::column)
            columnOrder.push_back (t.kind);

    for (auto _ : bench)
    {
        auto trial = state;
        trial.moveGraph (GraphKind::spectrum, GraphLayout::RegionId::column, columnOrder, (int) columnOrder.size());
        const auto fits = ! GraphLayout::layout (trial, current.macro, area, { false, true }).isUnplaced (GraphKind::spectrum);
        benchmark::DoNotOptimize (fits);
        benchmark::DoNotOptimize (GraphLayout::layoutSelectingMacro (state, area, { true, true }));
    }
    bench.SetLabel ("drop test + layout pass, 8 graphs");
}
BENCHMARK (BM_GraphLayoutDragEvent)->Unit (benchmark::kMicrosecond);

void BM_FlexBoxEightItems (benchmark::State& bench)
{
    juce::FlexBox box;
    box.flexWrap = juce::FlexBox::Wrap::wrap;
    for (int i = 0; i < 8; ++i)
        box.items.add (juce::FlexItem (260.0f + 40.0f * (float) (i % 3), 212.0f + 30.0f * (float) (i % 4)).withFlex (1.0f).withMargin (4.0f));

    for (auto _ : bench)
    {
        box.performLayout (juce::Rectangle<float> ((float) area.x, (float) area.y, (float) area.w, (float) area.h));
        benchmark::DoNotOptimize (box.items.getReference (7).currentBounds);
    }
    bench.SetLabel ("juce::FlexBox, 8 items, 1600 x 900 (scale)");
}
BENCHMARK (BM_FlexBoxEightItems)->Unit (benchmark::kMicrosecond);
} // namespace graph_layout_bench
