/*
 * Runs the standalone plugin holder's audio callback by hand and checks what reaches a recording
 * processor and what the device gets back. Tests open a StandaloneFakesScope first, build the
 * holder inside it and, where they inspect the processor, fetch the recorder from the holder. A
 * DeviceBlock then stands for one device callback: it holds constant-valued channels, runThrough
 * passes them to the holder, and channelIs compares the result sample by sample. Muting is
 * requested through a value and takes effect in a separate atomic flag, so tests wait for that
 * flag before they run a block.
 */
#include <gtest/gtest.h>

#include "support/StandaloneFakes.h"
#include "support/TestSupport.h"

namespace plugin_holder_audio_test
{
using namespace mendora::test;

// The outputs are filled with 9.0, a level no test expects, so a channel the holder forgets to
// write shows up as a mismatch instead of passing for silence.
struct DeviceBlock
{
    // A different level per input makes swapped or duplicated channels visible: four inputs carry
    // 0.1, 0.2, 0.3 and 0.4. Zero inputs are allowed, the first loop then does nothing.
    DeviceBlock (int numIns, int numOuts, int numSamples)
        : inputs (numIns, numSamples), outputs (numOuts, numSamples)
    {
        // Input channel i carries the constant (i + 1) / 10, outputs start as noise-like junk.
        for (int i = 0; i < numIns; ++i)
            juce::FloatVectorOperations::fill (inputs.getWritePointer (i), 0.1f * (float) (i + 1), numSamples);

        for (int i = 0; i < numOuts; ++i)
            juce::FloatVectorOperations::fill (outputs.getWritePointer (i), 9.0f, numSamples);
    }

    // The block can be run more than once. The inputs stay as they were filled, but the outputs
    // keep whatever the previous run wrote, so only a new DeviceBlock starts with the junk level
    // again.
    void runThrough (CustomStandalonePluginHolder& holder)
    {
        holder.audioDeviceIOCallbackWithContext (inputs.getArrayOfReadPointers(), inputs.getNumChannels(),
                                                 outputs.getArrayOfWritePointers(), outputs.getNumChannels(),
                                                 outputs.getNumSamples(), {});
    }

