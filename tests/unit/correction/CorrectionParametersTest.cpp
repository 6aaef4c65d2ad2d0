/*
 * Follows the eight correction parameters from the processor's parameter list through the manager
 * that limits and stores their values to the engine's flags. parameterTable is the common
 * reference for identifiers, order and defaults. Two tests build a whole processor and read what a
 * parameter leads to in the engine; the limit test hands raw values straight to a manager, so they
 * can lie outside the parameter ranges.
 */
#include <gtest/gtest.h>

#include "dsp/correction/PostDSPEQMetaParameters.h"
#include "dsp/correction/PostDSPEQParameterManager.h"
#include "dsp/correction/PostDSPEQValueTreeState.h"
#include "processor/ZaroLimiterProcessor.h"

namespace correction_parameters_test
{
struct ParameterRow
{
    const char* id;
    const char* name;
    bool meta;
    // In plain units, that is dB, percent or the index of a choice, not the normalised 0 to 1.
    float defaultPlain;
    int choices; // 0 for float parameters, 2 for switches
};

// The order is part of what is checked: the tests compare by index with the processor's list and
// with the identifier list.
const ParameterRow parameterTable[] = {
    { "postdsp_enabled", "Post-DSP EQ Enabled", true, 1.0f, 2 },
    { "postdsp_gain_db", "Post-DSP EQ Gain", false, 0.0f, 0 },
    { "postdsp_wet_dry", "Post-DSP EQ Wet/Dry", false, 100.0f, 0 },
    { "postdsp_fir_size", "Post-DSP EQ FIR Size", true, 2.0f, 5 },
    { "postdsp_use_sos_filters", "Post-DSP EQ Use SOS Filters", true, 0.0f, 2 },
    { "postdsp_fir_linear_phase", "Post-DSP EQ FIR Linear Phase", true, 0.0f, 2 },
    { "postdsp_sos_oversample", "Post-DSP EQ SOS Oversample", true, 1.0f, 3 },
    { "postdsp_sos_freq_spacing", "Post-DSP EQ SOS Frequency Spacing", true, 0.0f, 2 },
};

TEST (CorrectionParameters, ProcessorExposesTheEightParametersLastInTableOrder)
{
    ZAROLimiterAudioProcessor processor;
    const auto& all = processor.getParameters();
    // This check has to stop the test, because with fewer than eight parameters the start index
    // below would be negative.
    ASSERT_GE (all.size(), 8);

    const auto first = all.size() - 8;

    for (int i = 0; i < 8; ++i)
    {
        const auto& row = parameterTable[i];
        SCOPED_TRACE (row.id);
        // The list holds the general parameter type; the identifier and the conversion to plain
        // units need the ranged one.
        auto* parameter = dynamic_cast<juce::RangedAudioParameter*> (all[first + i]);
        ASSERT_NE (parameter, nullptr);
        EXPECT_EQ (parameter->getParameterID(), row.id);
        EXPECT_EQ (parameter->getName (100), row.name);
        EXPECT_EQ (parameter->isMetaParameter(), row.meta);
        EXPECT_TRUE (parameter->isAutomatable());
        EXPECT_EQ (parameter->getVersionHint(), 1);
        // Both getters return normalised values, so they are converted before the comparison. The
        // second check shows that a new processor starts at the defaults.
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getDefaultValue()), row.defaultPlain);
        EXPECT_FLOAT_EQ (parameter->convertFrom0to1 (parameter->getValue()), row.defaultPlain);

