/*
 * Compares the parameters that a newly built processor offers to the host with a table of expected
 * values. One test walks the list and the table side by side, in the same order, and hands each
 * pair to expectMatches; others check the split between the two parameter trees, unique
 * identifiers, totals, range mapping and display texts. Every test builds its own processor, so
 * the values it sees are those left by the constructor. A deliberate change to a parameter has to
 * be made in the table as well, and often in the totals or sample values written into the tests.
 */
#include <gtest/gtest.h>

#include "ParameterSchemaTable.h"
#include "processor/ZaroLimiterProcessor.h"

#include <set>

namespace parameter_schema_test
{
using mendora::test::ExpectedParameter;
using mendora::test::expectedParameters;
using mendora::test::Kind;

// Index of the first parameter of the correction tree and, at the same time, the size of the main
// tree: 269 in all less the last 8.
constexpr int mainParameterCount = 261;

Kind kindOf (juce::AudioProcessorParameter& parameter)
{
    if (dynamic_cast<juce::AudioParameterFloat*> (&parameter) != nullptr)
        return Kind::Float;
    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        return Kind::Bool;
    if (dynamic_cast<juce::AudioParameterChoice*> (&parameter) != nullptr)
        return Kind::Choice;
    if (dynamic_cast<juce::AudioParameterInt*> (&parameter) != nullptr)
        return Kind::Int;
    // The failure is recorded without leaving the function, and Float is returned just to give the
    // caller a value. An unknown class therefore also shows up as a mismatch or in the float
    // total.
    ADD_FAILURE() << "unexpected parameter class";
    return Kind::Float;
}

void expectMatches (juce::AudioProcessorParameter& parameter, const ExpectedParameter& expected)
{
    // Adds the index and identifier to each failure reported below; without it, a message from the
    // loop over 269 parameters would not tell which one is meant.
    SCOPED_TRACE (juce::String (expected.index) + " " + expected.identifier);

    auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (&parameter);
    // A failed assertion leaves only this function, so the loop in the caller goes on with the
    // next parameter.
    ASSERT_NE (ranged, nullptr);

    EXPECT_EQ (ranged->paramID, juce::String (expected.identifier));
    EXPECT_EQ (ranged->getVersionHint(), expected.versionHint);
    // The argument is a maximum length, chosen large so that the name is not cut off before the
    // comparison.
    EXPECT_EQ (ranged->getName (1024), juce::String (expected.name));
    EXPECT_EQ (kindOf (*ranged), expected.kind);

    const auto& range = ranged->getNormalisableRange();
    EXPECT_FLOAT_EQ (range.start, expected.minimum);
    EXPECT_FLOAT_EQ (range.end, expected.maximum);
    EXPECT_FLOAT_EQ (range.skew, expected.skew);
    // The step is compared for float parameters alone; for the other kinds the table's interval
    // has no effect on the result.
    if (expected.kind == Kind::Float)
    {
        EXPECT_FLOAT_EQ (range.interval, expected.interval);
    }

    // Compared in the normalised domain: reading a float back through its range snaps it to the
    // interval grid counted from the range start (0.02 on 0.001..5 reads 0.021).
    EXPECT_NEAR (ranged->getDefaultValue(), ranged->convertTo0to1 (expected.defaultValue), 1.0e-6f);
    // The current value is checked besides the default, so a constructor that moves a parameter
    // away from its default is noticed.
    EXPECT_NEAR (ranged->getValue(), ranged->convertTo0to1 (expected.defaultValue), 1.0e-6f);
    if (auto* floatParameter = dynamic_cast<juce::AudioParameterFloat*> (ranged))
    {
        EXPECT_FLOAT_EQ (floatParameter->get(), expected.defaultValue);
    }

    EXPECT_EQ (ranged->isAutomatable(), expected.automatable);
    EXPECT_EQ (ranged->isMetaParameter(), expected.meta);
    EXPECT_EQ (ranged->getLabel(), juce::String());
    EXPECT_EQ (ranged->getCategory(), juce::AudioProcessorParameter::genericParameter);
    EXPECT_FALSE (ranged->isOrientationInverted());

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (ranged))
    {
        juce::StringArray expectedChoices;
        for (auto* text : expected.choices)
            expectedChoices.add (text);
        // The comparison covers order and letter case. The order matters because a choice is
        // stored by its position: swapping two entries would give an existing value another
        // meaning.
        EXPECT_EQ (choice->choices, expectedChoices);
    }
}

