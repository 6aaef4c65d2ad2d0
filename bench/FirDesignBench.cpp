#include <benchmark/benchmark.h>

#include "dsp/fir_design/PostDspIr.h"

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace fir_design_bench
{
// Cost of one stereo FIR correction design. The SciPy figure it is compared with
// (firwin2 then minimum_phase, one channel) comes from bench/scipy_fir_design_reference.py,
// run with Debian's python on the same machine.
using namespace ZARO_PostDSPEQ::PostDspIr;

// A headphone-like pair of correction curves: tilt, dip and resonance in log frequency.
Request makeRequest (int firSize, int minimumPhase)
{
    Request request;

    for (int i = 0; i < GRID_POINTS; ++i)
    {
        const double lf = std::log10 (std::max (i * GRID_STEP_HZ, 20.0));
        request.leftResponseDb[(std::size_t) i] = 3.0 * std::sin (4.8 * lf) - 4.0 * std::exp (-std::pow ((lf - 3.5) / 0.15, 2.0));
        request.rightResponseDb[(std::size_t) i] = -2.0 * (lf - 3.0) + 6.0 * std::exp (-std::pow ((lf - 2.2) / 0.05, 2.0));
    }

    request.firSize = firSize;
    request.sampleRate = 48000.0;
    request.minimumPhase = minimumPhase;
    return request;
}

// The design routine alone, with its work storage allocated once outside the timing.
void BM_FirDesignStereo (benchmark::State& state)
{
    const auto request = makeRequest ((int) state.range (0), (int) state.range (1));
    std::unique_ptr<void, void (*) (void*)> scratch (std::calloc (1, SCRATCH_BYTES), std::free);
    std::vector<double> outputs (4 * (std::size_t) MAX_FIR_SIZE);
    std::int32_t lengths[4] = {};
    const double phaseMode = request.minimumPhase == 1 ? 2.0 : 1.0;

    for (auto _ : state)
    {
        generate_postdsp_ir_v1 (scratch.get(), request.leftResponseDb.data(), request.rightResponseDb.data(),
                                phaseMode, request.firSize, request.sampleRate,
                                outputs.data(), lengths[0], outputs.data() + MAX_FIR_SIZE, lengths[1],
                                outputs.data() + 2 * MAX_FIR_SIZE, lengths[2],
                                outputs.data() + 3 * MAX_FIR_SIZE, lengths[3]);
        benchmark::DoNotOptimize (outputs.data());
    }

    state.SetLabel (request.minimumPhase == 1 ? "minimum phase" : "linear phase");
}

// What the engine's worker pays per design: checks, work storage, design and output checks.
void BM_FirDeriveStereo (benchmark::State& state)
{
    const auto request = makeRequest ((int) state.range (0), (int) state.range (1));
    DerivationResult result;
    std::string message;

    for (auto _ : state)
    {
        if (! derive (request, result, message))
            state.SkipWithError (message.c_str());

        benchmark::DoNotOptimize (result.left.data());
    }

    state.SetLabel (request.minimumPhase == 1 ? "minimum phase" : "linear phase");
}

void firSizes (benchmark::internal::Benchmark* benchmark)
{
    for (int minimumPhase : { 0, 1 })
        for (int size : { 4096, 16384, 65536 })
            benchmark->Args ({ size, minimumPhase });

    benchmark->Unit (benchmark::kMillisecond);
}

BENCHMARK (BM_FirDesignStereo)->Apply (firSizes);
BENCHMARK (BM_FirDeriveStereo)->Apply (firSizes);
} // namespace fir_design_bench
