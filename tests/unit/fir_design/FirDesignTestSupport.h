#pragma once

#include "dsp/fir_design/GeneratePostdspIr.h"
#include "dsp/fir_design/PostdspIrFft.h"

#include <array>
#include <cstdint>
#include <vector>

namespace mendora::test::fir
{
using Curve = std::array<double, ZARO_PostDSPEQ::PostDspIr::GRID_POINTS>;

/** A zero-filled scratch area of exactly the size the design routine is promised. */
struct Scratch
{
    std::vector<double> area = std::vector<double> (ZARO_PostDSPEQ::PostDspIr::SCRATCH_BYTES / sizeof (double), 0.0);

    FirScratch work() { return FirScratch { area.data(), area.data() + area.size() }; }
};

/** The four outputs of one design call. Entries past N start out as a marker value so that a
    test can see they were left alone. */
struct DesignOutputs
{
    static constexpr double untouched = 12345.0;

    std::vector<double> linearLeft = std::vector<double> (65536, untouched);
    std::vector<double> linearRight = std::vector<double> (65536, untouched);
    std::vector<double> minimumLeft = std::vector<double> (65536, untouched);
    std::vector<double> minimumRight = std::vector<double> (65536, untouched);
    std::int32_t linearLeftLength = -1, linearRightLength = -1;
    std::int32_t minimumLeftLength = -1, minimumRightLength = -1;
};

inline void runDesign (Scratch& scratch, const Curve& left, const Curve& right, double phaseMode,
                       double firSize, double sampleRate, DesignOutputs& out)
{
    generate_postdsp_ir_v1 (scratch.area.data(), left.data(), right.data(), phaseMode, firSize,
                            sampleRate,
                            out.linearLeft.data(), out.linearLeftLength,
                            out.linearRight.data(), out.linearRightLength,
                            out.minimumLeft.data(), out.minimumLeftLength,
                            out.minimumRight.data(), out.minimumRightLength);
}

inline Curve flatCurve (double db)
{
    Curve curve;
    curve.fill (db);
    return curve;
}
} // namespace mendora::test::fir
