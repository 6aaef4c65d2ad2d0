/*
 * Checks what a host can ask of a freshly constructed processor: one stereo bus each way, no MIDI,
 * a single program and a tail of 20 ms. Nothing prepares the processor for playback first, so the
 * answers must not depend on that.
 */
#include <gtest/gtest.h>

#include "processor/ZaroLimiterProcessor.h"

namespace processor_basics_test
{
TEST (ProcessorBasics, IdentityTowardsHosts)
{
    ZAROLimiterAudioProcessor processor;

    EXPECT_EQ (processor.getName(), "MendoraEQ");
    EXPECT_EQ (processor.getBusCount (true), 1);
    EXPECT_EQ (processor.getBusCount (false), 1);
    EXPECT_EQ (processor.getChannelLayoutOfBus (true, 0), juce::AudioChannelSet::stereo());
    EXPECT_EQ (processor.getChannelLayoutOfBus (false, 0), juce::AudioChannelSet::stereo());
    EXPECT_FALSE (processor.acceptsMidi());
    EXPECT_FALSE (processor.producesMidi());
    EXPECT_EQ (processor.getNumPrograms(), 1);
    EXPECT_DOUBLE_EQ (processor.getTailLengthSeconds(), 0.02);
}
} // namespace processor_basics_test
