#include "processor/JsonTextGuard.h"

namespace JsonTextGuard
{
bool isSafeToParse (const juce::String& text, int maxDepth)
{
    int depth = 0;
    bool inString = false, escaped = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty(); ++p)
    {
        const auto c = *p;

        if (inString)
        {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
        }
        else if (c == '"')
        {
            inString = true;
        }
        else if (c == '[' || c == '{')
        {
            if (++depth > maxDepth)
                return false;
        }
        else if ((c == ']' || c == '}') && depth > 0)
        {
            --depth;
        }
    }

    return true;
}

Outcome parse (const juce::String& text, juce::var& value, int maxDepth)
{
    value = juce::var();

    if (! isSafeToParse (text, maxDepth))
        return Outcome::refused;

    return juce::JSON::parse (text, value).wasOk() ? Outcome::parsed : Outcome::invalid;
}

Outcome parse (const juce::File& file, juce::var& value, juce::int64 maxBytes)
{
    value = juce::var();

    if (! file.existsAsFile() || file.getSize() > maxBytes)
        return Outcome::refused;

    juce::MemoryBlock bytes;

    if (! file.loadFileAsData (bytes) || (juce::int64) bytes.getSize() > maxBytes)
        return Outcome::refused;

    return parse (juce::String::createStringFromData (bytes.getData(), (int) bytes.getSize()), value);
}
} // namespace JsonTextGuard
