#pragma once

#include <juce_core/juce_core.h>

/** The 24 x 24 white icons of the editor bars. */
namespace BarIcons
{
extern const char* const bypass;      // circle crossed by a diagonal bar
extern const char* const gear;        // audio settings
extern const char* const globe;       // language menu
extern const char* const moon;        // blackout switch
extern const char* const person;      // account entry
extern const char* const palette;     // colour entry
extern const char* const question;    // manual entry
} // namespace BarIcons