        // This applies to the FIR size with 5 choices and the oversample setting with 3. The float
        // rows hold 0 and must stay out, since their cast to a choice parameter would give null.
        if (row.choices > 2)
        {
            EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (parameter)->choices.size(), row.choices);
        }
    }

    auto& tree = processor.getPostDSPEQTree();
    EXPECT_EQ (tree.state.getType().toString(), "PostDSPEQ_VTS");
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (tree.getParameter ("postdsp_enabled"))->choices,
               juce::StringArray ({ "Off", "On" }));
    EXPECT_EQ (dynamic_cast<juce::AudioParameterChoice*> (tree.getParameter ("postdsp_sos_oversample"))->choices,
               juce::StringArray ({ "OFF", "176/192", "352/384" }));
    auto& gain = *dynamic_cast<juce::AudioParameterFloat*> (tree.getParameter ("postdsp_gain_db"));
    EXPECT_EQ (gain.range.start, -12.0f);
    EXPECT_EQ (gain.range.end, 12.0f);
    EXPECT_FLOAT_EQ (gain.range.interval, 0.1f);
    auto& wet = *dynamic_cast<juce::AudioParameterFloat*> (tree.getParameter ("postdsp_wet_dry"));
    EXPECT_EQ (wet.range.start, 0.0f);
    EXPECT_EQ (wet.range.end, 100.0f);
    EXPECT_FLOAT_EQ (wet.range.interval, 1.0f);

    // No parameter has been touched yet, so these values show that the engine's own copy starts in
    // step with the tree.
    const auto& snapshot = processor.getPostDSPEQProcessor().getParameterSnapshot();
    EXPECT_EQ (snapshot.postdspEnabled.load(), 1);
    EXPECT_EQ (snapshot.postdspGainDb.load(), 0.0f);
    EXPECT_EQ (snapshot.postdspWetDry.load(), 100.0f);
    EXPECT_EQ (snapshot.postdspFirSize.load(), 2);
    EXPECT_EQ (snapshot.postdspUseSosFilters.load(), 0);
    EXPECT_EQ (snapshot.postdspFirLinearPhase.load(), 0);
    EXPECT_EQ (snapshot.postdspSosOversample.load(), 1);
    EXPECT_EQ (snapshot.postdspSosFreqSpacing.load(), 0);
}

TEST (CorrectionParameters, IdentifierListIsStableAndOrdered)
{
    const auto& ids = PostDSPEQValueTreeState::getAllParameterIDs();
    ASSERT_EQ (ids.size(), 8u);
    // This compares addresses, not contents: both calls must return the same list object, so a
    // reference to it can be kept.
    EXPECT_EQ (&ids, &PostDSPEQValueTreeState::getAllParameterIDs());

    for (size_t i = 0; i < ids.size(); ++i)
        EXPECT_EQ (ids[i], parameterTable[i].id);
}

TEST (CorrectionParameters, ManagerLimitsValuesAsTheEngineAccepts)
{
    struct Case
    {
        const char* id;
        float value;
        float expected;
    };

    // Values beyond a range stop at its end, and a choice index loses its fraction: 2.9 becomes 2,
    // and 7 becomes 4, the last of five choices. A switch turns on above 0.5, so 0.5 itself gives
    // 0 and 0.51 gives 1.
    const Case cases[] = {
        { "postdsp_gain_db", 15.0f, 12.0f },       { "postdsp_gain_db", -20.0f, -12.0f },
        { "postdsp_gain_db", 3.5f, 3.5f },         { "postdsp_wet_dry", 150.0f, 100.0f },
        { "postdsp_wet_dry", -5.0f, 0.0f },        { "postdsp_fir_size", 2.9f, 2.0f },
        { "postdsp_fir_size", 7.0f, 4.0f },        { "postdsp_fir_size", -1.0f, 0.0f },
        { "postdsp_sos_oversample", 3.0f, 2.0f },  { "postdsp_sos_oversample", 0.0f, 0.0f },
        { "postdsp_enabled", 0.5f, 0.0f },         { "postdsp_enabled", 0.51f, 1.0f },
        { "postdsp_use_sos_filters", 0.5f, 0.0f }, { "postdsp_fir_linear_phase", 1.0f, 1.0f },
        { "postdsp_sos_freq_spacing", 0.6f, 1.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.id) + " <- " + juce::String (c.value));
        // A new manager for each case keeps a value stored by an earlier case from passing for
        // this one.
        PostDSPEQParameterManager manager;
        manager.updateParameter (c.id, c.value);
        const auto& v = manager.values;
        // The stored values differ in type and are brought to float for one comparison. The last
        // branch takes whatever identifier was not named before it, here the frequency spacing, so
        // another identifier in the table needs its own branch.
        const float stored = juce::String (c.id) == "postdsp_gain_db"          ? v.postdspGainDb.load()
                           : juce::String (c.id) == "postdsp_wet_dry"          ? v.postdspWetDry.load()
                           : juce::String (c.id) == "postdsp_fir_size"         ? (float) v.postdspFirSize.load()
                           : juce::String (c.id) == "postdsp_sos_oversample"   ? (float) v.postdspSosOversample.load()
                           : juce::String (c.id) == "postdsp_enabled"          ? (float) v.postdspEnabled.load()
                           : juce::String (c.id) == "postdsp_use_sos_filters"  ? (float) v.postdspUseSosFilters.load()
                           : juce::String (c.id) == "postdsp_fir_linear_phase" ? (float) v.postdspFirLinearPhase.load()
                                                                               : (float) v.postdspSosFreqSpacing.load();
        EXPECT_EQ (stored, c.expected);
    }

    PostDSPEQParameterManager manager;
    manager.updateParameter ("not_a_parameter", 99.0f);
    // NaN gets its own check because comparisons with it are false, and a limit made of
    // comparisons can let it through.
    manager.updateParameter ("postdsp_gain_db", std::numeric_limits<float>::quiet_NaN());
    EXPECT_TRUE (std::isfinite (manager.values.postdspGainDb.load()));
    EXPECT_EQ (manager.values.postdspWetDry.load(), 100.0f);
}

