#pragma once

#include <juce_core/juce_core.h>

namespace mendora::test
{
/** Address of a function in a shared object this process has loaded, found through the
    object's full symbol table, so that functions the object keeps hidden are found too.
    Null when the object is not loaded or has no such symbol (e.g. a stripped binary). */
void* findLoadedFunction (const juce::File& sharedObject, const char* mangledName);
} // namespace mendora::test
