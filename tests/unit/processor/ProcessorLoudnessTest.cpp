/*
 * Feeds a steady tone of known loudness through the processor and checks the values published in
 * loudnessDisplayValues. The two sides lie six apart in that array, with 0 and 6 momentary and 2
 * and 8 integrated. Full metering is measured by workers in their own time and has to be waited
 * for, while the momentary values can be read straight after the blocks.
 */
#include <gtest/gtest.h>

#include "processor/ZaroLimiterProcessor.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>

namespace processor_loudness_test
{
struct LoudnessProcessor
{
    std::unique_ptr<ZAROLimiterAudioProcessor> processor = std::make_unique<ZAROLimiterAudioProcessor>();
    // Counts samples over all runs, so the sine goes on without a jump between blocks and calls.
    long position = 0;

    LoudnessProcessor()
    {
        processor->setPlayConfigDetails (2, 2, 48000.0, 512);
        processor->prepareToPlay (48000.0, 512);
    }

    ~LoudnessProcessor() { processor->releaseResources(); }

    void set (const char* id, bool on) { processor->parameterUpdateManager.updateParameter (id, on ? 1.0f : 0.0f); }

    // A 997 Hz tone at -20 dBFS in both channels, in blocks of 512.
    void run (double seconds)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        // The block count is cut to a whole number: 0.2 s is 18.75 blocks, so 18 are run, which is
        // 9216 samples or 192 ms.
        for (int b = 0; b < (int) (seconds * 48000.0 / 512.0); ++b)
        {
            for (int i = 0; i < 512; ++i)
            {
                // The peak of 0.1 is -20 dBFS. A sine's RMS lies 3 dB lower, and two equal
                // channels add 3 dB again, so the expected loudness is -20.
                const auto v = (float) (0.1 * std::sin (2.0 * M_PI * 997.0 * (double) (position + i) / 48000.0));
                buffer.setSample (0, i, v);
                buffer.setSample (1, i, v);
            }
            position += 512;
            processor->processBlock (buffer, midi);
        }
    }

    float value (int i) const { return processor->loudnessDisplayValues[(size_t) i].load(); }
};

TEST (ProcessorLoudness, FullMeteringPublishesBothSidesFromTheWorkers)
{
    LoudnessProcessor p;
    p.set ("loudnessMeterEnabled", true);

    // The workers measure in their own time; feed audio until the integrated values settle.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (20);
    do
    {
        p.run (0.5);
        std::this_thread::sleep_for (std::chrono::milliseconds (5));
    }
    // Adding 20 gives the distance from the expected -20. If the values never settle, the deadline
    // ends the loop and the checks below report it.
    while ((std::fabs (p.value (2) + 20.0f) > 0.1f || std::fabs (p.value (8) + 20.0f) > 0.1f)
           && std::chrono::steady_clock::now() < deadline);

    EXPECT_NEAR (p.value (2), -20.0f, 0.1f);
    EXPECT_NEAR (p.value (8), -20.0f, 0.1f);
    EXPECT_NEAR (p.value (4), -20.0f, 0.2f);
    EXPECT_NEAR (p.value (10), -20.0f, 0.2f);
}

TEST (ProcessorLoudness, MomentaryOnlyMeteringAndPanelReset)
{
    LoudnessProcessor p;
    p.set ("inputLevelingEnabled", true);
    p.run (1.0);
    EXPECT_NEAR (p.value (0), -20.0f, 0.05f);
    EXPECT_NEAR (p.value (6), -20.0f, 0.05f);
    // -100 is the reading of a value that is not being measured.
    for (int i : { 1, 2, 4, 5, 7, 8, 10, 11 })
        EXPECT_EQ (p.value (i), -100.0f) << i;
    EXPECT_EQ (p.value (3), 0.0f);

    p.processor->resetLoudnessMeters();
    EXPECT_EQ (p.value (0), -100.0f);
    p.run (0.2);
    // The 192 ms fed since the reset do not fill the 400 ms momentary window.
    EXPECT_EQ (p.value (0), -100.0f);   // the momentary window starts again

    // With both switches off the values stay as they are.
    p.set ("inputLevelingEnabled", false);
    // A tone at -20 could never give 1, so any new publishing would overwrite it visibly.
    p.processor->loudnessDisplayValues[0].store (1.0f);
    p.run (0.5);
    EXPECT_EQ (p.value (0), 1.0f);
}
} // namespace processor_loudness_test
