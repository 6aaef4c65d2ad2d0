#pragma once

#include "support/UiTestHarness.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace looks_test
{
/** Sets a shared palette value for the length of a test and puts the old one back. */
template <typename Value>
class ScopedValue
{
public:
    ScopedValue (Value& variable, Value value) : target (variable), saved (variable) { target = value; }
    ~ScopedValue() { target = saved; }

private:
    Value& target;
    Value saved;
};

/** Colour of a linear gradient from (0, 0) to (w, h) at the point, as the renderer blends it. */
inline juce::Colour diagonalGradientAt (const juce::ColourGradient& gradient, float w, float h, juce::Point<float> p)
{
    const auto lengthSquared = w * w + h * h;
    const auto t = lengthSquared > 0.0f ? (p.x * w + p.y * h) / lengthSquared : 0.0f;
    return gradient.getColourAtPosition (juce::jlimit (0.0, 1.0, (double) t));
}

inline juce::Colour over (juce::Colour below, juce::Colour above) { return below.overlaidWith (above); }
} // namespace looks_test