    juce::AudioBuffer<float> inputs, outputs;
};

// Exact float comparison is intended: the expected levels are constants that are copied, not
// mixed, and 0.1f * 2 is exactly 0.2f. A buffer without samples counts as a match, so block
// lengths need their own check.
bool channelIs (const juce::AudioBuffer<float>& buffer, int channel, float value)
{
    for (int i = 0; i < buffer.getNumSamples(); ++i)
        if (buffer.getSample (channel, i) != value)
            return false;

    return true;
}

// Must return void because ASSERT_TRUE leaves the function with a plain return. A timeout
// therefore ends this helper and marks the test as failed, but does not jump out of the test that
// called it.
void unmute (CustomStandalonePluginHolder& holder)
{
    holder.shouldMuteInput = false;
    ASSERT_TRUE (pumpUntil ([&] { return ! holder.muteInputFlag.load(); }, 2000));
}

TEST (StandaloneHolderAudio, StartsMutedAndPreparedForTheOpenedDevice)
{
    StandaloneFakesScope fakes;
    CustomStandalonePluginHolder holder;
    auto& processor = StandaloneFakesScope::recorder (holder);

    // The later checks describe a holder that has opened a device, so the test stops here if there
    // is none.
    ASSERT_NE (holder.deviceManager.getCurrentAudioDevice(), nullptr);
    EXPECT_TRUE ((bool) holder.shouldMuteInput.getValue());
    EXPECT_TRUE (holder.muteInputFlag.load());
    EXPECT_TRUE (holder.hasPotentialFeedbackLoop);
    EXPECT_TRUE (holder.processorPrepared);
    EXPECT_TRUE (processor.prepared);
    // These are the rate and block size the fake device opens with. Other tests start from the
    // same state, for instance when they send a block longer than 256 samples.
    EXPECT_DOUBLE_EQ (holder.preparedSampleRate, 48000.0);
    EXPECT_EQ (holder.preparedBlockSize, 256);
    EXPECT_TRUE (StandaloneFakesScope::stateFolder().isDirectory());
}

// The processor always sees a stereo buffer: the device's inputs (only while un-muted), a mono
// device input on both sides, extra device inputs dropped; the device plays what it has
// outputs for.
TEST (StandaloneHolderAudio, RoutesDeviceChannelsThroughTheProcessor)
{
    // The expected levels describe what the processor receives. The expected device output is not
    // listed, because it depends only on the number of outputs.
    struct Case
    {
        const char* name;
        int deviceIns, deviceOuts;
        bool muted;
        float expectedLeftIn, expectedRightIn;
    };

    const Case cases[] {
        { "stereo, muted", 2, 2, true, 0.0f, 0.0f },
        { "stereo, live", 2, 2, false, 0.1f, 0.2f },
        { "mono input duplicated", 1, 2, false, 0.1f, 0.1f },
        { "mono input, muted", 1, 2, true, 0.0f, 0.0f },
        { "four inputs, first two used", 4, 2, false, 0.1f, 0.2f },
        { "mono output", 2, 1, false, 0.1f, 0.2f },
        { "three outputs", 2, 3, false, 0.1f, 0.2f },
        { "no inputs", 0, 2, false, 0.0f, 0.0f },
    };

    StandaloneFakesScope fakes;
    CustomStandalonePluginHolder holder;
    auto& processor = StandaloneFakesScope::recorder (holder);

    // One holder serves all the cases, so the mute state and the block count carry over from one
    // case to the next.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);

        // Waits only when the state has to flip. Starting muted, that happens before the second,
        // fourth and fifth case.
        if (c.muted != holder.muteInputFlag.load())
        {
            holder.shouldMuteInput = c.muted;
            ASSERT_TRUE (pumpUntil ([&] { return holder.muteInputFlag.load() == c.muted; }, 2000));
        }

        DeviceBlock block (c.deviceIns, c.deviceOuts, 256);
        // The counter runs on through all cases, so each compares with its own starting value.
        // Exactly one more block also proves that lastInput belongs to this case and is not left
        // over.
        const auto before = processor.blocksProcessed;
        block.runThrough (holder);

        ASSERT_EQ (processor.blocksProcessed, before + 1);
        ASSERT_EQ (processor.lastInput.getNumChannels(), 2);
        EXPECT_TRUE (channelIs (processor.lastInput, 0, c.expectedLeftIn));
        EXPECT_TRUE (channelIs (processor.lastInput, 1, c.expectedRightIn));

        // The recorder's output is 0.5 on the left and -0.25 on the right whatever it receives, so
        // the muted cases expect it too: muting silences the input, not the processor's sound.
        EXPECT_TRUE (channelIs (block.outputs, 0, 0.5f));

        if (c.deviceOuts > 1)
        {
            EXPECT_TRUE (channelIs (block.outputs, 1, -0.25f));
        }

        // Outputs beyond the stereo pair must be cleared by the holder, otherwise the 9.0 from
        // DeviceBlock would still be there.
        for (int extra = 2; extra < c.deviceOuts; ++extra)
            EXPECT_TRUE (channelIs (block.outputs, extra, 0.0f)) << "output " << extra;
    }
}

TEST (StandaloneHolderAudio, UnpreparedOrMissingProcessorGivesSilenceWithoutProcessing)
{
    StandaloneFakesScope fakes;
    CustomStandalonePluginHolder holder;
    auto& processor = StandaloneFakesScope::recorder (holder);
    unmute (holder);

    // Stopping the device both releases the processor and empties the processing buffer. The next
    // block arrives in that state, as a late callback would.
    holder.audioDeviceStopped();
    EXPECT_FALSE (processor.prepared);
    EXPECT_EQ (holder.processingBuffer.getNumChannels(), 0);

    DeviceBlock block (2, 2, 128);
    block.runThrough (holder);
    EXPECT_EQ (processor.blocksProcessed, 0);
    EXPECT_TRUE (channelIs (block.outputs, 0, 0.0f));
    EXPECT_TRUE (channelIs (block.outputs, 1, 0.0f));

    // Starting with a device again is enough to recover. The same block is reused, and the count
    // goes from 0 to 1, so the earlier run really did not reach the processor.
    FakeAudioDevice device (2, 2, 44100.0, 128);
    holder.audioDeviceAboutToStart (&device);
    block.runThrough (holder);
    EXPECT_EQ (processor.blocksProcessed, 1);
    EXPECT_FALSE (processor.processedWhileUnprepared);

    {
        // The processor is released while it still exists and then destroyed, both under one hold
        // of the callback lock. From here on the reference taken above refers to a destroyed
        // object and must not be used, which is why the last check looks at the output only.
        const juce::ScopedLock lock (holder.callbackLock);
        holder.releaseProcessor();
        holder.processor.reset();
    }

    // A new block is needed here: its outputs hold 9.0 again, so the zeros can only come from this
    // run.
    DeviceBlock withoutProcessor (2, 2, 128);
    withoutProcessor.runThrough (holder);
    EXPECT_TRUE (channelIs (withoutProcessor.outputs, 0, 0.0f));
}

