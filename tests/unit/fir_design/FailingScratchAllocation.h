#pragma once

#include "dsp/fir_design/PostDspIr.h"

namespace mendora::test
{
/** While it lives, the FIR design's work area cannot be allocated, as on a host that has run
    out of memory. */
class FailingScratchAllocation
{
public:
    FailingScratchAllocation()
        : previous (ZARO_PostDSPEQ::PostDspIr::detail::scratchAllocator.exchange (&fail)) {}

    ~FailingScratchAllocation() { ZARO_PostDSPEQ::PostDspIr::detail::scratchAllocator.store (previous); }

private:
    static void* fail (std::size_t) noexcept { return nullptr; }

    void* (*previous) (std::size_t) noexcept;
};
} // namespace mendora::test
