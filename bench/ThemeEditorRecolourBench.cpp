#include "processor/ZaroLimiterProcessor.h"
#include "ui/constants/TemplateConstantsV2.h"
#include "ui/foundation/ThemeManager.h"
#include "ui/foundation/ThemeRefreshable.h"
#include "ui/theme_editor/ColorPanel.h"

#include <benchmark/benchmark.h>

namespace theme_editor_recolour_bench
{
// One step of a theme editor slider drag: applyWorkingSeeds recolours every open editor tree
// (palette pass, snapshot of the tracked colours, remap of every colour set on every
// component). The tree here is an editor-sized one of about 3,000 labels, buttons and plain
// components whose colours hold palette values. The floor walks the same tree and only reads
// each colour id. A drag step should stay well under one 60 Hz frame (16 ms).
namespace TC = TemplateConstantsV2;

struct RecolourBenchTree
{
    static constexpr int groups = 100, perGroup = 30;

    RecolourBenchTree()
    {
        const juce::Colour* palette[] = { &TC::CorePalette::ACCENT_PINK, &TC::Text::PRIMARY, &TC::Text::SECONDARY,
                                          &TC::CorePalette::DARK_BG, &TC::CorePalette::ACCENT_PURPLE };
        for (int g = 0; g < groups; ++g)
        {
            auto group = std::make_unique<juce::Component>();
            for (int i = 0; i < perGroup; ++i)
            {
                const auto colour = *palette[(size_t) (g + i) % std::size (palette)];
                std::unique_ptr<juce::Component> child;
                switch (i % 3)
                {
                    case 0: child = std::make_unique<juce::Label>(); child->setColour (juce::Label::textColourId, colour); break;
                    case 1: child = std::make_unique<juce::TextButton>(); child->setColour (juce::TextButton::buttonColourId, colour); break;
                    default: child = std::make_unique<juce::Component>(); break;
                }
                group->addAndMakeVisible (*child);
                children.push_back (std::move (child));
            }
            root.addAndMakeVisible (*group);
            groupsOwned.push_back (std::move (group));
        }
    }

    juce::Component root;
    std::vector<std::unique_ptr<juce::Component>> groupsOwned, children;
};

Theme::ThemeSeeds dragStep (int i)
{
    auto seeds = Theme::ThemeSeeds::firstRun();
    seeds.pastelAmount = (i & 1) ? 0.30f : 0.31f;
    return seeds;
}

void BM_ThemeEditorApplySeeds (benchmark::State& state)
{
    ZAROLimiterAudioProcessor processor;
    RecolourBenchTree tree;
    ColorPanel panel (processor.getValueTreeState());
    tree.root.addAndMakeVisible (panel);

    int i = 0;
    for (auto _ : state)
    {
        panel.workingSeeds = dragStep (i++);
        panel.applyWorkingSeeds (true);
    }

    // No file write into the real home folder from the destructor.
    panel.stopTimer();
    tree.root.removeChildComponent (&panel);
    Theme::ThemeManager::getInstance().setSeeds (Theme::ThemeSeeds::firstRun());
}

void BM_ThemeEditorReadColoursFloor (benchmark::State& state)
{
    RecolourBenchTree tree;
    for (auto _ : state)
    {
        juce::uint32 sum = 0;
        Theme::visitComponentTree (tree.root, [&sum] (juce::Component& c)
                                   {
                                       for (const int id : { (int) juce::Label::textColourId, (int) juce::TextButton::buttonColourId })
                                           if (c.isColourSpecified (id))
                                               sum += c.findColour (id).getARGB();
                                   });
        benchmark::DoNotOptimize (sum);
    }
}

BENCHMARK (BM_ThemeEditorApplySeeds)->Unit (benchmark::kMillisecond);
BENCHMARK (BM_ThemeEditorReadColoursFloor)->Unit (benchmark::kMillisecond);
} // namespace theme_editor_recolour_bench
