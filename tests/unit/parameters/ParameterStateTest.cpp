/*
 * Tests the processor's parameter tree from the outside: saving and restoring state, clamping of
 * values that are out of range, and the mark that a finished gesture leaves on the preset. The
 * small helpers work in plain units, such as -7.5 for input, and convert to the normalised 0 to 1
 * range where a parameter needs it. State tests pass a memory block from getStateInformation, or
 * one built by hand, to setStateInformation and then read the tree and the real-time snapshot.
 */
#include <gtest/gtest.h>

#include "processor/ZaroLimiterProcessor.h"

#include <limits>
#include <thread>

namespace parameter_state_test
{
// The raw value in a JUCE parameter tree is the plain one, so results can be compared with units
// and indices without converting. The identifier must exist, since the pointer is used unchecked.
float valueOf (ZAROLimiterAudioProcessor& processor, const char* id)
{
    return processor.getValueTreeState().getRawParameterValue (id)->load();
}

// Goes through setValueNotifyingHost, the normalised entry point, so listeners run as they would
// for a change from the host. The identifier must name a parameter of the main tree.
void setValue (ZAROLimiterAudioProcessor& processor, const char* id, float plainValue)
{
    auto* parameter = processor.getValueTreeState().getParameter (id);
    parameter->setValueNotifyingHost (parameter->convertTo0to1 (plainValue));
}

juce::MemoryBlock stateOf (ZAROLimiterAudioProcessor& processor)
{
    juce::MemoryBlock block;
    processor.getStateInformation (block);
    return block;
}

// The size is cast because setStateInformation takes an int. An empty block is passed on as well,
// with a size of 0.
void restore (ZAROLimiterAudioProcessor& processor, const juce::MemoryBlock& block)
{
    processor.setStateInformation (block.getData(), (int) block.getSize());
}

// One changed value of each kind, plus a parameter that feeds the real-time snapshot.
const struct
{
    // Each value must differ from the parameter's default, or the test would pass without anything
    // being restored.
    const char* id;
    float value;
} changedValues[] {
    { "input", -7.5f },                 // float
    { "outputLimiterRelease", 0.8f },   // float with a skewed range
    { "tone", 1.0f },                   // bool
    { "backgroundStyle", 3.0f },        // choice
    { "current_language", 6.0f },       // int
    { "loudnessMeterEnabled", 1.0f },   // bool read by the audio path
    { "enhancedPoint5Reduction", -0.25f },
};

TEST (ParameterState, ChangedValuesOfEveryKindSurviveSaveAndRestore)
{
    juce::MemoryBlock saved;
    {
        // The source lives only in this scope, so it is gone before the restore and the values can
        // come from the saved block alone.
        ZAROLimiterAudioProcessor source;
        for (const auto& change : changedValues)
            setValue (source, change.id, change.value);
        saved = stateOf (source);
    }

    ZAROLimiterAudioProcessor restored;
    restore (restored, saved);

    // The values pass through the normalised range and the saved form, so they are compared within
    // 0.0001 and not bit for bit.
    for (const auto& change : changedValues)
        EXPECT_NEAR (valueOf (restored, change.id), change.value, 1.0e-4f) << change.id;

    // Parameters that were not changed keep their defaults.
    EXPECT_FLOAT_EQ (valueOf (restored, "drive"), 0.0f);
    // This default is 1, so a restore that simply zeroed whatever was not changed would fail here.
    EXPECT_FLOAT_EQ (valueOf (restored, "nav1_button"), 1.0f);

    // The snapshot follows the restored values without any block or listener round trip.
    EXPECT_TRUE (restored.getParameterUpdateManager().activeSnapshot.loudnessMeterActive.load());
    EXPECT_FALSE (restored.getParameterUpdateManager().activeSnapshot.bypassActive.load());
}

TEST (ParameterState, UnreadableStateChangesNothing)
{
    ZAROLimiterAudioProcessor processor;
    setValue (processor, "input", 3.0f);
    // Restores the processor's own state once before the reference is taken, so that the bytes
    // compared below come from a processor that has already been through a restore.
    restore (processor, [&] { juce::MemoryBlock b; processor.getStateInformation (b); return b; }());
    const auto before = stateOf (processor);

    const juce::String notXml ("definitely not a state");
    juce::MemoryBlock otherRoot;
    // This blob is in the valid binary XML form and can be decoded. It differs only in its root
    // tag, so it tests the check on the tag and not the decoding.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("SomethingElse"), otherRoot);

    for (const auto& blob : { juce::MemoryBlock(), juce::MemoryBlock (notXml.toRawUTF8(), notXml.getNumBytesAsUTF8()), otherRoot })
        restore (processor, blob);
    processor.setStateInformation (nullptr, 0);

    // Compares the whole saved state byte for byte, so a change to any stored parameter is caught
    // and not just one to input.
    EXPECT_EQ (stateOf (processor), before);
    EXPECT_FLOAT_EQ (valueOf (processor, "input"), 3.0f);
}

TEST (ParameterState, StoredValuesOutsideTheRangeAreClampedAndUnknownIdentifiersIgnored)
{
    // Builds the stored form by hand, a Parameters root with one PARAM child per value, because a
    // real save could not hold values outside the range.
    juce::XmlElement root ("Parameters");
    auto addParam = [&] (const char* id, const char* value)
    {
        auto* child = root.createNewChildElement ("PARAM");
        child->setAttribute ("id", id);
        child->setAttribute ("value", value);
    };
    addParam ("input", "55");               // float, maximum 20
    addParam ("drive", "-3");               // float, minimum 0
    addParam ("current_language", "9");     // int 0..6
    addParam ("backgroundStyle", "40");     // choice of 27
    addParam ("Bypass", "1");               // wrong case: not "bypass"
    addParam ("noSuchParameter", "1");
    addParam ("LOUDNESSMETERENABLED", "1");

    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (root, blob);

    ZAROLimiterAudioProcessor processor;
    restore (processor, blob);

    EXPECT_FLOAT_EQ (valueOf (processor, "input"), 20.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "drive"), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "current_language"), 6.0f);
    // With 27 choices the indices run from 0 to 26, so a stored 40 ends at 26.
    EXPECT_FLOAT_EQ (valueOf (processor, "backgroundStyle"), 26.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "bypass"), 0.0f);
    EXPECT_FLOAT_EQ (valueOf (processor, "loudnessMeterEnabled"), 0.0f);
    EXPECT_FALSE (processor.getParameterUpdateManager().activeSnapshot.bypassActive.load());
    // Restoring an unknown identifier must not make a parameter of that name appear in the tree.
    EXPECT_EQ (processor.getValueTreeState().getParameter ("noSuchParameter"), nullptr);
}