TEST (ParameterSchema, EveryParameterMatchesTheTableInHostOrder)
{
    ZAROLimiterAudioProcessor processor;
    const auto& parameters = processor.getParameters();
    const auto& table = expectedParameters();

    // The main tree's 261, then the correction tree's eight.
    ASSERT_EQ (table.size(), (size_t) 269);
    ASSERT_EQ ((size_t) parameters.size(), table.size());

    for (int i = 0; i < parameters.size(); ++i)
    {
        // Guards the table itself: a row inserted or moved without renumbering stops the test
        // here, before it can cause a long run of misleading mismatches.
        ASSERT_EQ (table[(size_t) i].index, i);
        EXPECT_EQ (parameters[i]->getParameterIndex(), i);
        expectMatches (*parameters[i], table[(size_t) i]);
    }
}

TEST (ParameterSchema, MainTreeHoldsTheFirst261InItsOwnState)
{
    ZAROLimiterAudioProcessor processor;
    auto& tree = processor.getValueTreeState();
    const auto& table = expectedParameters();

    EXPECT_EQ (tree.state.getType().toString(), "Parameters");
    EXPECT_EQ (tree.undoManager, nullptr);

    // The comparison is between pointers, so the tree must return the very object that the host
    // sees at this position, not merely one with the same identifier.
    for (int i = 0; i < mainParameterCount; ++i)
        EXPECT_EQ (tree.getParameter (table[(size_t) i].identifier), processor.getParameters()[i]) << table[(size_t) i].identifier;

    // The eight that follow belong to the correction tree, never to the main one.
    for (int i = mainParameterCount; i < processor.getParameters().size(); ++i)
    {
        EXPECT_EQ (tree.getParameter (table[(size_t) i].identifier), nullptr) << table[(size_t) i].identifier;
        EXPECT_EQ (processor.getPostDSPEQTree().getParameter (table[(size_t) i].identifier), processor.getParameters()[i]);
    }

    // These two spot checks fix the first and the last entry of the main tree with literal texts,
    // independent of the table, so a table shifted together with the code would still be noticed.
    EXPECT_EQ (processor.getParameters()[0]->getName (100), "Input");
    EXPECT_EQ (dynamic_cast<juce::RangedAudioParameter*> (processor.getParameters()[mainParameterCount - 1])->paramID,
               "enhancedThresholdL2S1");

}

TEST (ParameterSchema, IdentifiersAndNamesAreUniqueAndLookupIsCaseSensitive)
{
    ZAROLimiterAudioProcessor processor;
    auto& tree = processor.getValueTreeState();

    std::set<juce::String> identifiers, names;
    for (auto* parameter : processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        // insert reports false in second when the value is already in the set, and the identifier
        // is then printed with the failure.
        EXPECT_TRUE (identifiers.insert (ranged->paramID).second) << ranged->paramID;
        // Parameters without a name are left out, as several of them would otherwise count as
        // duplicates of one another.
        if (ranged->getName (1024).isNotEmpty())
        {
            EXPECT_TRUE (names.insert (ranged->getName (1024)).second) << ranged->getName (1024);
        }
    }

    // Several of these differ from a real identifier only in letter case or by a trailing space,
    // so a lookup that ignores case or trims its argument would find a parameter here.
    for (auto* wrong : { "Bypass", "INPUT", "Nav4_button", "loudnessmeterenabled", "bypass ", "" })
        EXPECT_EQ (tree.getParameter (wrong), nullptr) << wrong;
}

