#pragma once

#include <cstddef>

namespace mendora::test
{
/** Watches the heap traffic of the calling thread while it lives: the largest single
    allocation (so a test can check that parsing untrusted bytes never asks for an outsized
    block) and how many blocks were allocated and released through operator new and delete
    (so a test can check that audio-thread work does neither). */
class AllocationProbe
{
public:
    AllocationProbe();
    ~AllocationProbe();

    std::size_t largestAllocation() const noexcept;
    int allocationCount() const noexcept;
    int releaseCount() const noexcept;
};
} // namespace mendora::test
