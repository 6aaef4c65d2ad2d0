#pragma once

#include <juce_core/juce_core.h>

/** How the meters, their sliders and the loudness readouts write numbers. */
namespace MeterTextFormat
{
/** Exactly one decimal, no sign for positive values and none for a value that rounds to zero
    ("-12.5", "0.0", "3.0"). */
inline juce::String oneDecimal (double value)
{
    auto text = juce::String (value, 1);
    return text == "-0.0" ? juce::String ("0.0") : text;
}
} // namespace MeterTextFormat
