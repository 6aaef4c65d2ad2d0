#include <gtest/gtest.h>

#include "CorrectionTestSupport.h"

#include "dsp/correction/PostDSPEQValueTreeState.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace engine_switch_test
{
using namespace correction_test;
namespace ids = PostDSPEQValueTreeState::ids;

constexpr double switchRate = 48000.0;
constexpr int switchBlockSize = 512;
constexpr float amplitude = 0.25f;
// Long enough for the longest filter to be full and the fades to be over.
constexpr int settleSamples = 65536 + 9600;
constexpr int steadySamples = 9600;

/** A sine run through the processor block by block, its output kept whole. */
struct SineRun
{
    SineRun (ZAROLimiterAudioProcessor& p, double hz) : processor (p), step (2.0 * juce::MathConstants<double>::pi * hz / switchRate) {}

    void render (int numSamples)
    {
        juce::AudioBuffer<float> block (2, switchBlockSize);
        juce::MidiBuffer midi;

        for (int done = 0; done < numSamples; done += switchBlockSize)
        {
            for (int i = 0; i < switchBlockSize; ++i)
            {
                const auto x = amplitude * (float) std::sin (step * (double) (position + i));
                block.setSample (0, i, x);
                block.setSample (1, i, x);
            }

            position += switchBlockSize;
            processor.processBlock (block, midi);

            for (int c = 0; c < 2; ++c)
                output[(size_t) c].insert (output[(size_t) c].end(), block.getReadPointer (c), block.getReadPointer (c) + switchBlockSize);
        }
    }

    /** Renders until the engine has adopted a filter again; false on time-out. */
    bool renderUntilReady()
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (30);

        while (std::chrono::steady_clock::now() < deadline)
        {
            render (switchBlockSize);
            if (processor.getPostDSPEQProcessor().ready.load())
                return true;
            std::this_thread::sleep_for (std::chrono::milliseconds (1));
        }

        return false;
    }

    /** Largest sample-to-sample step of the output in [from, to). */
    float largestStep (size_t from, size_t to) const
    {
        float largest = 0.0f;
        for (const auto& channel : output)
            for (auto i = std::max<size_t> (from, 1); i < std::min (to, channel.size()); ++i)
                largest = std::max (largest, std::abs (channel[i] - channel[i - 1]));
        return largest;
    }

    size_t length() const { return output[0].size(); }

    ZAROLimiterAudioProcessor& processor;
    const double step;
    long long position = 0;
    std::array<std::vector<float>, 2> output;
};

// Each change of the filter while a sine plays (size, phase, FIR and cascade both ways, the
// cascade's oversampling) passes
// through the redesign gap and into the new filter without a step that the signal does not make
// itself: the largest step over the switch stays within twice the largest of the steady steps
// before, after and of the unfiltered sine. The low tone shows clicks; the high one shows a
// new filter's latency heard as silence, which the diagnostics would take for a glitch.
TEST (EngineSwitch, EverySwitchOfTheFilterIsFreeOfClicks)
{
    struct Switch
    {
        const char* id;
        float plain;
        const char* what;
    };
    const Switch switches[] = {
        { ids::firLinearPhase, 1.0f, "to linear phase" },  { ids::firSize, 0.0f, "to 4096 taps" },
        { ids::firSize, 3.0f, "to 32768 taps" },           { ids::useSosFilters, 1.0f, "to the cascade" },
        { ids::sosOversample, 0.0f, "to the cascade without oversampling" },
        { ids::useSosFilters, 0.0f, "back to the FIR" },   { ids::firLinearPhase, 0.0f, "to minimum phase" },
    };

    for (const double hz : { 110.0, 8000.0 })
    {
        ZAROLimiterAudioProcessor processor;
        auto& tree = processor.getPostDSPEQTree();
        setPlain (tree, ids::enabled, 1.0f);
        setPlain (tree, ids::firSize, 4.0f);
        setPlain (tree, ids::firLinearPhase, 0.0f);
        processor.prepareToPlay (switchRate, switchBlockSize);
        // The optimisation drawer's checks run too: a switch is neither a glitch nor a dropout.
        processor.parameterUpdateManager.updateParameter ("nav4_button", 1.0f);

        const SmoothCurve curve;
        ASSERT_TRUE (processor.getPostDSPEQProcessor().storeCorrectionBlobInVTS (curve.frequencies, curve.left, curve.right, "smooth"));
        ASSERT_TRUE (processUntilReady (processor, switchBlockSize));

        SineRun run (processor, hz);
        const auto drySteadyStep = amplitude * 2.0f * (float) std::sin (run.step / 2.0);
        run.render (settleSamples);
        auto steadyBefore = run.largestStep (run.length() - steadySamples, run.length());

        for (const auto& change : switches)
        {
            const auto start = run.length();
            setPlain (tree, change.id, change.plain);
            ASSERT_TRUE (run.renderUntilReady()) << change.what;
            run.render (settleSamples);

            const auto end = run.length() - steadySamples;
            const auto steadyAfter = run.largestStep (end, run.length());
            const auto reference = std::max ({ steadyBefore, steadyAfter, drySteadyStep });
            EXPECT_LE (run.largestStep (start, end), 2.0f * reference)
                << hz << " Hz " << change.what << ": steady steps " << steadyBefore << " before, " << steadyAfter << " after";
            steadyBefore = steadyAfter;
        }

        EXPECT_FALSE (processor.blockDiagnostics.glitchCaptured.load())
            << hz << " Hz: block " << processor.blockDiagnostics.glitchBlockIndex.load() << " went silent";
        EXPECT_EQ (processor.blockDiagnostics.dropoutCount.load(), 0) << hz << " Hz";
    }
}
} // namespace engine_switch_test
