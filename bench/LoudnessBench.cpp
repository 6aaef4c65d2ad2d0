// Loudness measurement cost: the module's core (K-weighting, momentary, short-term, integrated,
// range and true peak for every 512-frame block, as its worker runs it) beside libebur128 on
// the same samples, and the cost per block after a long session.

#include <benchmark/benchmark.h>

#include "dsp/loudness/LoudnessCore.h"

#if MENDORA_HAVE_EBUR128
 #include <ebur128.h>
#endif

#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <random>
#include <utility>
#include <vector>

namespace loudness_bench
{
constexpr double rate = 48000.0;
constexpr int blockFrames = 512;

/** Ten seconds of stereo pink-ish noise whose level moves every second, looped as needed. */
struct Programme
{
    std::vector<float> left, right, interleaved;

    Programme()
    {
        const int n = (int) (10 * rate);
        uint64_t state = 0x2545F4914F6CDD1Dull;
        auto white = [&state]
        {
            state ^= state << 13;
            state ^= state >> 7;
            state ^= state << 17;
            return (double) (state >> 11) / (double) (1ull << 53) * 2.0 - 1.0;
        };
        double b[2][3] {};
        for (int i = 0; i < n; ++i)
        {
            const double gain = std::pow (10.0, (-20.0 - 2.0 * (double) ((i / (int) rate) % 6)) / 20.0);
            for (int c = 0; c < 2; ++c)
            {
                const double w = white();
                b[c][0] = 0.99765 * b[c][0] + w * 0.0990460;
                b[c][1] = 0.96300 * b[c][1] + w * 0.2965164;
                b[c][2] = 0.57000 * b[c][2] + w * 1.0526913;
                const auto v = (float) (gain * 0.9 * (b[c][0] + b[c][1] + b[c][2] + w * 0.1848));
                (c == 0 ? left : right).push_back (v);
                interleaved.push_back (v);
            }
        }
    }

    int blocks() const { return (int) left.size() / blockFrames; }
};

const Programme& programme()
{
    static const Programme p;
    return p;
}

/** The module's worker turn without the ring: measure a block, read the four figures and the
    true peak of the same block. */
struct CoreRunner
{
    std::unique_ptr<LoudnessMeterPluginStackData> work = std::make_unique<LoudnessMeterPluginStackData>();
    std::unique_ptr<LoudnessMeterPluginPersistentData> pd = std::make_unique<LoudnessMeterPluginPersistentData>();
    std::vector<double> left = std::vector<double> (blockFrames), right = std::vector<double> (blockFrames);
    std::vector<double> outLeft = std::vector<double> (blockFrames), outRight = std::vector<double> (blockFrames);
    coder::array<double, 2> peakInput, peakResult;
    float published[5] {};

    CoreRunner()
    {
        work->pd = pd.get();
        setLoudnessCoreDefaults (*pd);
        pd->plugin.state = 1;
        pd->plugin.setupDone = true;
        pd->plugin.sampleRate = rate;
        pd->plugin.resetImpl();
        peakInput.set_size (blockFrames, 2);
    }

    void measure (const float* l, const float* r)
    {
        for (int i = 0; i < blockFrames; ++i)
        {
            left[(size_t) i] = l[i];
            right[(size_t) i] = r[i];
        }
        const int size = blockFrames;
        int ol = 0, orr = 0;
        processEntryPoint (work.get(), (double) blockFrames, left.data(), &size, right.data(), &size,
                           outLeft.data(), &ol, outRight.data(), &orr);
        const auto& m = pd->plugin.meter;
        published[0] = (float) m.momentaryLoudness;
        published[1] = (float) m.shortTermLoudness;
        published[2] = (float) m.integrated.integratedLoudness;
        published[3] = (float) m.loudnessRange;

        std::copy (left.begin(), left.end(), peakInput.data());
        std::copy (right.begin(), right.end(), peakInput.data() + blockFrames);
        pd->plugin.meter.computeTruePeak (work.get(), peakInput, peakResult);
        published[4] = (float) peakResult[0];
        benchmark::DoNotOptimize (published);
    }

