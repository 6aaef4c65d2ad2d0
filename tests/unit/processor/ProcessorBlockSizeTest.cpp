/*
 * Sends one fixed test signal through two identically prepared processors, one in blocks of the
 * prepared size and one in the block lengths of the test case, and compares the outputs sample by
 * sample. Each case names a setting and a list of sizes; preparedProcessor applies the setting and
 * lets the processor settle, then process cuts the stream. Both processors have to start from the
 * same resting state, or the comparison would show differences that have nothing to do with the
 * block lengths.
 */
#include <gtest/gtest.h>

#include "processor/ZaroLimiterProcessor.h"

#include <chrono>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

// Hosts cut the stream into blocks of any length: one sample, odd sizes, more than the size
// announced in prepare, and a different length from one block to the next. What comes out
// must not depend on the cut.
namespace processor_block_size_test
{
constexpr double rate = 48000.0;
constexpr int preparedBlock = 512;
// This is 12591 samples: three blocks of 4097 and a remainder of 300, so that case also ends on a
// shorter block.
constexpr int streamLength = 3 * 4097 + 300;

// firCurve and cascadeCurve store the same curve and differ only in the postdsp_use_sos_filters
// parameter.
enum class Setting
{
    plain,
    bypassed,
    firCurve,
    cascadeCurve
};

// Depends only on the channel and the absolute position, so each way of cutting yields the same
// input. The phase offset makes the channels differ, and the sum stays within 0.6 of zero.
float inputSample (int channel, int n)
{
    return 0.4f * (float) std::sin (0.021 * n + 1.3 * channel) + 0.2f * (float) std::sin (0.37 * n);
}

std::unique_ptr<ZAROLimiterAudioProcessor> preparedProcessor (Setting setting)
{
    auto processor = std::make_unique<ZAROLimiterAudioProcessor>();
    processor->setPlayConfigDetails (2, 2, rate, preparedBlock);
    if (auto* sos = processor->getPostDSPEQTree().getParameter ("postdsp_use_sos_filters"))
        sos->setValueNotifyingHost (setting == Setting::cascadeCurve ? 1.0f : 0.0f);
    processor->prepareToPlay (rate, preparedBlock);
    if (setting == Setting::bypassed)
        processor->parameterUpdateManager.updateParameter ("bypass", 1.0f);

    auto& engine = processor->getPostDSPEQProcessor();
    const auto curve = setting == Setting::firCurve || setting == Setting::cascadeCurve;
    if (curve)
        engine.storeCorrectionBlobInVTS ({ 20.0f, 200.0f, 2000.0f, 20000.0f }, { 3.0f, -2.0f, 4.0f, -6.0f },
                                         { -1.0f, 2.0f, -3.0f, 1.0f }, "blocks");

    // Silence in prepared-size blocks until the curve is adopted, then a second more, so that
    // every filter, fade and ring is at rest however long the design took.
    juce::AudioBuffer<float> silence (2, preparedBlock);
    juce::MidiBuffer midi;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (60);
    // The blocks keep running while the design is awaited, and the pause gives it time. Without a
    // curve the loop is skipped; the deadline keeps a design that never finishes from hanging the
    // test.
    while (curve && ! engine.ready.load() && std::chrono::steady_clock::now() < deadline)
    {
        silence.clear();
        processor->processBlock (silence, midi);
        std::this_thread::sleep_for (std::chrono::milliseconds (1));
    }
    // GoogleTest's fatal assertions need a function returning void, so this one records the
    // failure and goes on.
    EXPECT_TRUE (! curve || engine.ready.load()) << "the curve was not designed";
    for (int i = 0; i < (int) rate / preparedBlock; ++i)
    {
        // processBlock writes its output into the same buffer, so it is cleared before each use.
        silence.clear();
        processor->processBlock (silence, midi);
    }
    return processor;
}

/** The output stream of the test signal cut into blocks of the given sizes, in turn. */
std::vector<std::vector<float>> process (ZAROLimiterAudioProcessor& processor, const std::vector<int>& sizes)
{
    std::vector<std::vector<float>> output (2);
    juce::MidiBuffer midi;
    // The sizes are used in rotation and the last block is cut to what is left. With { 1, 7, 4097,
    // 512, 100 } one rotation covers 4717 samples, and the third ends with 3149 instead of 4097.
    // The list must not be empty and its sizes must be positive, or the loop could not advance.
    for (int position = 0, turn = 0; position < streamLength; ++turn)
    {
        const auto n = std::min (sizes[(size_t) turn % sizes.size()], streamLength - position);
        juce::AudioBuffer<float> block (2, n);
        for (int c = 0; c < 2; ++c)
            for (int i = 0; i < n; ++i)
                block.setSample (c, i, inputSample (c, position + i));

        processor.processBlock (block, midi);
        for (int c = 0; c < 2; ++c)
            output[(size_t) c].insert (output[(size_t) c].end(), block.getReadPointer (c), block.getReadPointer (c) + n);
        position += n;
    }
    return output;
}

struct BlockCase
{
    const char* name;
    Setting setting;
    std::vector<int> sizes;
};

// GoogleTest finds this by its name and prints the case name instead of the raw bytes of the
// struct.
void PrintTo (const BlockCase& c, std::ostream* os) { *os << c.name; }

class ProcessorBlockSizes : public ::testing::TestWithParam<BlockCase>
{
};

TEST_P (ProcessorBlockSizes, TheOutputDoesNotDependOnTheBlockLengths)
{
    const auto& c = GetParam();
    auto reference = preparedProcessor (c.setting);
    auto cut = preparedProcessor (c.setting);
    const auto expected = process (*reference, { preparedBlock });
    const auto actual = process (*cut, c.sizes);

    double energy = 0.0;
    for (int ch = 0; ch < 2; ++ch)
    {
        int differing = 0, first = -1;
        for (int n = 0; n < streamLength; ++n)
        {
            const auto a = actual[(size_t) ch][(size_t) n], e = expected[(size_t) ch][(size_t) n];
            // A NaN has to be caught here, because the comparison below is false for it and would
            // count the sample as equal.
            ASSERT_TRUE (std::isfinite (a)) << "channel " << ch << " sample " << n;
            energy += (double) e * e;
            if (std::abs (a - e) > 1.0e-4f)
            {
                ++differing;
                if (first < 0)
                    first = n;
            }
        }
        EXPECT_EQ (differing, 0) << "channel " << ch << ", first at sample " << first << ": "
                                 << actual[(size_t) ch][(size_t) std::max (0, first)] << " instead of "
                                 << expected[(size_t) ch][(size_t) std::max (0, first)];
    }
    // Two silent outputs would match perfectly. The input alone has an energy of about 2500 over
    // both channels, so 100 leaves ample room for limiting and the curve.
    EXPECT_GT (energy, 100.0) << "the stream came out silent";
}

// 4097 is eight prepared blocks and one sample, so a long block does not divide evenly. The case
// names become part of the test names and must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P (
    Cuts, ProcessorBlockSizes,
    ::testing::Values (BlockCase { "OneSample", Setting::plain, { 1 } },
                       BlockCase { "SevenSamples", Setting::plain, { 7 } },
                       BlockCase { "LongerThanPrepared", Setting::plain, { 4097 } },
                       BlockCase { "ChangingLengths", Setting::plain, { 1, 7, 4097, 512, 100 } },
                       BlockCase { "BypassedOneSample", Setting::bypassed, { 1 } },
                       BlockCase { "BypassedLongerThanPrepared", Setting::bypassed, { 4097 } },
                       BlockCase { "BypassedChangingLengths", Setting::bypassed, { 7, 4097, 1, 512 } },
                       BlockCase { "FirCurveOneSample", Setting::firCurve, { 1 } },
                       BlockCase { "FirCurveSevenSamples", Setting::firCurve, { 7 } },
                       BlockCase { "FirCurveLongerThanPrepared", Setting::firCurve, { 4097 } },
                       BlockCase { "CascadeChangingLengths", Setting::cascadeCurve, { 1, 7, 4097, 512 } }),
    [] (const ::testing::TestParamInfo<BlockCase>& c) { return std::string (c.param.name); });
} // namespace processor_block_size_test
