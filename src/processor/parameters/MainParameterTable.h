#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** The kinds of host parameter in the main tree. */
enum class MainParameterKind
{
    floatValue,
    boolValue,
    choiceValue,
    intValue
};

/** Which parameter class a main parameter is built from: the framework class of its kind, or one
    of the subclasses that change only how hosts may automate it. */
enum class ParameterClass
{
    plain,
    meta,
    nonAutomatable,
    nonAutomatableMeta
};

/** One row of the main parameter set. Floats with `interval` 0 use the framework's
    minimum/maximum/default form (interval 0.01, linear); the others carry an explicit range. */
struct MainParameterDefinition
{
    juce::String identifier;
    juce::String name;
    MainParameterKind kind = MainParameterKind::floatValue;
    ParameterClass parameterClass = ParameterClass::plain;
    float minimum = 0.0f;
    float maximum = 1.0f;
    float defaultValue = 0.0f; // a choice's default index, 0 or 1 for a boolean
    float interval = 0.0f;
    float skew = 1.0f;
    juce::StringArray choices;
};

/** The 261 parameters of the tree "Parameters", in host order. */
const std::vector<MainParameterDefinition>& mainParameterDefinitions();
