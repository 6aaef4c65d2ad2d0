/*
 * Helpers and a fixture for tests that work on a graph panel without opening the whole editor.
 * Free functions build layouts and read them back, and a listener counts how often one property
 * changes. The fixture can serialise a layout into the processor's state, then builds a panel that
 * works on that state and places it in a plain parent component. Teardown runs the other way:
 * window, child link, panel.
 */
#pragma once

#include "processor/ZaroLimiterProcessor.h"
#include "support/TestSupport.h"
#include "support/UiTestHarness.h"
#include "ui/analysers/graph_panel/AnalyserFeedTarget.h"
#include "ui/analysers/graph_panel/GraphLayoutText.h"
#include "ui/analysers/graph_panel/GraphPanel.h"
#include "ui/editor/GraphLayoutStore.h"
#include "ui/foundation/LocaleManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace mendora::test::graphs
{
inline GraphLayout::GraphEntry entry (GraphKind kind, float weight = 1.0f)
{
    GraphLayout::GraphEntry e;
    e.kind = kind;
    e.weight = weight;
    return e;
}

inline GraphLayout::GraphLayoutState layoutOf (GraphLayout::PanelMode mode, std::initializer_list<GraphLayout::GraphEntry> entries)
{
    GraphLayout::GraphLayoutState s;
    s.mode = mode;
    s.graphs = entries;
    return s;
}

inline std::vector<GraphKind> kindsOf (const GraphLayout::GraphLayoutState& s)
{
    std::vector<GraphKind> kinds;
    for (const auto& g : s.graphs)
        kinds.push_back (g.kind);
    return kinds;
}

inline AnalyserFeedTarget* feedOf (GraphPanel::GraphTile* tile)
{
    // Null stands for a missing tile as well as for content that takes no feed, so callers need
    // only one check.
    return tile != nullptr ? dynamic_cast<AnalyserFeedTarget*> (tile->content.get()) : nullptr;
}

/** Counts how often a state property of the main tree changes. */
struct PropertyChangeCounter : juce::ValueTree::Listener
{
    PropertyChangeCounter (juce::ValueTree treeToWatch, juce::Identifier propertyToCount)
        : tree (std::move (treeToWatch)), property (std::move (propertyToCount))
    {
        // JUCE ties a listener to the ValueTree object it was added to, not to the shared data, so
        // the member copy has to live as long as the counting does.
        tree.addListener (this);
    }
    ~PropertyChangeCounter() override { tree.removeListener (this); }

    void valueTreePropertyChanged (juce::ValueTree&, const juce::Identifier& changed) override
    {
        // Changes in child trees reach this callback too and count when the property name matches.
        // Setting a value equal to the old one sends no callback.
        if (changed == property)
            ++changes;
    }

    juce::ValueTree tree;
    juce::Identifier property;
    int changes = 0;
};

/** A processor, a graph panel inside a parent (callbacks need one) and, on request, a desktop
    window for real mouse events. Each test has its own settings folder. */
struct GraphPanelFixture : ::testing::Test
{
    // Declared first so that the folder exists before the processor is built and goes after it.
    TemporaryHome home;
    std::unique_ptr<ZAROLimiterAudioProcessor> processor = std::make_unique<ZAROLimiterAudioProcessor>();
    juce::AudioProcessorValueTreeState& tree = processor->getValueTreeState();
    juce::Component parent;
    std::unique_ptr<GraphPanel> panel;
    std::unique_ptr<ui::TestWindow> window;

    GraphPanelFixture() { LocaleManager::getInstance().loadLocale ("en"); }
    ~GraphPanelFixture() override { close(); }

    /** Stores the layout with the instance (when given) and builds the panel at that size. */
    GraphPanel& open (GraphLayout::PanelMode mode, int width, int height,
                      std::optional<GraphLayout::GraphLayoutState> stored = std::nullopt, juce::String pageParameter = {},
                      bool onDesktop = false)
    {
        if (stored.has_value())
        {
            stored->mode = mode;
            // Written before the panel is constructed, under the key for the mode; the null
            // argument keeps the change out of any undo history.
            tree.state.setProperty (GraphLayout::Store::keyFor (mode), juce::String (GraphLayout::serialize (*stored)), nullptr);
        }

        panel = std::make_unique<GraphPanel> (tree, *processor, pageParameter, mode);
        parent.setSize (width, height);
        parent.addAndMakeVisible (*panel);
        panel->setBounds (0, 0, width, height);
        if (onDesktop)
            window = std::make_unique<ui::TestWindow> (parent, width, height);
        return *panel;
    }

    void close()
    {
        // The window shows the parent, so it goes first. A second call finds null pointers and no
        // children, so a test may close early and leave the destructor to call this again.
        window.reset();
        parent.removeAllChildren();
        panel.reset();
    }

    juce::String storedText (GraphLayout::PanelMode mode) const
    {
        // Gives an empty string when nothing is stored for the mode.
        return tree.state.getProperty (GraphLayout::Store::keyFor (mode)).toString();
    }

    juce::Rectangle<int> tileBounds (GraphKind kind) const
    {
        // Needs a panel from open(). A kind without a tile gives an empty rectangle.
        auto* tile = panel->findTile (kind);
        return tile != nullptr ? tile->getBounds() : juce::Rectangle<int> {};
    }
};
} // namespace mendora::test::graphs
