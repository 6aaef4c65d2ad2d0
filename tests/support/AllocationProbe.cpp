#include "support/AllocationProbe.h"

#include <cstdlib>
#include <new>

// The unit-test program's global operator new, which counts on a thread that has an active
// probe and otherwise behaves as the standard one.
namespace
{
thread_local int activeProbes = 0;
thread_local std::size_t largest = 0;

void* allocate (std::size_t size)
{
    if (activeProbes > 0 && size > largest)
        largest = size;

    if (auto* p = std::malloc (size == 0 ? 1 : size))
        return p;

    throw std::bad_alloc();
}
} // namespace

void* operator new (std::size_t size) { return allocate (size); }
void* operator new[] (std::size_t size) { return allocate (size); }
void operator delete (void* p) noexcept { std::free (p); }
void operator delete[] (void* p) noexcept { std::free (p); }
void operator delete (void* p, std::size_t) noexcept { std::free (p); }
void operator delete[] (void* p, std::size_t) noexcept { std::free (p); }

namespace mendora::test
{
AllocationProbe::AllocationProbe()
{
    if (activeProbes++ == 0)
        largest = 0;
}

AllocationProbe::~AllocationProbe() { --activeProbes; }

std::size_t AllocationProbe::largestAllocation() const noexcept { return largest; }
} // namespace mendora::test
