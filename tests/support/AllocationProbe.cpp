/*
 * Replaces the global allocation operators with malloc-based ones that feed per-thread counters,
 * which AllocationProbe switches on and reads. A probe therefore sees only its own thread's
 * traffic and has to be created, read and destroyed on that thread. The counters are shared state
 * rather than members, so nested probes report one tally that starts with the outermost.
 */
#include "support/AllocationProbe.h"

#include <cstdlib>
#include <new>

// Each test program's global operator new and delete, which count on a thread that has an
// active probe and otherwise behave as the standard ones.
namespace
{
// A depth rather than a flag, so the end of an inner probe leaves counting on for the outer one.
thread_local int activeProbes = 0;
thread_local std::size_t largest = 0;
thread_local int allocations = 0;
thread_local int releases = 0;

void* allocate (std::size_t size)
{
    if (activeProbes > 0)
    {
        ++allocations;

        if (size > largest)
            largest = size;
    }

    // operator new must return a non-null pointer even for zero bytes, while malloc (0) may return
    // null, which would look like exhaustion here.
    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}

void* allocateAligned (std::size_t size, std::align_val_t alignment)
{
    if (activeProbes > 0)
    {
        ++allocations;

        if (size > largest)
            largest = size;
    }

    const auto align = (std::size_t) alignment;

    // The size is rounded up to a multiple of the alignment, as aligned_alloc traditionally
    // requires: 100 bytes at 64 become 163 / 64 * 64 = 128. The probe still records the 100
    // requested.
    if (auto* p = std::aligned_alloc (align, (size + align - 1) / align * align))
        return p;

    throw std::bad_alloc();
}

void release (void* p) noexcept
{
    // Deleting null frees nothing and is not counted. std::free accepts blocks from both malloc
    // and aligned_alloc, so one function serves every form of delete.
    if (p != nullptr && activeProbes > 0)
        ++releases;

    std::free (p);
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void* operator new (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }
void* operator new[] (std::size_t size, std::align_val_t a) { return allocateAligned (size, a); }

void* operator new (std::size_t size, const std::nothrow_t&) noexcept
{
    // This form reports failure as null; an exception leaving a noexcept function would terminate
    // the program.
    try { return allocate (size); } catch (...) { return nullptr; }
}

void* operator new[] (std::size_t size, const std::nothrow_t&) noexcept
{
    try { return allocate (size); } catch (...) { return nullptr; }
}

void operator delete (void* p) noexcept { release (p); }
void operator delete[] (void* p) noexcept { release (p); }
void operator delete (void* p, std::size_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t) noexcept { release (p); }
void operator delete (void* p, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete[] (void* p, std::size_t, std::align_val_t) noexcept { release (p); }
void operator delete (void* p, const std::nothrow_t&) noexcept { release (p); }
void operator delete[] (void* p, const std::nothrow_t&) noexcept { release (p); }

namespace mendora::test
{
AllocationProbe::AllocationProbe()
{
    // Only the outermost probe clears the counters, so an inner one cannot erase what the outer
    // has gathered.
    if (activeProbes++ == 0)
        largest = 0, allocations = 0, releases = 0;
}

AllocationProbe::~AllocationProbe() { --activeProbes; }

std::size_t AllocationProbe::largestAllocation() const noexcept { return largest; }
int AllocationProbe::allocationCount() const noexcept { return allocations; }
int AllocationProbe::releaseCount() const noexcept { return releases; }
} // namespace mendora::test