    /** Puts `hours` of measured history into the meter's incremental gate and range, through
        the same steps a measurement takes: one 400 ms block and one short-term value per
        100 ms, levels spread around -23 LUFS. The values also go to `blocks` and `shortTerm`
        when given, for the full recomputation to work on. */
    void prefill (double hours, std::vector<std::pair<double, double>>* blocks = nullptr,
                  std::vector<double>* shortTerm = nullptr)
    {
        auto& m = pd->plugin.meter;
        auto& rec = m.integrated;
        std::mt19937 rng (42);
        std::normal_distribution<double> level (-23.0, 6.0);
        const auto hops = (long) (hours * 36000.0);
        for (long i = 0; i < hops; ++i)
        {
            const double loudness = level (rng);
            const double power = std::pow (10.0, (loudness + 0.691) / 10.0);
            if (loudness > -70.0)
            {
                rec.gatedPowerSum += power;
                rec.gatedBlockCount += 1.0;
                rec.relativeGate = 10.0 * std::log10 (rec.gatedPowerSum / rec.gatedBlockCount) - 0.691 - 10.0;
            }
            m.integratedGate.add (power, loudness);

            const double shortTermValue = loudness + 0.5 * level (rng) + 11.5;
            m.rangeTracker.add (shortTermValue);

            if (blocks != nullptr)
                blocks->emplace_back (power, loudness);
            if (shortTerm != nullptr)
                shortTerm->push_back (shortTermValue);
        }
    }
};

/** Bytes the heap hands out at the moment. */
double heapBytesInUse()
{
    return (double) mallinfo2().uordblks;
}

// --- One hour of programme, all measures on --------------------------------------------------

void BM_LoudnessCoreOneHour (benchmark::State& state)
{
    const auto& p = programme();
    const long blocksPerHour = (long) (3600.0 * rate) / blockFrames;
    for (auto _ : state)
    {
        CoreRunner core;
        for (long b = 0; b < blocksPerHour; ++b)
        {
            const int k = (int) (b % p.blocks());
            core.measure (p.left.data() + k * blockFrames, p.right.data() + k * blockFrames);
        }
    }
    state.counters["audio_s_per_s"] = benchmark::Counter (3600.0 * (double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (BM_LoudnessCoreOneHour)->Unit (benchmark::kSecond)->Iterations (1);

#if MENDORA_HAVE_EBUR128
constexpr int allModes = EBUR128_MODE_M | EBUR128_MODE_S | EBUR128_MODE_I | EBUR128_MODE_LRA
                       | EBUR128_MODE_SAMPLE_PEAK | EBUR128_MODE_TRUE_PEAK;

// libebur128 fed the same blocks for an hour, its figures read at the end.
void BM_Ebur128OneHour (benchmark::State& state)
{
    const auto& p = programme();
    const long blocksPerHour = (long) (3600.0 * rate) / blockFrames;
    double sink = 0.0;
    for (auto _ : state)
    {
        ebur128_state* st = ebur128_init (2, (unsigned long) rate, allModes);
        for (long b = 0; b < blocksPerHour; ++b)
        {
            const int k = (int) (b % p.blocks());
            ebur128_add_frames_float (st, p.interleaved.data() + 2 * k * blockFrames, (size_t) blockFrames);
        }
        double m, s, i, r, pl, pr;
        ebur128_loudness_momentary (st, &m);
        ebur128_loudness_shortterm (st, &s);
        ebur128_loudness_global (st, &i);
        ebur128_loudness_range (st, &r);
        ebur128_true_peak (st, 0, &pl);
        ebur128_true_peak (st, 1, &pr);
        sink += m + s + i + r + pl + pr;
        ebur128_destroy (&st);
    }
    benchmark::DoNotOptimize (sink);
    state.counters["audio_s_per_s"] = benchmark::Counter (3600.0 * (double) state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK (BM_Ebur128OneHour)->Unit (benchmark::kSecond)->Iterations (1);

// libebur128 per block of 512 frames; range 0: frames added only, 1: every figure read after
// each block as the module publishes them (histogram mode, so the reads stay cheap).
void BM_Ebur128Block (benchmark::State& state)
{
    const bool readEveryBlock = state.range (0) != 0;
    const auto& p = programme();
    ebur128_state* st = ebur128_init (2, (unsigned long) rate, allModes | (readEveryBlock ? EBUR128_MODE_HISTOGRAM : 0));
    int k = 0;
    double sink = 0.0;
    for (auto _ : state)
    {
        ebur128_add_frames_float (st, p.interleaved.data() + 2 * k * blockFrames, (size_t) blockFrames);
        if (readEveryBlock)
        {
            double m, s, i, r, pl, pr;
            ebur128_loudness_momentary (st, &m);
            ebur128_loudness_shortterm (st, &s);
            ebur128_loudness_global (st, &i);
            ebur128_loudness_range (st, &r);
            ebur128_prev_true_peak (st, 0, &pl);
            ebur128_prev_true_peak (st, 1, &pr);
            sink += m + s + i + r + pl + pr;
        }
        if (++k == p.blocks())
            k = 0;
    }
    benchmark::DoNotOptimize (sink);
    ebur128_destroy (&st);
}
BENCHMARK (BM_Ebur128Block)->Arg (0)->Arg (1)->Unit (benchmark::kMicrosecond)->MinTime (2.0);
#endif

// --- Cost per block: at the start and after 24 hours -----------------------------------------

// range 0: hours of history already measured (0 or 24).
void BM_LoudnessCoreBlockAfterHours (benchmark::State& state)
{
    const auto& p = programme();
    const auto heapBefore = heapBytesInUse();
    CoreRunner core;
    // The first block sets the meter up (which empties its trackers); the history goes in after it.
    core.measure (p.left.data(), p.right.data());
    core.prefill ((double) state.range (0));
    // What one meter holds after that long: its trackers, work blocks and the core's state.
    state.counters["held_MB"] = (heapBytesInUse() - heapBefore) / (1024.0 * 1024.0);
    // Fill the windows first so that every hop produces values, as in a running session.
    for (int b = 1; b < 300; ++b)
        core.measure (p.left.data() + b * blockFrames, p.right.data() + b * blockFrames);

    int k = 300;
    for (auto _ : state)
    {
        core.measure (p.left.data() + k * blockFrames, p.right.data() + k * blockFrames);
        if (++k == p.blocks())
            k = 0;
    }
    state.counters["gated_short_term_values"] = (double) core.pd->plugin.meter.rangeTracker.gatedCount();
}
BENCHMARK (BM_LoudnessCoreBlockAfterHours)->Arg (0)->Arg (24)->Unit (benchmark::kMicrosecond)->MinTime (2.0);

// The full recomputation that every 100 ms hop would cost after 24 hours: the integrated gate
// over every block and the sorted loudness range over every short-term value.
void BM_FullRecomputationPerHopAfter24Hours (benchmark::State& state)
{
    CoreRunner core;
    core.measure (programme().left.data(), programme().right.data());
    std::vector<std::pair<double, double>> blocks;
    std::vector<double> shortTerm;
    core.prefill (24.0, &blocks, &shortTerm);
    std::vector<double> powers, loudness;
    for (const auto& [power, lufs] : blocks)
    {
        powers.push_back (power);
        loudness.push_back (lufs);
    }
    const auto& m = core.pd->plugin.meter;
    for (auto _ : state)
    {
        double integrated = 0.0;
        integratedLoudnessFullScan (powers.data(), loudness.data(), (int) powers.size(), m.integrated.relativeGate, integrated);
        const double range = loudnessRangeFullSort (shortTerm.data(), (int) shortTerm.size());
        benchmark::DoNotOptimize (integrated);
        benchmark::DoNotOptimize (range);
    }
}
BENCHMARK (BM_FullRecomputationPerHopAfter24Hours)->Unit (benchmark::kMillisecond);
} // namespace loudness_bench
