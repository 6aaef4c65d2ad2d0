#include "processor/ZaroLimiterProcessor.h"
#include "support/AllocationProbe.h"
#include "support/TestSupport.h"
#include "ui/analysers/graph_panel/GraphLayoutText.h"
#include "ui/analysers/graph_panel/GraphPanel.h"
#include "ui/analysers/graph_panel/PostDSPEQGraphHost.h"
#include "ui/editor/GraphLayoutStore.h"
#include "ui/presets/PresetSettingsComponent.h"
#include "ui/settings/AudioSettingsDrawerPanel.h"
#include "ui/settings/SettingsGeneralPanel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

namespace audio_thread_allocation_test
{
// A host applies automation inside its audio callback (JUCE's VST3 wrapper does), so every
// parameter listener of an open view may run on the audio thread, as does the adoption of a
// newly designed correction filter. None of that may allocate or free memory there.
using namespace mendora::test;

/** Every view that listens to parameters, open at once: the editor, each analyser kind as a
    graph tile, in the correction panel's strip and in its own window, both settings drawers
    and the preset browser's settings card. */
struct EveryListeningView
{
    explicit EveryListeningView (ZAROLimiterAudioProcessor& processor)
    {
        auto& tree = processor.getValueTreeState();

        editor.reset (processor.createEditor());
        editor->setVisible (true);

        GraphLayout::GraphLayoutState everyKind;
        everyKind.mode = GraphLayout::PanelMode::Full;
        for (int i = 0; i < GraphKinds::hostableCount; ++i)
        {
            GraphLayout::GraphEntry entry;
            entry.kind = static_cast<GraphKind> (i);
            everyKind.graphs.push_back (entry);
        }
        tree.state.setProperty (GraphLayout::Store::keyFor (GraphLayout::PanelMode::Full),
                                juce::String (GraphLayout::serialize (everyKind)), nullptr);

        holder.setSize (1600, 1000);
        tiles = std::make_unique<GraphPanel> (tree, processor, juce::String(), GraphLayout::PanelMode::Full);
        strip = std::make_unique<PostDSPEQGraphHost> (tree, processor, PostDSPEQGraphHost::ButtonLayout::column);
        generalDrawer = std::make_unique<SettingsGeneralPanel> (tree);
        audioDrawer = std::make_unique<AudioSettingsDrawerPanel> (tree);
        presetCard = std::make_unique<PresetSettingsComponent> (tree);

        const juce::Rectangle<int> places[] = { { 0, 0, 1000, 1000 }, { 1000, 0, 600, 300 }, { 1000, 300, 300, 700 },
                                                { 1300, 300, 300, 400 }, { 1300, 700, 300, 300 } };
        juce::Component* views[] = { tiles.get(), strip.get(), generalDrawer.get(), audioDrawer.get(), presetCard.get() };
        for (size_t i = 0; i < std::size (views); ++i)
        {
            holder.addAndMakeVisible (views[i]);
            views[i]->setBounds (places[i]);
        }

        for (int i = 0; i < GraphKinds::hostableCount; ++i)
            windows.push_back (processor.openAnalyserWindow (static_cast<GraphKind> (i)));
    }

    ~EveryListeningView()
    {
        holder.removeAllChildren();
        presetCard.reset();
        audioDrawer.reset();
        generalDrawer.reset();
        strip.reset();
        tiles.reset();
    }

    std::unique_ptr<juce::AudioProcessorEditor> editor;
    juce::Component holder;
    std::unique_ptr<GraphPanel> tiles;
    std::unique_ptr<PostDSPEQGraphHost> strip;
    std::unique_ptr<SettingsGeneralPanel> generalDrawer;
    std::unique_ptr<AudioSettingsDrawerPanel> audioDrawer;
    std::unique_ptr<PresetSettingsComponent> presetCard;
    std::vector<juce::TopLevelWindow*> windows;
};

TEST (AudioThreadAllocation, HostAutomationOfEveryParameterAndFilterAdoptionAllocateNothing)
{
    TemporaryHome home;
    ZAROLimiterAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);

    auto views = std::make_unique<EveryListeningView> (processor);
    ASSERT_EQ ((int) views->tiles->getTiles().size(), GraphKinds::hostableCount);
    for (auto* window : views->windows)
        ASSERT_NE (window, nullptr);
    pumpMessages (100);

    // Every parameter the host sees, whoever listens to it: views opened later are covered
    // without a list kept here. Each swings between both ends, so that every listener hears a
    // change. (With a curve loaded, a change of a correction design parameter makes the audio
    // thread queue a new design, which is the engine's work, not a listener's: every parameter
    // swings before the curve is there, and the main tree's while the new filter is adopted.)
    auto& correction = processor.getPostDSPEQTree();
    std::vector<juce::AudioProcessorParameter*> everyParameter, mainTreeParameters;
    for (auto* parameter : processor.getParameters())
    {
        everyParameter.push_back (parameter);
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        if (ranged == nullptr || correction.getParameter (ranged->paramID) != ranged)
            mainTreeParameters.push_back (parameter);
    }
    ASSERT_GT (mainTreeParameters.size(), 100u);
    ASSERT_GT (everyParameter.size(), mainTreeParameters.size());

    std::atomic<int> allocations { 0 }, releases { 0 }, blocksWatched { 0 };

    // One host block: the parameters swing, then the block runs, all watched.
    const auto runBlock = [&] (const std::vector<juce::AudioProcessorParameter*>& swinging, int block,
                               juce::AudioBuffer<float>& buffer, juce::MidiBuffer& midi)
    {
        {
            AllocationProbe probe;

            for (auto* parameter : swinging)
                parameter->setValueNotifyingHost (block % 2 == 0 ? 1.0f : 0.0f);

            buffer.clear();
            processor.processBlock (buffer, midi);
            allocations += probe.allocationCount();
            releases += probe.releaseCount();
        }
        ++blocksWatched;
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    };

    std::atomic<bool> finished { false };
    std::thread everyParameterSwinging ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        for (int block = 0; block < 8; ++block)
            runBlock (everyParameter, block, buffer, midi);
        finished = true;
    });
    // The message thread meanwhile delivers what the listeners handed over.
    pumpUntil ([&] { return finished.load(); }, 25000);
    everyParameterSwinging.join();
    pumpMessages (100);
    EXPECT_EQ (blocksWatched.load(), 8);

    auto& engine = processor.getPostDSPEQProcessor();
    const std::vector<float> f { 20.0f, 1000.0f, 20000.0f };
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (f, { 2.0f, -1.0f, 0.5f }, { 0.0f, 1.0f, -2.0f }, "curve"));

    std::atomic<bool> adopted { false };
    std::thread adoptingWhileAutomated ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        buffer.clear();
        // This block hands the design request to the worker; the blocks below wait for the
        // filter and adopt it while the host automates.
        processor.processBlock (buffer, midi);

        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
        for (int block = 0; ! adopted && std::chrono::steady_clock::now() < deadline; ++block)
        {
            runBlock (mainTreeParameters, block, buffer, midi);
            adopted = engine.ready.load();
        }
    });
    pumpUntil ([&] { return adopted.load(); }, 25000);
    adoptingWhileAutomated.join();
    pumpMessages (100);

    ASSERT_TRUE (adopted.load()) << "the filter was never adopted";
    EXPECT_EQ (allocations.load(), 0);
    EXPECT_EQ (releases.load(), 0);

    processor.editorBeingDeleted (views->editor.get());
    views.reset();
    pumpMessages (50);
}
} // namespace audio_thread_allocation_test
