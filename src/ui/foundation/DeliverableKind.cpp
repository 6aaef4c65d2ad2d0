/*
 * Answers from a process-wide override when one is set, otherwise from how JUCE was loaded.
 */
#include "ui/foundation/DeliverableKind.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>

namespace DeliverableKind
{
namespace
{
// -1: no override; 0: plug-in; 1: standalone application.
std::atomic<int> overrideState { -1 };
} // namespace

bool isStandaloneApplication() noexcept
{
    if (const auto forced = overrideState.load(); forced >= 0)
        return forced == 1;

    return juce::PluginHostType::getPluginLoadedAs() == juce::AudioProcessor::wrapperType_Standalone;
}

ScopedOverride::ScopedOverride (bool standalone) noexcept
    : previous (overrideState.exchange (standalone ? 1 : 0))
{
}

ScopedOverride::~ScopedOverride()
{
    // Restores the value found at construction, so nested overrides must end in reverse order: -1,
    // 1, 0 unwinds to 1, then -1.
    overrideState.store (previous);
}
} // namespace DeliverableKind
