/*
 * Turns the table of main parameter definitions into the layout that a JUCE value tree state is
 * built from. Each row passes through two choices: its kind picks the value type and how the
 * numeric fields are read, then its parameter class picks the framework class or a local subclass
 * that reports different host flags. The finished objects are collected in table order and handed
 * over together at the end. Nothing is kept between calls, so the table alone decides which
 * parameters exist.
 */
#include "processor/ZaroLimiterProcessor.h"
#include "processor/parameters/MainParameterTable.h"

juce::AudioProcessorValueTreeState::ParameterLayout ZAROLimiterAudioProcessor::createParameterLayout()
{
    // These classes only change how hosts may automate or group a parameter; value, range and
    // text handling stay the framework's.
    struct MetaAudioParameterFloat : juce::AudioParameterFloat
    {
        using juce::AudioParameterFloat::AudioParameterFloat;
        // Tells the host that changing this parameter may change others too. The inherited
        // constructors let the subclass take the same arguments as its base, which the shared
        // construction code below relies on.
        bool isMetaParameter() const override { return true; }
    };
    struct MetaAudioParameterBool : juce::AudioParameterBool
    {
        using juce::AudioParameterBool::AudioParameterBool;
        bool isMetaParameter() const override { return true; }
    };
    struct MetaAudioParameterChoice : juce::AudioParameterChoice
    {
        using juce::AudioParameterChoice::AudioParameterChoice;
        bool isMetaParameter() const override { return true; }
    };
    struct NonAutomatableParameterFloat : juce::AudioParameterFloat
    {
        using juce::AudioParameterFloat::AudioParameterFloat;
        // The parameter stays in the layout and keeps its value handling; only the answer to the
        // host's automation query changes.
        bool isAutomatable() const override { return false; }
    };
    struct NonAutomatableParameterBool : juce::AudioParameterBool
    {
        using juce::AudioParameterBool::AudioParameterBool;
        bool isAutomatable() const override { return false; }
    };
    struct NonAutomatableParameterChoice : juce::AudioParameterChoice
    {
        using juce::AudioParameterChoice::AudioParameterChoice;
        bool isAutomatable() const override { return false; }
    };
    // Overrides both flags in one class, because a row carries a single class value and can't
    // combine two of the other subclasses.
    struct NonAutomatableMetaParameterFloat : juce::AudioParameterFloat
    {
        using juce::AudioParameterFloat::AudioParameterFloat;
        bool isAutomatable() const override { return false; }
        bool isMetaParameter() const override { return true; }
    };
    struct NonAutomatableMetaParameterBool : juce::AudioParameterBool
    {
        using juce::AudioParameterBool::AudioParameterBool;
        bool isAutomatable() const override { return false; }
        bool isMetaParameter() const override { return true; }
    };
    struct NonAutomatableMetaParameterChoice : juce::AudioParameterChoice
    {
        using juce::AudioParameterChoice::AudioParameterChoice;
        bool isAutomatable() const override { return false; }
        bool isMetaParameter() const override { return true; }
    };

    std::vector<std::unique_ptr<juce::RangedAudioParameter>> parameters;
    const auto& definitions = mainParameterDefinitions();
    // One parameter is appended per row, so this reservation covers the whole loop.
    parameters.reserve (definitions.size());

    // Append order follows row order, so moving a row in the table moves its parameter in the
    // layout as well.
    for (const auto& row : definitions)
    {
        const juce::ParameterID id { row.identifier, 0 };
        std::unique_ptr<juce::RangedAudioParameter> parameter;

        switch (row.kind)
        {
            case MainParameterKind::floatValue:
            {
                // Builds a float of whichever class the pointer's type names. The argument is a
                // null pointer used only for its type and is never dereferenced. The explicit
                // return type lets both returns convert to the common base pointer.
                auto make = [&] (auto* classTag) -> std::unique_ptr<juce::RangedAudioParameter>
                {
                    using Class = std::remove_pointer_t<decltype (classTag)>;
                    // Skew takes effect only in this branch. A row with interval 0.1 and skew 0.5
                    // gets both, while one with interval 0 and skew 0.5 falls through to the
                    // linear form and its skew is ignored.
                    if (row.interval > 0.0f)
                        return std::make_unique<Class> (id, row.name,
                                                        juce::NormalisableRange<float> (row.minimum, row.maximum, row.interval, row.skew),
                                                        row.defaultValue);
                    return std::make_unique<Class> (id, row.name, row.minimum, row.maximum, row.defaultValue);
                };

                switch (row.parameterClass)
                {
                    case ParameterClass::meta:               parameter = make (static_cast<MetaAudioParameterFloat*> (nullptr)); break;
                    case ParameterClass::nonAutomatable:     parameter = make (static_cast<NonAutomatableParameterFloat*> (nullptr)); break;
                    case ParameterClass::nonAutomatableMeta: parameter = make (static_cast<NonAutomatableMetaParameterFloat*> (nullptr)); break;
                    case ParameterClass::plain:              parameter = make (static_cast<juce::AudioParameterFloat*> (nullptr)); break;
                }
                break;
            }

            case MainParameterKind::boolValue:
            {
                // The table stores booleans as floats, so 1.0 becomes true and 0.0 false; exactly
                // 0.5 counts as false.
                const bool defaultValue = row.defaultValue > 0.5f;
                switch (row.parameterClass)
                {
                    case ParameterClass::meta:               parameter = std::make_unique<MetaAudioParameterBool> (id, row.name, defaultValue); break;
                    case ParameterClass::nonAutomatable:     parameter = std::make_unique<NonAutomatableParameterBool> (id, row.name, defaultValue); break;
                    case ParameterClass::nonAutomatableMeta: parameter = std::make_unique<NonAutomatableMetaParameterBool> (id, row.name, defaultValue); break;
                    case ParameterClass::plain:              parameter = std::make_unique<juce::AudioParameterBool> (id, row.name, defaultValue); break;
                }
                break;
            }

            case MainParameterKind::choiceValue:
            {
                // The default is a zero-based position in the row's choices, held as a float: 2.0
                // selects the third entry. Minimum, maximum and interval aren't read for this
                // kind.
                const auto defaultIndex = juce::roundToInt (row.defaultValue);
                switch (row.parameterClass)
                {
                    case ParameterClass::meta:               parameter = std::make_unique<MetaAudioParameterChoice> (id, row.name, row.choices, defaultIndex); break;
                    case ParameterClass::nonAutomatable:     parameter = std::make_unique<NonAutomatableParameterChoice> (id, row.name, row.choices, defaultIndex); break;
                    case ParameterClass::nonAutomatableMeta: parameter = std::make_unique<NonAutomatableMetaParameterChoice> (id, row.name, row.choices, defaultIndex); break;
                    case ParameterClass::plain:              parameter = std::make_unique<juce::AudioParameterChoice> (id, row.name, row.choices, defaultIndex); break;
                }
                break;
            }

            // Integer rows don't consult the parameter class, so they come out as the plain
            // framework type whatever the row says. Limits and default are rounded to whole
            // numbers, and interval and skew play no part.
            case MainParameterKind::intValue:
                parameter = std::make_unique<juce::AudioParameterInt> (id, row.name, juce::roundToInt (row.minimum),
                                                                       juce::roundToInt (row.maximum), juce::roundToInt (row.defaultValue));
                break;
        }

        // The switches have no default case, so a new kind or class needs its own case to leave a
        // non-null pointer here. This check acts in debug builds only.
        jassert (parameter != nullptr);
        parameters.push_back (std::move (parameter));
    }

    // The layout's range constructor moves the pointers out of the vector, so ownership passes to
    // the layout and the local vector is left with empty pointers.
    return { parameters.begin(), parameters.end() };
}
