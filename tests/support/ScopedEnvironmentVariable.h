#pragma once

#include <juce_core/juce_core.h>

namespace mendora::test
{
/** Sets an environment variable for as long as it lives, then restores the previous value. */
class ScopedEnvironmentVariable
{
public:
    ScopedEnvironmentVariable (const char* name, const juce::String& value);
    ~ScopedEnvironmentVariable();

    ScopedEnvironmentVariable (const ScopedEnvironmentVariable&) = delete;
    ScopedEnvironmentVariable& operator= (const ScopedEnvironmentVariable&) = delete;

private:
    juce::String name, previous;
    bool wasSet;
};
} // namespace mendora::test
