// CPU cost of the correction stage's 65,536-tap FIR at block 512 on stereo 48 kHz audio,
// measured as process CPU time (all threads) per second of audio, against zita-convolver
// running the same response in the same process.
#include <benchmark/benchmark.h>

#include "StereoConvolutionFixture.h"
#include "dsp/correction/PostDSPEQProcessor.h"

#include <juce_dsp/juce_dsp.h>

#include <chrono>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

#if MENDORA_HAVE_ZITA_CONVOLVER
 #include <sched.h>
 #include <zita-convolver.h>
#endif

namespace convolution_bench
{
using namespace stereo_convolution;

// The argument is the head size handed to both channels. The two responses come from different
// seeds, and the convolvers are built before the loop, so their set-up is not timed.
void BM_JuceConvolution65536Stereo (benchmark::State& state)
{
    const auto left = makeResponse (1), right = makeResponse (2);
    const auto head = (int) state.range (0);
    auto l = makeJuceChannel (left, head), r = makeJuceChannel (right, head);
    const auto input = makeInput();
    juce::AudioBuffer<float> work (2, block);

    for (auto _ : state)
        processOneSecond (*l, *r, input, work);

    reportPerAudioSecond (state);
}
BENCHMARK (BM_JuceConvolution65536Stereo)->Arg (PostDSPEQProcessor::convolutionHeadSize)->Arg (128)->Arg (1024)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

#if MENDORA_HAVE_ZITA_CONVOLVER
void BM_ZitaConvolver65536Stereo (benchmark::State& state)
{
    // Same seeds as the JUCE benchmark, so both convolvers run the same pair of responses.
    auto left = makeResponse (1), right = makeResponse (2);
    const auto input = makeInput();
    Convproc conv;

    // The order matters: configure sets the sizes, impdata_create loads the responses, and
    // start_process comes last. Only paths 0 to 0 and 1 to 1 get a response, so there is no
    // crosstalk to compute. The first call that fails skips the rest.
    if (conv.configure (2, 2, taps, block, block, Convproc::MAXPART, 0.0f) != 0
        || conv.impdata_create (0, 0, 1, left.data(), 0, taps) != 0
        || conv.impdata_create (1, 1, 1, right.data(), 0, taps) != 0
        || conv.start_process (0, SCHED_OTHER) != 0)
    {
        state.SkipWithError ("zita-convolver could not be set up");
        return;
    }

    for (auto _ : state)
    {
        for (int b = 0; b < blocksPerSecond; ++b)
        {
            std::copy_n (input.data() + b * block, block, conv.inpdata (0));
            std::copy_n (input.data() + b * block, block, conv.inpdata (1));
            // Passing true waits for the worker threads that compute the longer partitions, so no
            // block is dropped or left late when the loop runs faster than real time.
            conv.process (true);
            benchmark::DoNotOptimize (conv.outdata (0)[0]);
            benchmark::DoNotOptimize (conv.outdata (1)[0]);
        }
    }

    // This only asks the worker threads to stop; the loop below waits until they have, before
    // cleanup frees their buffers.
    conv.stop_process();

    while (! conv.check_stop())
        std::this_thread::sleep_for (std::chrono::milliseconds (1));

    conv.cleanup();
    reportPerAudioSecond (state);
}
BENCHMARK (BM_ZitaConvolver65536Stereo)->Unit (benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();
#endif
} // namespace convolution_bench