TEST (ParameterSchema, TotalsByKindAndClass)
{
    ZAROLimiterAudioProcessor processor;
    int floats = 0, bools = 0, choices = 0, ints = 0, notAutomatable = 0, meta = 0;

    for (int i = 0; i < mainParameterCount; ++i)
    {
        auto& parameter = *processor.getParameters()[i];
        switch (kindOf (parameter))
        {
            case Kind::Float:  ++floats; break;
            case Kind::Bool:   ++bools; break;
            case Kind::Choice: ++choices; break;
            case Kind::Int:    ++ints; break;
        }
        // These two counts are taken across all kinds and may overlap, so they do not add up to
        // the total as the four kinds do.
        notAutomatable += parameter.isAutomatable() ? 0 : 1;
        meta += parameter.isMetaParameter() ? 1 : 0;
    }

    // The four kinds sum to 161 + 61 + 29 + 10 = 261. A parameter that changes its class moves two
    // of these numbers at once.
    EXPECT_EQ (floats, 161);
    EXPECT_EQ (bools, 61);
    EXPECT_EQ (choices, 29);
    EXPECT_EQ (ints, 10);
    EXPECT_EQ (notAutomatable, 74);
    EXPECT_EQ (meta, 26);
}

TEST (ParameterSchema, SkewedReleasesPutPointEightAtTheMiddle)
{
    ZAROLimiterAudioProcessor processor;
    auto& tree = processor.getValueTreeState();

    // The two releases use a skewed range, so the middle of the control is not the arithmetic
    // middle of the range. Their step of 0.0001 is fine enough for the snapped result to stay
    // within the tolerance around 0.8.
    for (auto* id : { "outputLimiterRelease", "softSafetyLimiterReleaseMVP2" })
    {
        auto* parameter = tree.getParameter (id);
        ASSERT_NE (parameter, nullptr);
        EXPECT_NEAR (parameter->convertFrom0to1 (0.5f), 0.8f, 1.0e-4f) << id;
        EXPECT_FLOAT_EQ (parameter->getNormalisableRange().interval, 0.0001f) << id;
    }

    // The plain form of a float steps by 0.01.
    auto* inputRelease = tree.getParameter ("inputLimiterRelease");
    EXPECT_FLOAT_EQ (inputRelease->getNormalisableRange().interval, 0.01f);
    // The value 0.251 is not a multiple of 0.01 because snapping counts the steps from the start
    // of the range; a grid counted from zero would give 0.25 or 0.26.
    EXPECT_NEAR (inputRelease->convertFrom0to1 (0.5f), 0.251f, 1.0e-6f);
}

TEST (ParameterSchema, FrameworkTextsForEachKind)
{
    ZAROLimiterAudioProcessor processor;
    auto& tree = processor.getValueTreeState();

    // Takes a value in the parameter's own units and converts it first, because getText expects
    // the normalised 0..1 form. The identifier has to exist in the main tree, since the pointer is
    // used directly.
    auto textAt = [&] (const char* id, float value)
    {
        auto* parameter = tree.getParameter (id);
        return parameter->getText (parameter->convertTo0to1 (value), 1024);
    };

    // The two booleans show that the text belongs to the parameter and not to its kind: bypass
    // reads "out" when set, while tone uses the plain On and Off.
    EXPECT_EQ (textAt ("bypass", 1.0f), "out");
    EXPECT_EQ (textAt ("tone", 1.0f), "On");
    EXPECT_EQ (textAt ("tone", 0.0f), "Off");
    EXPECT_EQ (textAt ("current_language", 6.0f), "6");
    // The value of a choice is its zero-based index, so 25 picks the 26th entry of the list.
    EXPECT_EQ (textAt ("backgroundStyle", 25.0f), "Synth Terrain");
    EXPECT_EQ (textAt ("input", -3.5f), "-3.50");
}
} // namespace parameter_schema_test
