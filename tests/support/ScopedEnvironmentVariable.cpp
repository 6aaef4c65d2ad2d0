/*
 * Saves a variable on construction and puts it back on destruction, telling an unset variable from
 * one set to an empty value.
 */
#include "support/ScopedEnvironmentVariable.h"

#include <cstdlib>

namespace mendora::test
{
ScopedEnvironmentVariable::ScopedEnvironmentVariable (const char* variable, const juce::String& value)
    : name (variable), wasSet (std::getenv (variable) != nullptr)
{
    // Copied before setenv, which may overwrite the text getenv points at.
    if (wasSet)
        previous = std::getenv (variable);
    ::setenv (variable, value.toRawUTF8(), 1);
}

ScopedEnvironmentVariable::~ScopedEnvironmentVariable()
{
    if (wasSet)
        ::setenv (name.toRawUTF8(), previous.toRawUTF8(), 1);
    else
        ::unsetenv (name.toRawUTF8());
}
} // namespace mendora::test