TEST (CorrectionParameters, OnlyDesignParametersRequestARebuildAndOnlyWithACurve)
{
    ZAROLimiterAudioProcessor processor;
    auto& engine = processor.getPostDSPEQProcessor();
    auto& tree = processor.getPostDSPEQTree();

    // Takes the route of a host change: the plain value is normalised first, so FIR size 4, the
    // last of five choices, is sent as 1.0.
    auto set = [&tree] (const char* id, float plain)
    {
        auto* p = tree.getParameter (id);
        p->setValueNotifyingHost (dynamic_cast<juce::RangedAudioParameter*> (p)->convertTo0to1 (plain));
    };

    // No curve is stored yet, so the new size reaches the manager but there is nothing to rebuild.
    set ("postdsp_fir_size", 4.0f);
    EXPECT_FALSE (engine.rebuildRequested.load());
    EXPECT_EQ (processor.getPostDSPEQParameterManager().values.postdspFirSize.load(), 4);

    ASSERT_TRUE (engine.storeCorrectionBlobInVTS ({ 100.0f, 1000.0f }, { 0.0f, 1.0f }, { 0.0f, 1.0f }, "c"));
    // Lowers the flag after the store, so that what follows depends on the parameter changes
    // alone.
    engine.rebuildRequested = false;

    // A curve is present now, so a flag that stays down is due to these two parameters and not to
    // a missing curve.
    set ("postdsp_gain_db", 3.0f);
    set ("postdsp_wet_dry", 40.0f);
    EXPECT_FALSE (engine.rebuildRequested.load());

    for (auto* id : { "postdsp_fir_size", "postdsp_use_sos_filters", "postdsp_fir_linear_phase",
                      "postdsp_sos_oversample", "postdsp_sos_freq_spacing" })
    {
        SCOPED_TRACE (id);
        engine.rebuildRequested = false;
        auto* p = tree.getParameter (id);
        // Jumps to the far end of the range so that the value really changes. The FIR size stands
        // at 1.0 from above and goes to 0; the oversample default, the middle of three, is 0.5 and
        // goes to 1.
        p->setValueNotifyingHost (p->getValue() > 0.5f ? 0.0f : 1.0f);
        EXPECT_TRUE (engine.rebuildRequested.load());
    }

    // No audio block runs between the change and the check, so the flag has to follow the
    // parameter at once.
    set ("postdsp_enabled", 0.0f);
    EXPECT_FALSE (engine.enabled.load());
    set ("postdsp_enabled", 1.0f);
    EXPECT_TRUE (engine.enabled.load());
}
} // namespace correction_parameters_test
