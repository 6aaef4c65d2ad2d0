/*
 * Stresses the correction engine with several threads at once: one processes noise without pause
 * while the test thread loads, clears and restores curves, and in the second test a further thread
 * moves parameters. The intermediate states depend on timing and are not checked one by one.
 * Instead each test ends with a known curve and the small filter size, waits for the engine to
 * become ready while audio still runs, then joins the audio thread and checks the curve name and
 * that no output sample was NaN or infinite.
 */
#include <gtest/gtest.h>

#include "CorrectionTestSupport.h"

#include <atomic>
#include <chrono>
#include <iterator>
#include <random>
#include <thread>
#include <vector>

namespace engine_concurrency_test
{
using namespace correction_test;

/** A thread that keeps the processor processing noise blocks until stopped, and notes whether
    every output sample was finite. */
class ContinuousAudio
{
public:
    // The thread starts inside the constructor and keeps references to this object and the
    // processor. The processor therefore has to be declared before this object, so that it is
    // destroyed after the thread is joined.
    ContinuousAudio (ZAROLimiterAudioProcessor& processor, int blockSize, unsigned seed)
        : thread ([this, &processor, blockSize, seed]
                  {
                      juce::AudioBuffer<float> buffer (2, blockSize);
                      juce::MidiBuffer midi;
                      std::mt19937 random (seed);
                      std::uniform_real_distribution<float> noise (-0.5f, 0.5f);

                      while (! stopping.load())
                      {
                          for (int c = 0; c < 2; ++c)
                              for (int i = 0; i < blockSize; ++i)
                                  buffer.setSample (c, i, noise (random));

                          processor.processBlock (buffer, midi);

                          for (int c = 0; c < 2; ++c)
                              for (int i = 0; i < blockSize; ++i)
                                  if (! std::isfinite (buffer.getSample (c, i)))
                                      allFinite = false;

                          ++blocks;
                      }
                  })
    {
    }

    ~ContinuousAudio() { stop(); }

    // Can be called again: once joined, the thread is no longer joinable, so the destructor's call
    // after an explicit stop does nothing more. The flag is read once per block, so a running
    // block is completed first.
    void stop()
    {
        stopping = true;
        if (thread.joinable())
            thread.join();
    }

    std::atomic<bool> allFinite { true };
    std::atomic<int> blocks { 0 };

private:
    std::atomic<bool> stopping { false };
    std::thread thread; // last, so it starts once the flags exist
};

// Curve loads, clears and parameter changes on the message thread while another thread keeps
// processing audio; meant to be run under ThreadSanitizer as well.
TEST (EngineConcurrency, CurveLoadsAndParameterChangesDuringContinuousProcessing)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();
    // Held by the callback through a shared pointer, so a notification delivered late does not
    // write into a finished test's stack.
    auto counter = std::make_shared<std::atomic<int>> (0);
    engine.setResponseUpdatedCallback ([counter] { ++*counter; });
    setPlain (tree, "postdsp_fir_size", 0.0f);
    processor.prepareToPlay (48000.0, 256);

    ContinuousAudio audio (processor, 256, 1);

    const SmoothCurve curve;
    std::vector<float> gentle (curve.left.size(), 1.5f);
    const char* switches[] = { "postdsp_fir_linear_phase", "postdsp_use_sos_filters", "postdsp_sos_freq_spacing" };

    // Four turns through the six actions. The switch case runs in rounds 1, 7, 13 and 19, where
    // round / 6 is 0, 1, 2 and 3: it sets linear phase to 0, SOS filters to 1, frequency spacing
    // to 0 and linear phase to 1. The wet share goes through 8, 32, 56 and 80.
    for (int round = 0; round < 24; ++round)
    {
        switch (round % 6)
        {
            case 0: engine.storeCorrectionBlobInVTS (curve.frequencies, curve.left, curve.right, "a"); break;
            case 1: setPlain (tree, switches[(round / 6) % 3], (float) ((round / 6) % 2)); break;
            case 2: setPlain (tree, "postdsp_fir_size", (float) (round % 2)); setPlain (tree, "postdsp_wet_dry", (float) (round * 4 % 100)); break;
            case 3: engine.storeCorrectionBlobInVTS (curve.frequencies, gentle, curve.right, "b"); break;
            case 4: setPlain (tree, "postdsp_gain_db", (float) (round % 5) - 2.0f); setPlain (tree, "postdsp_sos_oversample", (float) (round % 3)); break;
            default: engine.clearCorrection(); break;
        }

        mendora::test::pumpMessages (15);
    }

