#pragma once

#include <juce_graphics/juce_graphics.h>

#include <string>

namespace mendora::test
{
/** "aarrggbb", the form the palette fixtures are written in. */
inline std::string argbHex (juce::Colour c)
{
    return juce::String::toHexString ((juce::int64) c.getARGB()).paddedLeft ('0', 8).toStdString();
}
} // namespace mendora::test
