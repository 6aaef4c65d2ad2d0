// Any bytes into the JSON reader: it never crashes, never builds deeper than its limit, and
// what it reads, written out by the framework's writer (as every stored file is), reads back.
#include "processor/JsonTextGuard.h"

#include <cstdint>
#include <cstdlib>

namespace
{
int depthOf (const juce::var& value)
{
    int deepest = 0;
    if (auto* array = value.getArray())
        for (const auto& element : *array)
            deepest = juce::jmax (deepest, depthOf (element));
    else if (auto* object = value.getDynamicObject())
        for (const auto& property : object->getProperties())
            deepest = juce::jmax (deepest, depthOf (property.value));
    else
        return 0;
    return deepest + 1;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    const auto text = juce::String::createStringFromData (data, (int) size);
    juce::var value;

    if (JsonTextGuard::parse (text, value) != JsonTextGuard::Outcome::parsed)
    {
        if (! value.isVoid())
            std::abort();
        return 0;
    }

    if (depthOf (value) > JsonTextGuard::maxNestingDepth)
        std::abort();

    if (value.isVoid())
        return 0;

    // The writer rounds doubles (the largest up to infinity, which it writes as null), so the
    // text is held to be stable from its second writing on.
    auto written = juce::JSON::toString (value, true);
    for (int round = 0; round < 2; ++round)
    {
        juce::var again;
        if (JsonTextGuard::parse (written, again) != JsonTextGuard::Outcome::parsed)
            std::abort();
        const auto rewritten = juce::JSON::toString (again, true);
        if (round == 1 && rewritten != written)
            std::abort();
        written = rewritten;
    }

    return 0;
}