    // Round 23 ends the loop with a clear, so a curve has to be stored again before the engine can
    // have a filter to get ready.
    engine.storeCorrectionBlobInVTS (curve.frequencies, curve.left, curve.right, "last");
    // Round 7 switched this on and no later round switches it off, so the wait below would
    // otherwise be for an SOS design.
    setPlain (tree, "postdsp_use_sos_filters", 0.0f);
    const auto finished = mendora::test::pumpUntil ([&] { return engine.ready.load(); }, 15000);

    audio.stop();
    engine.setResponseUpdatedCallback ({});

    EXPECT_TRUE (finished);
    EXPECT_TRUE (audio.allFinite.load());
    // The finite flag starts out true and would prove nothing if no block had been processed.
    EXPECT_GT (audio.blocks.load(), 0);
    EXPECT_EQ (engine.getLoadedFileName(), "last");
}

// A host restoring saved states (with and without a curve) on the message thread while its
// automation moves the correction parameters from a thread of its own, and audio keeps
// running.
TEST (EngineConcurrency, StateRestoresAndHostThreadAutomationDuringContinuousProcessing)
{
    const SmoothCurve curve;
    // One state without a curve and two with different names and swapped channels, so consecutive
    // restores in the loop change the curve each time, including from some curve to none.
    std::vector<juce::MemoryBlock> states (3);

    {
        ZAROLimiterAudioProcessor source;
        source.getStateInformation (states[0]); // no curve
        source.getPostDSPEQProcessor().storeCorrectionBlobInVTS (curve.frequencies, curve.left, curve.right, "first");
        source.getStateInformation (states[1]);
        source.getPostDSPEQProcessor().storeCorrectionBlobInVTS (curve.frequencies, curve.right, curve.left, "second");
        source.getStateInformation (states[2]);
    }

    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();
    processor.prepareToPlay (48000.0, 128);

    std::atomic<bool> stopHost { false };
    std::atomic<int> changes { 0 };
    ContinuousAudio audio (processor, 128, 2);

    // Captures the test's locals by reference, so it must be joined before any of them goes out of
    // scope; nothing between here and the join may leave the test early.
    std::thread host ([&]
    {
        // Small filters only, so designs keep up with the changes.
        struct Move
        {
            const char* id;
            float plain;
        };

        const Move moves[] = {
            { "postdsp_gain_db", 3.0f },          { "postdsp_wet_dry", 40.0f },  { "postdsp_fir_linear_phase", 1.0f },
            { "postdsp_use_sos_filters", 1.0f },  { "postdsp_sos_oversample", 1.0f }, { "postdsp_gain_db", -2.0f },
            { "postdsp_sos_freq_spacing", 1.0f }, { "postdsp_use_sos_filters", 0.0f }, { "postdsp_fir_size", 1.0f },
            { "postdsp_wet_dry", 100.0f },        { "postdsp_fir_linear_phase", 0.0f }, { "postdsp_fir_size", 0.0f },
        };

        // Twelve moves with a pause of at least 2 ms make a full turn last 24 ms or more, so the
        // position in the list drifts against the restores and the two meet in changing
        // combinations.
        for (size_t i = 0; ! stopHost.load(); ++i)
        {
            const auto& move = moves[i % std::size (moves)];
            setPlain (tree, move.id, move.plain);
            ++changes;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    });

    for (int round = 0; round < 18; ++round)
    {
        const auto& state = states[(size_t) (round % 3)];
        processor.setStateInformation (state.getData(), (int) state.getSize());
        mendora::test::pumpMessages (20);
    }

    stopHost = true;
    host.join();

    // Restored once more after the host thread is joined, so the final curve and settings do not
    // depend on which move happened to come last.
    processor.setStateInformation (states[2].getData(), (int) states[2].getSize());
    setPlain (tree, "postdsp_fir_size", 0.0f);
    const auto finished = mendora::test::pumpUntil ([&] { return engine.ready.load(); }, 15000);

    audio.stop();

    EXPECT_TRUE (finished);
    EXPECT_TRUE (audio.allFinite.load());
    EXPECT_GT (audio.blocks.load(), 0);
    EXPECT_GT (changes.load(), 0);
    EXPECT_EQ (engine.getLoadedFileName(), "second");
}
} // namespace engine_concurrency_test
