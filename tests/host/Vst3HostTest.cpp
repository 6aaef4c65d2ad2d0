/*
 * Checks a plug-in from the host's side: the identity and bus layout it reports, whether its saved
 * state settles, and whether default settings leave audio untouched. The fixture builds a new
 * instance before each test, so nothing one test changes in the processor carries over to the
 * next.
 */
#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "support/PluginHostFixture.h"

namespace vst3_host_test
{
using mendora::test::PluginHostFixture;

TEST_F (PluginHostFixture, Vst3ReportsItsIdentity)
{
    auto& plugin = instance();

    EXPECT_EQ (plugin.getName(), "MendoraEQ");
    EXPECT_EQ (plugin.getBusCount (true), 1);
    EXPECT_EQ (plugin.getBusCount (false), 1);
    EXPECT_EQ (plugin.getTotalNumInputChannels(), 2);
    EXPECT_EQ (plugin.getTotalNumOutputChannels(), 2);
    EXPECT_FALSE (plugin.acceptsMidi());
}

TEST_F (PluginHostFixture, Vst3StateSurvivesSaveAndRestore)
{
    auto& plugin = instance();

    // The first restore of a fresh state adds its one-shot revision marks; from then on a
    // round trip is exact.
    juce::MemoryBlock fresh;
    plugin.getStateInformation (fresh);
    plugin.setStateInformation (fresh.getData(), (int) fresh.getSize());

    juce::MemoryBlock saved;
    plugin.getStateInformation (saved);
    plugin.setStateInformation (saved.getData(), (int) saved.getSize());

    juce::MemoryBlock savedAgain;
    plugin.getStateInformation (savedAgain);
    // MemoryBlock equality compares size and contents, so a single differing byte fails here.
    EXPECT_EQ (saved, savedAgain);
}

TEST_F (PluginHostFixture, Vst3PassesAudioThroughUnchangedByDefault)
{
    auto& plugin = instance();
    constexpr int blockSize = 512;
    plugin.setPlayConfigDetails (2, 2, 48000.0, blockSize);
    plugin.prepareToPlay (48000.0, blockSize);

    // The fixed seed repeats the same samples on each run, so a reported block, channel and sample
    // can be reproduced.
    juce::Random random (1234);
    juce::AudioBuffer<float> buffer (2, blockSize);
    juce::AudioBuffer<float> input (2, blockSize);
    juce::MidiBuffer midi;

    for (int block = 0; block < 8; ++block)
    {
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                input.setSample (channel, i, random.nextFloat() * 2.0f - 1.0f);

        // processBlock writes its output over the buffer it is given, so the input is kept apart
        // for the comparison.
        buffer.makeCopyOf (input);
        plugin.processBlock (buffer, midi);

        // Comparing equal indices also demands zero delay. ASSERT stops at the first mismatch
        // instead of reporting up to 8 * 2 * 512 = 8192 of them.
        for (int channel = 0; channel < 2; ++channel)
            for (int i = 0; i < blockSize; ++i)
                ASSERT_FLOAT_EQ (buffer.getSample (channel, i), input.getSample (channel, i))
                    << "block " << block << " channel " << channel << " sample " << i;
    }

    plugin.releaseResources();
}
} // namespace vst3_host_test
