/*
 * Holds the registered link in an atomic pointer without owning it, so get() and set() need no
 * lock.
 */
#include "ui/foundation/StandaloneHostLink.h"

#include <atomic>

namespace
{
std::atomic<StandaloneHostLink*> registeredStandaloneHostLink { nullptr };
} // namespace

StandaloneHostLink* StandaloneHostLink::get() noexcept { return registeredStandaloneHostLink.load(); }

void StandaloneHostLink::set (StandaloneHostLink* link) noexcept { registeredStandaloneHostLink.store (link); }
