#include <gtest/gtest.h>
#include <juce_audio_processors/juce_audio_processors.h>

#include "support/PluginHostFixture.h"
#include "unit/parameters/ParameterSchemaTable.h"

namespace vst3_parameter_test
{
using mendora::test::expectedParameters;
using mendora::test::Kind;
using mendora::test::PluginHostFixture;

float normalisedDefault (const mendora::test::ExpectedParameter& expected)
{
    // The framework reports a default snapped to the interval grid counted from the range start
    // (0.0001 on 0..5 in steps of 0.01 reads 0).
    const juce::NormalisableRange<float> range (expected.minimum, expected.maximum, expected.interval, expected.skew);
    return range.convertTo0to1 (range.snapToLegalValue (expected.defaultValue));
}

// The host sees the processor's parameters in order, then the wrapper's own bypass.
TEST_F (PluginHostFixture, Vst3ListsEveryParameterInOrderWithItsDefault)
{
    auto& host = instance();
    const auto& parameters = host.getParameters();
    const auto& table = expectedParameters();

    ASSERT_EQ (table.size(), (size_t) 269);
    ASSERT_EQ ((size_t) parameters.size(), table.size() + 1);

    for (size_t i = 0; i < table.size(); ++i)
    {
        const auto& expected = table[i];
        auto& parameter = *parameters[(int) i];
        SCOPED_TRACE (juce::String ((int) i) + " " + expected.identifier);

        EXPECT_EQ (parameter.getName (1024), juce::String (expected.name));
        EXPECT_NEAR (parameter.getDefaultValue(), normalisedDefault (expected), 1.0e-5f);
        EXPECT_NEAR (parameter.getValue(), normalisedDefault (expected), 1.0e-5f);
        EXPECT_EQ (parameter.isAutomatable(), expected.automatable);
        EXPECT_EQ (parameter.getLabel(), juce::String());

        // Integers are not discrete to the framework's VST3 wrapper, so hosts see them as continuous.
        if (expected.kind == Kind::Bool || expected.kind == Kind::Choice)
        {
            EXPECT_EQ (parameter.getNumSteps(), juce::roundToInt (expected.maximum - expected.minimum) + 1);
        }
    }

    EXPECT_EQ (parameters.getLast()->getName (100), "Bypass");
}

TEST_F (PluginHostFixture, Vst3StateKeepsAChangedValueOfEachKind)
{
    auto& host = instance();
    const auto& parameters = host.getParameters();
    const auto& table = expectedParameters();

    auto indexOf = [&] (const char* id)
    {
        for (size_t i = 0; i < table.size(); ++i)
            if (juce::String (table[i].identifier) == id)
                return (int) i;
        ADD_FAILURE() << id;
        return 0;
    };

    const struct
    {
        const char* id;
        float normalised;
    } changes[] {
        { "input", 0.25f },            // float: -10
        { "tone", 1.0f },              // bool
        { "backgroundStyle", 3.0f / 26.0f }, // choice
        { "current_language", 4.0f / 6.0f }, // int
        { "loudnessMeterEnabled", 1.0f },
    };

    // A first round trip gives the fresh state its one-shot revision marks.
    juce::MemoryBlock fresh;
    host.getStateInformation (fresh);
    host.setStateInformation (fresh.getData(), (int) fresh.getSize());

    for (const auto& change : changes)
        parameters[indexOf (change.id)]->setValueNotifyingHost (change.normalised);

    juce::MemoryBlock saved;
    host.getStateInformation (saved);

    // Back to defaults, then restore.
    for (const auto& change : changes)
    {
        auto* parameter = parameters[indexOf (change.id)];
        parameter->setValueNotifyingHost (parameter->getDefaultValue());
    }

    host.setStateInformation (saved.getData(), (int) saved.getSize());

    for (const auto& change : changes)
        EXPECT_NEAR (parameters[indexOf (change.id)]->getValue(), change.normalised, 1.0e-5f) << change.id;

    juce::MemoryBlock savedAgain;
    host.getStateInformation (savedAgain);
    EXPECT_EQ (saved, savedAgain);
}
} // namespace vst3_parameter_test
