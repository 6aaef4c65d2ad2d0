#pragma once

#include <cstddef>

namespace mendora::test
{
/** Records the largest single heap allocation made by the calling thread while it lives, so
    a test can check that parsing untrusted bytes never asks for an outsized block. */
class AllocationProbe
{
public:
    AllocationProbe();
    ~AllocationProbe();

    std::size_t largestAllocation() const noexcept;
};
} // namespace mendora::test
