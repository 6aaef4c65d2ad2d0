// One metering pass of the visualization engine (2,048 records through the ring's reader
// protocol into the 0.3 s windows, then the twelve values) against the floor: a plain loop
// that reads the same ring slots and keeps the largest magnitude and the sum of squares of the
// four level channels. Reported per record.
#include <benchmark/benchmark.h>

#include "processor/rings/MeterSampleRing.h"
#include "processor/visualization/ZAROVisualizationEngine.h"

#include <cmath>
#include <memory>

namespace visualization_engine_bench
{
constexpr int recordsPerPass = 2048;

std::unique_ptr<MeterSampleRing> ringWithRecords()
{
    auto ring = std::make_unique<MeterSampleRing>();
    for (int i = 0; i < MeterSampleRing::numSlots - 1; ++i)
    {
        const auto x = 0.5f * std::sin ((float) i * 0.01f);
        ring->write ({ x, -x, 0.8f * x, -0.8f * x, 1.0f, 1.0f });
    }
    return ring;
}

void BM_MeteringPass (benchmark::State& state)
{
    auto ring = ringWithRecords();
    ZAROVisualization::MeteringPass pass (48000.0);
    ZAROVisualization::MeterValues values {};
    const int start = (ring->writeIndex.load() - recordsPerPass) & (MeterSampleRing::numSlots - 1);

    for (auto _ : state)
    {
        ring->readIndex[6].store (start);
        pass.process (*ring, 6, recordsPerPass, values);
        benchmark::DoNotOptimize (values);
    }
    state.SetItemsProcessed (state.iterations() * recordsPerPass);
    state.SetLabel ("ns per record: see items/s");
}
BENCHMARK (BM_MeteringPass);

void BM_MeteringFloor (benchmark::State& state)
{
    auto ring = ringWithRecords();
    const int start = (ring->writeIndex.load() - recordsPerPass) & (MeterSampleRing::numSlots - 1);

    for (auto _ : state)
    {
        float peaks[4] = {};
        double sums[4] = {};
        MeterSampleRing::Values v;
        for (int i = 0; i < recordsPerPass; ++i)
        {
            ring->slots[(size_t) ((start + i) & (MeterSampleRing::numSlots - 1))].payload.load (v);
            const float channels[4] = { v.inputLeft, v.inputRight, v.outputLeft, v.outputRight };
            for (int c = 0; c < 4; ++c)
            {
                peaks[c] = std::max (peaks[c], std::abs (channels[c]));
                sums[c] += (double) channels[c] * channels[c];
            }
        }
        benchmark::DoNotOptimize (peaks);
        benchmark::DoNotOptimize (sums);
    }
    state.SetItemsProcessed (state.iterations() * recordsPerPass);
    state.SetLabel ("floor: max |x| and sum of squares, same records");
}
BENCHMARK (BM_MeteringFloor);
} // namespace visualization_engine_bench
