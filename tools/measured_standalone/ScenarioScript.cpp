/*
 * Turns a scenario's text into checked steps, without touching any window. Each line that is
 * neither blank nor a comment is split into words, its first word is looked up in a fixed table,
 * the word count is checked against that entry, and the arguments are then converted and
 * range-checked into a Step. The first failure ends the parse with an error naming the line, so a
 * caller has to look at the error before using the steps.
 */
#include "measured_standalone/ScenarioScript.h"

#include "ui/backgrounds/BackgroundStyles.h"

#include <algorithm>
#include <iterator>

namespace ScenarioScript
{
namespace
{
struct Verb
{
    const char* word;
    Action action;
    int arguments;  // -1: the rest of the line, at least one word
};

// A new step needs an entry here and a case in readArguments. The words match exactly, including
// case.
constexpr Verb verbs[] = {
    { "size", Action::size, 2 },          { "audio", Action::audio, 1 },     { "input", Action::input, 1 },
    { "page", Action::page, 1 },          { "clear-graphs", Action::clearGraphs, 0 },
    { "graph", Action::graph, 1 },        { "window", Action::window, 1 },   { "background", Action::background, -1 },
    { "presets", Action::presets, 0 },    { "minimise", Action::minimise, 0 },
    { "wait", Action::wait, 1 },          { "ready", Action::ready, 0 },
};

// Digits only, so a sign or decimal point is refused. The limit of six characters keeps the
// conversion within an int and still admits 600000, the longest wait. The value is written before
// the range check, so it can change even when the result is false.
bool readWholeNumber (const juce::String& word, int low, int high, int& value)
{
    if (word.isEmpty() || ! word.containsOnly ("0123456789") || word.length() > 6)
        return false;
    value = word.getIntValue();
    return value >= low && value <= high;
}

// Ignores case, and the first matching style wins; -1 means no match.
int styleIndexFromName (const juce::String& name)
{
    for (int i = 0; i < BackgroundStyles::numStyles; ++i)
        if (BackgroundStyles::getDisplayName (i).equalsIgnoreCase (name))
            return i;
    return -1;
}

/** Fills the step from its words; the reason when they do not fit. */
juce::String readArguments (Step& step, const juce::StringArray& words, const juce::String& rest)
{
    switch (step.action)
    {
        case Action::size:
            if (! readWholeNumber (words[1], 100, 8000, step.first) || ! readWholeNumber (words[2], 100, 8000, step.second))
                return "a size is two whole numbers of pixels, 100 to 8000";
            return {};
        case Action::audio:
            step.text = words[1];
            return {};
        case Action::input:
            if (words[1] != "on" && words[1] != "off")
                return "the input is \"on\" or \"off\"";
            step.on = words[1] == "on";
            return {};
        case Action::page:
            if (words[1] != "eq" && words[1] != "graphs")
                return "the page is \"eq\" or \"graphs\"";
            step.on = words[1] == "graphs";
            return {};
        case Action::graph:
        case Action::window:
            if (! kindFromName (words[1], step.kind))
                return "\"" + words[1] + "\" is not an analyser";
            return {};
        case Action::background:
            // The whole rest of the line is the name, so a style name may contain spaces.
            step.first = styleIndexFromName (rest);
            if (step.first < 0)
                return "\"" + rest + "\" is not a background style";
            step.text = rest;
            return {};
        case Action::wait:
            if (! readWholeNumber (words[1], 0, 600000, step.first))
                return "a wait is a whole number of milliseconds, up to 600000";
            return {};
        case Action::clearGraphs:
        case Action::presets:
        case Action::minimise:
        case Action::ready:
            break;
    }
    return {};
}
} // namespace

// Only hostable kinds are searched, with case respected; on false, kind keeps its earlier value.
bool kindFromName (const juce::String& name, GraphKind& kind)
{
    for (int i = 0; i < GraphKinds::hostableCount; ++i)
        if (name == GraphKinds::layoutName (GraphKinds::fromIndex (i)))
        {
            kind = GraphKinds::fromIndex (i);
            return true;
        }
    return false;
}

Parsed parse (const juce::String& text)
{
    Parsed parsed;
    const auto lines = juce::StringArray::fromLines (text);

    for (int i = 0; i < lines.size(); ++i)
    {
        const auto line = lines[i].trim();
        if (line.isEmpty() || line.startsWithChar ('#'))
            continue;

        const auto words = juce::StringArray::fromTokens (line, " \t", {});
        // The line is already trimmed, so it begins with the verb and this leaves just what
        // follows it.
        const auto rest = line.fromFirstOccurrenceOf (words[0], false, false).trim();
        const auto where = "line " + juce::String (i + 1) + ": ";

        const auto* verb = std::find_if (std::begin (verbs), std::end (verbs), [&] (const Verb& v) { return words[0] == v.word; });
        if (verb == std::end (verbs))
        {
            parsed.error = where + "\"" + words[0] + "\" is not a step";
            return parsed;
        }

        const int given = words.size() - 1;
        // Checking the count first lets readArguments index words[1] and words[2] directly.
        if ((verb->arguments >= 0 && given != verb->arguments) || (verb->arguments < 0 && given == 0))
        {
            parsed.error = where + "\"" + words[0] + "\" takes "
                           + (verb->arguments < 0 ? juce::String ("a name") : juce::String (verb->arguments) + " word(s)");
            return parsed;
        }

        Step step;
        step.action = verb->action;
        step.line = i + 1;
        if (const auto reason = readArguments (step, words, rest); reason.isNotEmpty())
        {
            // Steps from earlier lines stay in the result beside the error.
            parsed.error = where + reason;
            return parsed;
        }
        parsed.steps.push_back (step);
    }
    return parsed;
}
} // namespace ScenarioScript