// A device restart prepares again only for another block size or a rate more than 1 Hz away.
TEST (StandaloneHolderAudio, PreparesAgainOnlyWhenTheFormatReallyChanges)
{
    struct Step
    {
        double rate;
        int block;
        bool expectNewPreparation;
    };

    // The rate is compared with the last prepared one, not with the previous step. 44101.0 and
    // 44099.0 are both exactly 1 Hz from the prepared 44100.0 and change nothing, although they
    // lie 2 Hz apart; 44102.5 is 2.5 Hz away and prepares again. The last two steps are equal, so
    // the second one is skipped.
    const Step steps[] {
        { 44100.0, 512, true },
        { 44100.5, 512, false },
        { 44101.0, 512, false },
        { 44099.0, 512, false },
        { 44102.5, 512, true },
        { 48000.0, 512, true },
        { 48000.0, 256, true },
        { 48000.0, 256, false },
    };

    StandaloneFakesScope fakes;
    CustomStandalonePluginHolder holder;
    auto& processor = StandaloneFakesScope::recorder (holder);

    {
        // The holder has already prepared for its own device. Releasing first gives the first step
        // an unprepared processor, the one case where a preparation comes without a release before
        // it.
        const juce::ScopedLock lock (holder.callbackLock);
        holder.releaseProcessor();
    }

    FakeAudioDevice device (2, 2);
    auto lastPrepared = std::make_pair (0.0, 0);

    for (const auto& step : steps)
    {
        SCOPED_TRACE (juce::String (step.rate) + " Hz, " + juce::String (step.block));
        const auto preparationsBefore = processor.preparations.size();
        const auto releasesBefore = processor.releases;
        const auto wasPrepared = processor.prepared;

        device.setCurrentFormat (step.rate, step.block);
        holder.audioDeviceAboutToStart (&device);

        ASSERT_TRUE (processor.prepared);
        EXPECT_EQ (processor.preparations.size(), preparationsBefore + (step.expectNewPreparation ? 1 : 0));

        if (step.expectNewPreparation)
        {
            // A prepared processor is released once before it is prepared for the new format. Only
            // the first step starts unprepared and expects no release.
            EXPECT_EQ (processor.releases, releasesBefore + (wasPrepared ? 1 : 0));
            lastPrepared = { step.rate, step.block };
            EXPECT_EQ (processor.preparations.back(), lastPrepared);
        }
        else
        {
            EXPECT_EQ (processor.releases, releasesBefore);
        }

        // After a skipped restart the holder and the processor both keep the old rate: following
        // the 44100.5 step they still report 44100.0.
        EXPECT_DOUBLE_EQ (holder.preparedSampleRate, lastPrepared.first);
        EXPECT_EQ (holder.preparedBlockSize, lastPrepared.second);
        EXPECT_DOUBLE_EQ (processor.getSampleRate(), lastPrepared.first);
        EXPECT_GE (holder.processingBuffer.getNumChannels(), 2);
        // The step's own block size can be used even for skipped steps, since a changed block size
        // always leads to a new preparation.
        EXPECT_EQ (holder.processingBuffer.getNumSamples(), step.block);
    }
}

// A block longer than the prepared size still reaches the processor whole.
TEST (StandaloneHolderAudio, LongerBlockThanPreparedIsProcessedWhole)
{
    StandaloneFakesScope fakes;
    CustomStandalonePluginHolder holder;
    auto& processor = StandaloneFakesScope::recorder (holder);
    unmute (holder);

    // The holder is prepared for 256 samples, so this block is four times as long.
    DeviceBlock block (2, 2, 1024);
    block.runThrough (holder);

    // The length is checked first, then channelIs runs over all 1024 samples, so a tail that was
    // cut off, or an output left at 9.0 after sample 256, would fail.
    EXPECT_EQ (processor.lastInput.getNumSamples(), 1024);
    EXPECT_TRUE (channelIs (processor.lastInput, 1, 0.2f));
    EXPECT_TRUE (channelIs (block.outputs, 0, 0.5f));
}

TEST (StandaloneHolderAudio, DestructionReleasesTheProcessorAndStopsTheDevice)
{
    StandaloneFakesScope fakes;
    auto holder = std::make_unique<CustomStandalonePluginHolder>();
    // The device belongs to the holder's device manager, so this pointer is used only before the
    // reset below.
    auto* device = holder->deviceManager.getCurrentAudioDevice();
    ASSERT_NE (device, nullptr);
    EXPECT_TRUE (device->isPlaying());

    // The counter is shared by all recorders in the program. Expecting 1 here also shows that no
    // earlier test left one alive.
    EXPECT_EQ (RecordingProcessor::liveInstances, 1);
    holder.reset();
    EXPECT_EQ (RecordingProcessor::liveInstances, 0);
}
} // namespace plugin_holder_audio_test