TEST (ParameterState, HostValuesOutsideTheNormalisedRangeAreClampedInTheTree)
{
    ZAROLimiterAudioProcessor processor;
    auto& tree = processor.getValueTreeState();

    const struct
    {
        const char* id;
        // Going past an end gives the plain value at that end. For input, 1.7 acts as 1.0 and
        // gives 20, while -0.5 acts as 0.0 and gives -20.
        float above, below; // plain values expected for normalised 1.7 and -0.5
    } cases[] { { "input", 20.0f, -20.0f }, { "tone", 1.0f, 0.0f }, { "backgroundStyle", 26.0f, 0.0f },
                { "current_language", 6.0f, 0.0f }, { "outputLimiterRelease", 0.95f, 0.001f } };

    for (const auto& c : cases)
    {
        auto* parameter = tree.getParameter (c.id);
        parameter->setValueNotifyingHost (1.7f);
        EXPECT_FLOAT_EQ (valueOf (processor, c.id), c.above) << c.id;
        // Looks at the parameter's own normalised value as well as the tree's raw one, since an
        // unclamped 1.7 could remain in one while the other looks right.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getValue()), c.above) << c.id;

        parameter->setValueNotifyingHost (-0.5f);
        EXPECT_FLOAT_EQ (valueOf (processor, c.id), c.below) << c.id;
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getValue()), c.below) << c.id;
    }
}

TEST (ParameterGesture, GestureEndOnTheMessageThreadMarksThePresetModified)
{
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.getValueTreeState().state;
    auto* input = processor.getValueTreeState().getParameter ("input");

    // Follows the order a host uses: begin, change, end. The property is still missing after the
    // first two steps, so the mark must come from the end of the gesture.
    input->beginChangeGesture();
    input->setValueNotifyingHost (0.7f);
    EXPECT_FALSE (state.hasProperty ("currentPresetDirty")) << "a gesture start marks nothing";

    input->endChangeGesture();
    EXPECT_TRUE ((bool) state.getProperty ("currentPresetDirty"));
}

TEST (ParameterGesture, GestureEndOnAnotherThreadDoesNothing)
{
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.getValueTreeState().state;
    auto* bypass = processor.getValueTreeState().getParameter ("bypass");

    // All three steps run on a thread that is not the message thread. The preset mark is left out
    // there, yet the value still reaches the snapshot, so only the effect of the gesture depends
    // on the thread.
    std::thread host ([&] {
        bypass->beginChangeGesture();
        bypass->setValueNotifyingHost (1.0f);
        bypass->endChangeGesture();
    });
    host.join();

    EXPECT_FALSE (state.hasProperty ("currentPresetDirty"));
    EXPECT_TRUE (processor.getParameterUpdateManager().activeSnapshot.bypassActive.load());
}

TEST (ParameterGesture, GestureEndOnAnyParameterOfTheProcessorMarksThePresetModified)
{
    // Includes parameters after the main tree, whose gestures count too.
    ZAROLimiterAudioProcessor processor;
    auto& state = processor.getValueTreeState().state;
    const auto& parameters = processor.getParameters();

    for (auto index : { 0, 5, 260, parameters.size() - 1 })
    {
        // Removes the mark first, as otherwise the one left by the previous index would satisfy
        // the check.
        state.removeProperty ("currentPresetDirty", nullptr);
        parameters[index]->endChangeGesture();
        EXPECT_TRUE ((bool) state.getProperty ("currentPresetDirty")) << index;
    }

    // An index outside the list still counts as an edit.
    for (auto index : { -1, parameters.size(), 100000 })
    {
        state.removeProperty ("currentPresetDirty", nullptr);
        // Calls the listener callback directly, because no parameter object exists for these
        // indices. The second argument, false, means that the gesture is ending.
        processor.parameterGestureChanged (index, false);
        EXPECT_TRUE ((bool) state.getProperty ("currentPresetDirty")) << index;
    }
}
} // namespace parameter_state_test
