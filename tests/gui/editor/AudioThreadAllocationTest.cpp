#include "processor/ZaroLimiterProcessor.h"
#include "support/AllocationProbe.h"
#include "support/TestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <thread>
#include <vector>

// A host applies automation inside its audio callback (JUCE's VST3 wrapper does), so every
// parameter listener of an open editor may run on the audio thread, as does the adoption of
// a newly designed correction filter. None of that may allocate or free memory there.
namespace
{
using namespace mendora::test;

struct Automated
{
    juce::AudioProcessorValueTreeState& tree;
    const char* id;
};

TEST (AudioThreadAllocation, HostAutomationAndFilterAdoptionAllocateNothing)
{
    ZAROLimiterAudioProcessor processor;
    processor.setPlayConfigDetails (2, 2, 48000.0, 256);
    processor.prepareToPlay (48000.0, 256);
    std::unique_ptr<juce::AudioProcessorEditor> editor (processor.createEditor());
    editor->setVisible (true);
    pumpMessages (50);

    auto& main = processor.getValueTreeState();
    auto& correction = processor.getPostDSPEQTree();
    const std::vector<Automated> automated { { main, "tooltip_enabled" },       { main, "loudnessMeterEnabled" },
                                             { main, "inputLevelingEnabled" },  { main, "current_language" },
                                             { correction, "postdsp_enabled" }, { correction, "postdsp_gain_db" },
                                             { correction, "postdsp_wet_dry" } };

    for (const auto& a : automated)
        ASSERT_NE (a.tree.getParameter (a.id), nullptr) << a.id;

    auto& engine = processor.getPostDSPEQProcessor();
    const std::vector<float> f { 20.0f, 1000.0f, 20000.0f };
    ASSERT_TRUE (engine.storeCorrectionBlobInVTS (f, { 2.0f, -1.0f, 0.5f }, { 0.0f, 1.0f, -2.0f }, "curve"));

    std::atomic<bool> adopted { false };
    std::atomic<int> allocations { 0 }, releases { 0 }, blocksWatched { 0 };

    std::thread audio ([&]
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
            {
                AllocationProbe probe;

                for (const auto& a : automated)
                {
                    auto* parameter = a.tree.getParameter (a.id);
                    parameter->setValueNotifyingHost (block % 2 == 0 ? 0.8f : 0.6f);
                }

                buffer.clear();
                processor.processBlock (buffer, midi);
                adopted = engine.ready.load();
                allocations += probe.allocationCount();
                releases += probe.releaseCount();
            }

            ++blocksWatched;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }
    });

    // The message thread meanwhile delivers what the listeners handed over.
    pumpUntil ([&] { return adopted.load(); }, 25000);
    audio.join();
    pumpMessages (50);

    ASSERT_TRUE (adopted.load()) << "the filter was never adopted";
    EXPECT_GT (blocksWatched.load(), 0);
    EXPECT_EQ (allocations.load(), 0);
    EXPECT_EQ (releases.load(), 0);

    processor.editorBeingDeleted (editor.get());
    editor.reset();
}
} // namespace
